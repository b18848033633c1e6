// Part pictures of the two skeletal characters: the kitten in a bubble ("Anim/Cat/paopao") and
// the girl at the launcher ("Anim/Girl/skeleton"). docs/art-style.md gives the rest pose and the
// pivot of every part.
#include <map>

#include "tools/artgen/Art.h"
#include "tools/artgen/Kitten.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

// The same string names the folder in w.atlas() and in every keep() call for the character, so
// both must go through this constant.
constexpr const char* kCat = "Anim/Cat/paopao";
constexpr const char* kGirl = "Anim/Girl/skeleton";

// These are plain C strings and go straight into fmt's %s, while the tone:: colours are
// std::string and need c_str() there.
const char* kFur = "#FFB04A";
const char* kFurDark = "#E8841E";
const char* kFurLine = "#7A3E0E";
const char* kSkin = "#FFE2CC";
const char* kSkinLine = "#9A5A46";
const char* kHair = "#FFC94D";
const char* kHairDark = "#E0901E";
const char* kHairLine = "#8A4A10";

// Every part keeps its own id prefix so that the pose sheets can nest them in one picture.
int partCount = 0;
// The counter runs on across both characters, giving p0_, p1_ and so on in call order. Adding a
// part in the middle therefore renumbers the prefixes of the parts created after it.
SvgDoc newPart(int w, int h) {
  return SvgDoc(w, h, fmt("p%d_", partCount++));
}

// Built on first use and kept until the program ends. The key is the bare picture name without its
// folder, so the cat_ and girl_ prefixes are what keep the two characters apart.
std::map<std::string, SvgDoc>& keptParts() {
  static std::map<std::string, SvgDoc> parts;
  return parts;
}

// Hands the picture to the writer and stores a copy for poseSheet(), so the drawing must be
// finished before this call. emplace() leaves an existing entry alone: with a repeated name the
// writer would get the new picture while the pose sheet still showed the first.
void keep(ArtWriter& w, const char* folder, const std::string& name, const SvgDoc& d) {
  w.frame(folder, name, d);
  keptParts().emplace(name, d);
}

// Rest pose: the centre of each part picture in skeleton space (origin between the feet on the
// ground, y up), in drawing order, and the joint the part turns about.
struct PosePart {
  // Must equal the name given to keep(), since poseSheet() looks the picture up by it.
  const char* name;
  double x, y;
  // Given in skeleton space like x and y, not relative to the picture. Here it places the joint
  // marker and has no effect on where the picture goes.
  double pivotX, pivotY;
};

// The head pieces are cut from one drawing, so these centres must bring its middle back to one
// point. The head picture is 110 high with the middle at y 56, one below its centre, giving 131 -
// 1 = 130. The left ear has it 29.2 right of and 30 below its centre, giving (0, 130), and the
// mouth has it 32 above, giving 98 + 32 = 130. Change a picture's size or offset and its row must
// change too.
const PosePart kKittenPose[] = {
    {"cat_tail.png", 40, 60, 24, 16},        {"cat_foot_l.png", -22, 12, -22, 12},
    {"cat_foot_r.png", 22, 12, 22, 12},      {"cat_body.png", 0, 50, 0, 10},
    {"cat_arm_l.png", -30, 56, -28, 76},     {"cat_arm_r.png", 30, 56, 28, 76},
    {"cat_ear_l.png", -29.2, 160, -26, 148}, {"cat_ear_r.png", 29.2, 160, 26, 148},
    {"cat_head.png", 0, 131, 0, 88},         {"cat_eyes_open.png", 0, 121.4, 0, 88},
    {"cat_mouth_smile.png", 0, 98, 0, 88},
};

// Order is depth: back hair first, fringe and crown last, and the wand before the right arm and
// hand so that the hand lies over the stick. Pieces that move together share a joint: each hand
// turns about its arm's shoulder, and the hair, face and crown turn about (0, 168), the chin.
const PosePart kGirlPose[] = {
    {"girl_hair_back.png", 0, 200, 0, 168},   {"girl_leg_l.png", -14, 28, -14, 50},
    {"girl_leg_r.png", 14, 28, 14, 50},       {"girl_skirt.png", 0, 78, 0, 120},
    {"girl_torso.png", 0, 140, 0, 110},       {"girl_arm_l.png", -38, 134, -36, 166},
    {"girl_hand_l.png", -38, 100, -36, 166},  {"girl_wand.png", 50, 130, 50, 96},
    {"girl_arm_r.png", 38, 134, 36, 166},     {"girl_hand_r.png", 38, 100, 36, 166},
    {"girl_head.png", 0, 212, 0, 168},        {"girl_eyes_open.png", 0, 208, 0, 168},
    {"girl_mouth_smile.png", 0, 186, 0, 168}, {"girl_bangs.png", 0, 240, 0, 168},
    {"girl_crown.png", 0, 276, 0, 168},
};

// A picture of the assembled rest pose with the joints marked, for whoever rigs the skeleton.
template <size_t N>
void poseSheet(ArtWriter& w, const char* file, const PosePart (&pose)[N], int width, int height) {
  SvgDoc sheet(width, height);
  // The skeleton's origin sits in the middle, 10 units above the bottom edge. SVG counts y
  // downwards, so skeleton heights are subtracted from oy.
  const double ox = width / 2.0, oy = height - 10.0;
  sheet.add(fmt("<rect width=\"%d\" height=\"%d\" fill=\"#EEF2F8\"/>", width, height));
  for (const PosePart& p : pose) {
    // at() throws std::out_of_range for a name that was not kept, so the character's parts must be
    // drawn before its sheet.
    const SvgDoc& d = keptParts().at(p.name);
    // Turns a centre into a top left corner. For cat_head.png, 140 by 110 on a 220 by 220 sheet,
    // that is 110 + 0 - 70 = 40 and 210 - 131 - 55 = 24.
    sheet.add(d.nested(ox + p.x - d.width() / 2.0, oy - p.y - d.height() / 2.0));
  }
  // A second pass, because markers added in the first loop would be covered by later parts.
  for (const PosePart& p : pose)
    sheet.add(
        fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"3\" fill=\"#E0245E\" "
            "fill-opacity=\"0.8\"/>",
            ox + p.pivotX, oy - p.pivotY));
  // The cross marks the origin: each arm steps back 8 and then runs 16 forward, so it is centred
  // on (ox, oy).
  sheet.add(
      fmt("<path d=\"M%.2f %.2f h-8 h16 M%.2f %.2f v-8 v16\" stroke=\"#2A6FDB\" "
          "stroke-width=\"2\"/>",
          ox, oy, ox, oy));
  w.document(file, sheet);
}

// Adds the gradient to d and returns the value for a fill attribute. Call it on the same document
// that uses the result, because each part is written out as a picture of its own.
std::string furFill(SvgDoc& d) {
  return d.radial(0.4, 0.3, 0.8, {{0, "#FFD79A"}, {0.5, kFur}, {1, kFurDark}});
}

void catParts(ArtWriter& w) {
  w.atlas(kCat, "Anim/Cat/paopao.atlas.json");
  {
    SvgDoc d = newPart(140, 110);
    // The last argument picks which pieces of the kitten get drawn. Size 130 is repeated for the
    // ears, eyes and mouths; a different value in one of them would no longer fit this head.
    kittenHead(d, 70, 56, 130, Mood::Happy, kKittenFace);
    keep(w, kCat, "cat_head.png", d);
  }
  for (int side = 0; side < 2; ++side) {  // Ears cut from the head drawing.
    SvgDoc d = newPart(64, 52);
    // The head's middle is pushed towards one side so that one ear falls inside the small picture.
    // The two offsets mirror each other in the 64 wide picture: 64 - 61.2 = 2.8.
    kittenHead(d, side == 0 ? 61.2 : 2.8, 56, 130, Mood::Happy, kKittenEars);
    keep(w, kCat, side == 0 ? "cat_ear_l.png" : "cat_ear_r.png", d);
  }
  // Picture names and moods differ on purpose of use: the open eyes come from Surprised and the
  // crying ones from Sad. The pose table places the open pair alone.
  const std::pair<const char*, Mood> eyes[3] = {{"cat_eyes_open.png", Mood::Surprised},
                                                {"cat_eyes_closed.png", Mood::Blink},
                                                {"cat_eyes_cry.png", Mood::Sad}};
  for (const auto& [name, mood] : eyes) {
    SvgDoc d = newPart(90, 64);
    // The anchor is 6 above the picture's centre, so with the row at 121.4 it lands at 127.4 in
    // skeleton space. The three pictures share size and anchor and can replace one another without
    // a shift.
    kittenEyes(d, 45, 26, 130, mood);
    keep(w, kCat, name, d);
  }
  const std::pair<const char*, Mood> mouths[3] = {{"cat_mouth_smile.png", Mood::Happy},
                                                  {"cat_mouth_sad.png", Mood::Sad},
                                                  {"cat_mouth_open.png", Mood::Surprised}};
  for (const auto& [name, mood] : mouths) {
    SvgDoc d = newPart(40, 28);
    // The negative y puts the middle of the head above the picture, which leaves the mouth in the
    // 28 high window. The same offset serves all three moods.
    kittenHead(d, 20, -18, 130, mood, kKittenMouth);
    keep(w, kCat, name, d);
  }
  {
    SvgDoc d = newPart(100, 90);
    const std::string fur = furFill(d);
    d.add(
        fmt("<path d=\"M50 4 C76 4 92 36 92 60 C92 80 76 86 50 86 C24 86 8 80 8 60 C8 36 24 4 "
            "50 4 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"/>",
            fur.c_str(), kFurLine));
    // Added after the outline because later shapes cover earlier ones; the belly lies on the fur
    // and the side stripes follow.
    d.add(
        "<path d=\"M50 26 C64 26 72 46 72 62 C72 76 62 80 50 80 C38 80 28 76 28 62 C28 46 36 "
        "26 50 26 Z\" fill=\"#FFF4E2\"/>");
    // The stripes mirror about x = 50, the middle of the picture: 14 pairs with 86 and 26 with 74.
    d.add(
        fmt("<path d=\"M14 44 L26 46 M12 56 L24 56 M86 44 L74 46 M88 56 L76 56\" stroke=\"%s\" "
            "stroke-width=\"4\" stroke-linecap=\"round\"/>",
            kFurDark));
    keep(w, kCat, "cat_body.png", d);
  }
  {
    SvgDoc d = newPart(56, 100);
    // One curve is stroked three times. Width 20 under width 13 leaves a 3.5 outline on both
    // sides, and the dashes on top make the rings. Those need butt caps: round ones would add 6.5
    // at both ends of a dash and close the 12 unit gaps.
    const std::string tail = "M12 94 C4 60 40 56 36 30 C34 16 40 6 48 8";
    d.add(
        fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"20\" "
            "stroke-linecap=\"round\"/><path d=\"%s\" fill=\"none\" stroke=\"%s\" "
            "stroke-width=\"13\" stroke-linecap=\"round\"/>"
            "<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"13\" "
            "stroke-linecap=\"butt\" stroke-dasharray=\"5 12\"/>",
            tail.c_str(), kFurLine, tail.c_str(), kFur, tail.c_str(), kFurDark));
    keep(w, kCat, "cat_tail.png", d);
  }
  // The right arm is the left one mirrored by x -> 40 - x. The 40 in the transform is the
  // picture's width, and the two must change together or the arm slides out of the picture.
  for (int side = 0; side < 2; ++side) {
    SvgDoc d = newPart(40, 56);
    const std::string fur = furFill(d);
    d.add(
        fmt("<g transform=\"%s\"><path d=\"M10 4 L30 4 L32 40 C32 50 26 53 20 53 C14 53 8 50 8 "
            "40 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>"
            "<path d=\"M14 44 L14 50 M20 44 L20 51 M26 44 L26 50\" stroke=\"%s\" "
            "stroke-width=\"2\" stroke-linecap=\"round\"/></g>",
            side == 0 ? "" : "translate(40 0) scale(-1 1)", fur.c_str(), kFurLine, kFurLine));
    keep(w, kCat, side == 0 ? "cat_arm_l.png" : "cat_arm_r.png", d);
  }
  for (int side = 0; side < 2; ++side) {
    SvgDoc d = newPart(44, 30);
    // The foot itself is symmetric, so mirroring shows in the pink pad, which moves from x 26 to
    // 44 - 26 = 18.
    d.add(
        fmt("<g transform=\"%s\"><ellipse cx=\"22\" cy=\"16\" rx=\"19\" ry=\"11\" fill=\"%s\" "
            "stroke=\"%s\" stroke-width=\"3.5\"/><ellipse cx=\"26\" cy=\"18\" rx=\"7\" "
            "ry=\"5\" fill=\"#FF9EB8\"/></g>",
            side == 0 ? "" : "translate(44 0) scale(-1 1)", kFur, kFurLine));
    keep(w, kCat, side == 0 ? "cat_foot_l.png" : "cat_foot_r.png", d);
  }
  {
    // The tear has no row in kKittenPose, so it is kept but does not appear on the pose sheet.
    SvgDoc d = newPart(20, 28);
    d.add(
        "<path d=\"M10 2 C16 12 18 17 18 20 C18 24 14 26 10 26 C6 26 2 24 2 20 C2 17 4 12 10 2 "
        "Z\" fill=\"#7CCBFF\" stroke=\"#2F7DC0\" stroke-width=\"2\"/><ellipse cx=\"7\" cy=\"18\" "
        "rx=\"2\" ry=\"3\" fill=\"#FFFFFF\"/>");
    keep(w, kCat, "cat_tear.png", d);
  }
}

// Unlike catParts(), this does not name its atlas; drawCharacters() does so before calling it.
void girlFace(ArtWriter& w) {
  {
    SvgDoc d = newPart(130, 130);  // Hair behind the head, falling to the shoulders.
    const std::string hair = d.linear(0, 0, 0, 1, {{0, "#FFE08A"}, {0.5, kHair}, {1, kHairDark}});
    // The lower edge is notched at y 92, leaving a lock on either side down to y 126. In skeleton
    // space the notch is at 265 - 92 = 173, just above the chin at 168.
    d.add(
        fmt("<path d=\"M65 6 C104 6 122 36 122 70 C122 96 116 118 104 126 C96 112 96 100 96 92 "
            "L34 92 C34 100 34 112 26 126 C14 118 8 96 8 70 C8 36 26 6 65 6 Z\" fill=\"%s\" "
            "stroke=\"%s\" stroke-width=\"4\" stroke-linejoin=\"round\"/>",
            hair.c_str(), kHairLine));
    keep(w, kGirl, "girl_hair_back.png", d);
  }
  {
    SvgDoc d = newPart(100, 96);
    const std::string skin =
        d.radial(0.45, 0.4, 0.7, {{0, "#FFF2E6"}, {0.7, kSkin}, {1, "#F6C7AE"}});
    d.add(
        fmt("<path d=\"M50 4 C78 4 94 24 94 50 C94 76 74 92 50 92 C26 92 6 76 6 50 C6 24 22 4 50 "
            "4 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3.5\"/>",
            skin.c_str(), kSkinLine));
    // Cheeks and nose stay the same in every mood, so they belong to the head; eyes and mouths are
    // separate pictures that can be swapped.
    d.add(
        "<ellipse cx=\"24\" cy=\"62\" rx=\"9\" ry=\"5.5\" fill=\"#FF8FB0\" fill-opacity=\"0.55\"/>"
        "<ellipse cx=\"76\" cy=\"62\" rx=\"9\" ry=\"5.5\" fill=\"#FF8FB0\" fill-opacity=\"0.55\"/>"
        "<path d=\"M48 58 Q50 61 52 58\" fill=\"none\" stroke=\"#C98A72\" stroke-width=\"2\" "
        "stroke-linecap=\"round\"/>");
    keep(w, kGirl, "girl_head.png", d);
  }
  {
    SvgDoc d = newPart(116, 64);  // Fringe over the forehead.
    const std::string hair = d.linear(0, 0, 0, 1, {{0, "#FFE9A8"}, {1, kHair}});
    // The outer tips end at y 52, which is 272 - 52 = 220 in skeleton space, while the open eyes
    // start at 216. Longer tips would cover the eyes, as the fringe is drawn after them.
    d.add(fmt(
        "<path d=\"M8 52 C6 22 30 4 58 4 C86 4 110 22 108 52 C98 40 92 30 88 24 C82 38 70 44 "
        "58 46 C62 38 62 30 60 24 C52 38 36 46 20 46 C24 40 26 34 26 30 C20 38 14 46 8 52 Z\" "
        "fill=\"%s\" stroke=\"%s\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>"
        "<path d=\"M30 14 Q44 8 58 10\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.7\" "
        "stroke-width=\"4\" stroke-linecap=\"round\"/>",
        hair.c_str(), kHairLine));
    keep(w, kGirl, "girl_bangs.png", d);
  }
  {
    SvgDoc d = newPart(64, 44);
    const std::string gold = d.linear(0, 0, 0, 1, {{0, tone::gold.light}, {1, tone::gold.dark}});
    d.add(
        fmt("<path d=\"M6 40 L4 10 L18 24 L32 4 L46 24 L60 10 L58 40 Z\" fill=\"%s\" "
            "stroke=\"%s\" stroke-width=\"3\" stroke-linejoin=\"round\"/>",
            gold.c_str(), tone::gold.line.c_str()));
    // The three pale beads sit exactly on the crown's points (4, 10), (32, 4) and (60, 10); move
    // them along with the path.
    d.add(
        "<circle cx=\"32\" cy=\"30\" r=\"5\" fill=\"#FF4F8B\" stroke=\"#8A1746\" "
        "stroke-width=\"1.5\"/>"
        "<circle cx=\"16\" cy=\"33\" r=\"3\" fill=\"#3FA7FF\"/><circle cx=\"48\" cy=\"33\" r=\"3\" "
        "fill=\"#3FA7FF\"/><circle cx=\"4\" cy=\"10\" r=\"3\" fill=\"#FFF4B8\"/>"
        "<circle cx=\"32\" cy=\"4\" r=\"3\" fill=\"#FFF4B8\"/><circle cx=\"60\" cy=\"10\" r=\"3\" "
        "fill=\"#FFF4B8\"/>");
    keep(w, kGirl, "girl_crown.png", d);
  }
  struct Eyes {
    const char* name;
    int kind;  // 0 open, 1 closed smile, 2 sad
  };
  for (const Eyes& e : {Eyes{"girl_eyes_open.png", 0}, Eyes{"girl_eyes_closed.png", 1},
                        Eyes{"girl_eyes_sad.png", 2}}) {
    SvgDoc d = newPart(72, 34);
    // side is -1 and then 1, which puts the eyes at x 17 and 55, evenly about the middle of the 72
    // wide picture.
    for (int side = -1; side <= 1; side += 2) {
      const double x = 36 + side * 19;
      if (e.kind == 1) {
        // The control point is at y 10, but a quadratic curve goes halfway to it, so the lid's arc
        // peaks at y 15.
        d.add(
            fmt("<path d=\"M%.1f 20 Q%.1f 10 %.1f 20\" fill=\"none\" stroke=\"#5A2E22\" "
                "stroke-width=\"3.5\" stroke-linecap=\"round\"/>",
                x - 8, x, x + 8));
        continue;
      }
      // The highlights are shifted by a fixed 2.5, not by side, so that both eyes catch the light
      // from the same direction.
      d.add(
          fmt("<ellipse cx=\"%.1f\" cy=\"19\" rx=\"7.5\" ry=\"10\" fill=\"#4A2A6A\"/>"
              "<ellipse cx=\"%.1f\" cy=\"22\" rx=\"5\" ry=\"5.5\" fill=\"#8A5ACF\"/>"
              "<circle cx=\"%.1f\" cy=\"15\" r=\"3.2\" fill=\"#FFFFFF\"/>"
              "<circle cx=\"%.1f\" cy=\"23\" r=\"1.5\" fill=\"#FFFFFF\"/>",
              x, x, x - 2.5, x + 2.5));
      if (e.kind == 2)
        d.add(
            fmt("<path d=\"M%.1f 6 L%.1f 2\" stroke=\"#8A4A10\" stroke-width=\"3\" "
                "stroke-linecap=\"round\"/>",
                x - 8 * side, x + 6 * side));
    }
    keep(w, kGirl, e.name, d);
  }
  struct Mouth {
    const char* name;
    const char* path;
    // True for a closed shape that gets a fill and a tongue, false for an open curve that is just
    // stroked.
    bool filled;
  };
  for (const Mouth& m :
       {Mouth{"girl_mouth_smile.png", "M4 4 Q14 14 24 4", false},
        Mouth{"girl_mouth_open.png", "M4 3 Q14 3 24 3 Q22 16 14 16 Q6 16 4 3 Z", true},
        Mouth{"girl_mouth_sad.png", "M5 13 Q14 4 23 13", false}}) {
    SvgDoc d = newPart(28, 20);
    if (m.filled)
      d.add(
          fmt("<path d=\"%s\" fill=\"#C2456A\" stroke=\"#7A2036\" stroke-width=\"2\" "
              "stroke-linejoin=\"round\"/><ellipse cx=\"14\" cy=\"12\" rx=\"5\" ry=\"3\" "
              "fill=\"#FF8FB0\"/>",
              m.path));
    else
      d.add(
          fmt("<path d=\"%s\" fill=\"none\" stroke=\"#7A2036\" stroke-width=\"3\" "
              "stroke-linecap=\"round\"/>",
              m.path));
    keep(w, kGirl, m.name, d);
  }
}

void girlBody(ArtWriter& w) {
  const Tone& dress = tone::pink;
  {
    SvgDoc d = newPart(80, 70);
    const std::string fill =
        d.linear(0, 0, 0, 1, {{0, dress.light}, {0.5, dress.base}, {1, dress.dark}});
    d.add(
        fmt("<path d=\"M20 6 L60 6 C70 6 74 16 72 26 L64 66 L16 66 L8 26 C6 16 10 6 20 6 Z\" "
            "fill=\"%s\" stroke=\"%s\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>",
            fill.c_str(), dress.line.c_str()));
    d.add("<path d=\"M24 6 Q40 22 56 6\" fill=\"#FFFFFF\" stroke=\"#D23C80\" stroke-width=\"2\"/>");
    glossyHeart(d, 31, 30, 18, tone::gold);
    keep(w, kGirl, "girl_torso.png", d);
  }
  {
    // The skirt hides the tops of the legs: its hem corners are at 123 - 78 = 45 in skeleton space
    // and the legs reach up to 54. A shorter skirt would uncover them.
    SvgDoc d = newPart(140, 90);
    const std::string fill = d.linear(0, 0, 0, 1, {{0, dress.base}, {1, dress.dark}});
    d.add(
        fmt("<path d=\"M44 4 L96 4 C112 30 128 56 134 78 Q118 88 104 80 Q88 90 70 80 Q52 90 36 80 "
            "Q22 88 6 78 C12 56 28 30 44 4 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3.5\" "
            "stroke-linejoin=\"round\"/>",
            fill.c_str(), dress.line.c_str()));
    d.add(
        "<path d=\"M12 72 Q22 80 36 74 Q52 84 70 74 Q88 84 104 74 Q118 80 128 72\" fill=\"none\" "
        "stroke=\"#FFFFFF\" stroke-width=\"4\" stroke-linecap=\"round\"/>"
        "<path d=\"M52 10 L40 70 M88 10 L100 70\" stroke=\"#FFFFFF\" stroke-opacity=\"0.35\" "
        "stroke-width=\"5\" stroke-linecap=\"round\"/>");
    for (double x : {40.0, 70.0, 100.0}) sparkle(d, x, 50, 5, "#FFF4B8");
    keep(w, kGirl, "girl_skirt.png", d);
  }
  for (int side = 0; side < 2; ++side) {
    // This mirror fits the 28 wide arm only; the 32 wide leg below has its own.
    const char* flip = side == 0 ? "" : "translate(28 0) scale(-1 1)";
    {
      SvgDoc d = newPart(28, 70);
      // The sleeve comes after the arm so that it covers the shoulder. Its control point at y -2
      // is outside the picture, but the curve itself rises no higher than y 1.
      d.add(
          fmt("<g transform=\"%s\"><path d=\"M6 8 C6 2 22 2 22 8 L20 64 L8 64 Z\" fill=\"%s\" "
              "stroke=\"%s\" stroke-width=\"3\" stroke-linejoin=\"round\"/>"
              "<path d=\"M4 4 Q14 -2 24 4 L24 18 Q14 24 4 18 Z\" fill=\"%s\" stroke=\"%s\" "
              "stroke-width=\"2.5\"/></g>",
              flip, kSkin, kSkinLine, dress.light.c_str(), dress.line.c_str()));
      keep(w, kGirl, side == 0 ? "girl_arm_l.png" : "girl_arm_r.png", d);
    }
    {
      // A circle needs no mirroring, yet it is saved under both names because kGirlPose has a row
      // for each hand.
      SvgDoc d = newPart(26, 26);
      d.add(
          fmt("<circle cx=\"13\" cy=\"13\" r=\"10\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"/>",
              kSkin, kSkinLine));
      keep(w, kGirl, side == 0 ? "girl_hand_l.png" : "girl_hand_r.png", d);
    }
    {
      SvgDoc d = newPart(32, 56);
      d.add(fmt(
          "<g transform=\"%s\"><rect x=\"10\" y=\"2\" width=\"12\" height=\"40\" rx=\"6\" "
          "fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"/>"
          "<path d=\"M6 40 L24 40 C30 40 31 52 24 52 L6 52 C2 52 2 40 6 40 Z\" fill=\"#C2456A\" "
          "stroke=\"#7A2036\" stroke-width=\"3\"/></g>",
          side == 0 ? "" : "translate(32 0) scale(-1 1)", kSkin, kSkinLine));
      keep(w, kGirl, side == 0 ? "girl_leg_l.png" : "girl_leg_r.png", d);
    }
  }
  {  // The magic wand she shoots with.
    SvgDoc d = newPart(40, 100);
    const std::string stick = d.linear(0, 0, 1, 0, {{0, "#FFFFFF"}, {1, "#C9B2F2"}});
    // The stick starts at y 30 and the star, added afterwards, covers its upper end. The joint
    // (50, 96) in kGirlPose is the point (20, 84) of this picture, low on the stick where the hand
    // is.
    d.add(
        fmt("<rect x=\"16\" y=\"30\" width=\"8\" height=\"66\" rx=\"4\" fill=\"%s\" "
            "stroke=\"#5B3A8C\" stroke-width=\"2.5\"/>",
            stick.c_str()));
    roundStar(d, 20, 20, 19, tone::gold, 2);
    sparkle(d, 34, 6, 4, "#FFFFFF");
    keep(w, kGirl, "girl_wand.png", d);
  }
}

}  // namespace

// The order matters: the pose sheets read the pictures kept by the part functions, so they come
// last.
void drawCharacters(ArtWriter& w) {
  catParts(w);
  w.atlas(kGirl, "Anim/Girl/skeleton.atlas.json");
  girlFace(w);
  girlBody(w);
  // The heights leave room above the rest pose. The girl's crown picture ends at 276 + 22 = 298,
  // and a 310 high sheet has 300 above the ground line.
  poseSheet(w, "kitten-pose.svg", kKittenPose, 220, 220);
  poseSheet(w, "girl-pose.svg", kGirlPose, 220, 310);
}

}  // namespace artgen
