// Board pieces around the bubbles: bucket, pegs, top line, goal icons and word banners.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Kitten.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Slot values from the left: 100, 300, 500, 300, 100; their tones and star pips.
const Tone& slotTone(int slot) {
  // Pointers avoid copying the tones. The slot is used as an index without a check, so it must be
  // 0 to 4.
  static const Tone* tones[5] = {&tone::teal, &tone::purple, &tone::gold, &tone::purple,
                                 &tone::teal};
  return *tones[slot];
}
int slotPips(int slot) {
  // Gives 1, 2, 3, 2, 1 pips from left to right, matching the symmetry of the tones.
  return slot == 2 ? 3 : (slot == 1 || slot == 3) ? 2 : 1;
}

// The bucket: five cups between six posts. Picture coordinates: x + 360, 65 - y of the
// bucket node, which places the posts on the rim bodies and the cup floors on the slots.
void bucket(ArtWriter& w) {
  SvgDoc d(720, 150);
  // Cup centres are 138 apart and symmetric about the picture's middle at 360.
  const double slotX[5] = {84, 222, 360, 498, 636};
  const double postX[6] = {20, 155, 292, 434, 565, 700};
  // Picture y grows downward: 65 is y 0 of the bucket node and 85 is y -20, so the inner posts
  // stand lower than the outer ones.
  const double postY[6] = {65, 75, 85, 85, 75, 65};
  const std::string back = d.linear(0, 0, 0, 1, {{0, "#3B2A66"}, {1, "#5B3F96"}});
  d.add(roundRect(4, 44, 712, 104, 30,
                  fmt("fill=\"%s\" stroke=\"#24163F\" stroke-width=\"3\"", back.c_str())));
  for (int i = 0; i < 5; ++i) {
    const Tone& t = slotTone(i);
    // The two outer cups have their floor 5 higher than the three inner ones. The cup inside, lip,
    // shine and pips below are all placed from this value.
    const double floorY = (i == 0 || i == 4) ? 82 : 87;
    // Cup inside: glows in the slot's colour.
    const std::string glow =
        d.linear(0, 0, 0, 1, {{0, t.line, 0.0}, {0.35, t.dark, 0.9}, {1, t.light}});
    // The inside ends at floorY + 4, two units below the lip's top edge at floorY + 2, so no gap
    // opens between them. For an outer cup that is 86 against 84.
    d.add(roundRect(slotX[i] - 58, 30, 116, floorY - 26, 8,
                    fmt("fill=\"%s\" fill-opacity=\"0.9\"", glow.c_str())));
    // Front lip.
    const std::string lip = d.linear(0, 0, 0, 1, {{0, t.light}, {0.35, t.base}, {1, t.dark}});
    // The height of 140 - floorY puts the bottom of each lip at 142 whatever the floor, level with
    // the foot of the posts.
    d.add(roundRect(
        slotX[i] - 64, floorY + 2, 128, 140 - floorY, 18,
        fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", lip.c_str(), t.line.c_str())));
    d.add(
        roundRect(slotX[i] - 54, floorY + 6, 108, 8, 4, "fill=\"#FFFFFF\" fill-opacity=\"0.45\""));
    const int pips = slotPips(i);
    for (int p = 0; p < pips; ++p) {
      // Centres the row on the cup: three pips sit at -30, 0 and +30, two at -15 and +15. Dividing
      // by 2.0 keeps the half step that integer division would lose.
      const double px = slotX[i] + (p - (pips - 1) / 2.0) * 30;
      roundStar(d, px, floorY + 34, 12, tone::gold, 1.2);
    }
  }
  // Posts come after the cups because they cover the gaps between lips. The first lip ends at 148
  // and the second starts at 158, while the post at 155 spans 145 to 165.
  for (int i = 0; i < 6; ++i) {
    const std::string post =
        d.linear(0, 0, 1, 0, {{0, tone::pink.dark}, {0.4, tone::pink.light}, {1, tone::pink.dark}});
    d.add(roundRect(postX[i] - 10, postY[i], 20, 142 - postY[i], 10,
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"2.5\"", post.c_str(),
                        tone::pink.line.c_str())));
    // Drawn after its post, so the ball caps the post's top end.
    glossyBall(d, postX[i], postY[i], 16, tone::pink, 2.5);
  }
  w.frame(kGameAtlas, "tong.png", d);
}

// Bounce pegs: round little beetles; the golden one shines.
void peg(ArtWriter& w, const char* name, const Tone& shell, bool golden) {
  SvgDoc d(48, 48);
  // Antennae and head.
  d.add(
      "<path d=\"M19 9 Q15 2 10 3 M29 9 Q33 2 38 3\" fill=\"none\" stroke=\"#2A1A3D\" "
      "stroke-width=\"2\" stroke-linecap=\"round\"/>"
      "<circle cx=\"10\" cy=\"3.5\" r=\"2.4\" fill=\"#2A1A3D\"/>"
      "<circle cx=\"38\" cy=\"3.5\" r=\"2.4\" fill=\"#2A1A3D\"/>");
  // The antennae start about 18.7 from the ball's centre, just inside its radius of 19, so drawing
  // the ball after them hides their roots.
  glossyBall(d, 24, 27, 19, shell, 2.4);
  d.add(fmt("<path d=\"M24 10 L24 45\" stroke=\"%s\" stroke-width=\"2\"/>", shell.line.c_str()));
  // The element type is spelled out because nested braces alone give the loop nothing to deduce.
  // The spots mirror each other about x 24: 15 with 33, and 18 with 30.
  for (const auto& [x, y, r] : std::initializer_list<std::tuple<double, double, double>>{
           {15, 28, 3.6}, {33, 28, 3.6}, {18, 38, 2.8}, {30, 38, 2.8}})
    d.add(fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\" fill-opacity=\"0.8\"/>", x, y,
              r, shell.line.c_str()));
  // The head goes on last so that it hides the upper end of the shell's centre line, which starts
  // at y 10.
  d.add(
      "<path d=\"M12 15 Q24 4 36 15 Q30 19 24 19 Q18 19 12 15 Z\" fill=\"#2A1A3D\"/>"
      "<circle cx=\"19\" cy=\"13\" r=\"3.4\" fill=\"#FFFFFF\"/>"
      "<circle cx=\"29\" cy=\"13\" r=\"3.4\" fill=\"#FFFFFF\"/>"
      "<circle cx=\"19.6\" cy=\"13.4\" r=\"1.6\" fill=\"#2A1A3D\"/>"
      "<circle cx=\"28.4\" cy=\"13.4\" r=\"1.6\" fill=\"#2A1A3D\"/>");
  // The flag adds only the sparkles; the gold colour itself comes from the tone the caller passes.
  if (golden) {
    sparkle(d, 40, 19, 5, "#FFFFFF");
    sparkle(d, 9, 40, 3.5, "#FFFFFF");
  }
  w.frame(kGameAtlas, name, d);
}

void topLine(ArtWriter& w) {
  SvgDoc d(720, 18);
  const std::string bar = d.linear(0, 0, 0, 1, {{0, "#FFF6D8"}, {0.5, "#FFC94A"}, {1, "#C9780A"}});
  d.add(roundRect(1, 3, 718, 12, 6,
                  fmt("fill=\"%s\" stroke=\"#7A4300\" stroke-width=\"2\"", bar.c_str())));
  // Dots run from 15 to 705 in steps of 30, which leaves an equal margin of 15 at both ends of the
  // 720 width.
  for (int i = 0; i < 24; ++i)
    d.add(fmt("<circle cx=\"%.1f\" cy=\"9\" r=\"2.2\" fill=\"#FFFFFF\" fill-opacity=\"0.85\"/>",
              15 + i * 30.0));
  w.frame(kGameAtlas, "dingbuxiantiao.png", d);
}

void goalIcons(ArtWriter& w) {
  {
    SvgDoc d(76, 76);
    roundStar(d, 38, 40, 36, tone::gold, 2.2);
    w.frame(kGameAtlas, "mubiao_xingxing.png", d);
  }
  {
    SvgDoc d(64, 64);
    kittenHead(d, 32, 35, 62, Mood::Happy);
    w.frame(kGameAtlas, "xiaomiao.png", d);
  }
  {  // A freed kitten waving on its way to the goal.
    SvgDoc d(80, 80);
    const std::string halo =
        d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.9}, {0.6, "#FFF3B0", 0.5}, {1, "#FFF3B0", 0}});
    d.add(fmt("<circle cx=\"40\" cy=\"42\" r=\"38\" fill=\"%s\"/>", halo.c_str()));
    // The paws go before the head, so the head hides any part of them it overlaps. Their positions
    // and angles mirror each other about x 40.
    kittenPaw(d, 13, 52, 20, -25);
    kittenPaw(d, 67, 52, 20, 25);
    kittenHead(d, 40, 42, 62, Mood::Happy);
    sparkle(d, 12, 16, 5, "#FFFFFF");
    sparkle(d, 68, 12, 4, "#FFFFFF");
    w.frame(kGameAtlas, "xiaomiao2.png", d);
  }
}

// A ribbon banner with folded ends; the word goes on it as a label.
void ribbon(SvgDoc& d, double x, double y, double wd, double h, const Tone& t) {
  // The tails reach past the given box, so callers need spare room: 0.6 * tail, or 0.33 h, on each
  // side and 0.25 h below. For x 95, width 410 and h 96 the tips lie near 63 and 537.
  const double tail = h * 0.55;
  // side is -1 for the left tail and +1 for the right, so one set of points serves both. The inner
  // edge at ix lies under the ribbon body, which is drawn afterwards and covers the join.
  for (int side = -1; side <= 1; side += 2) {
    const double ex = side < 0 ? x : x + wd;
    const double ix = ex - side * tail * 1.2;
    d.add(polygon({{ix, y + h * 0.25},
                   {ex + side * tail * 0.6, y + h * 0.25},
                   {ex + side * tail * 0.15, y + h * 0.75},
                   {ex + side * tail * 0.6, y + h * 1.25},
                   {ix, y + h * 1.25}},
                  fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\" stroke-linejoin=\"round\"",
                      t.dark.c_str(), t.line.c_str())));
  }
  const std::string body = d.linear(0, 0, 0, 1, {{0, t.light}, {0.45, t.base}, {1, t.dark}});
  // A quadratic curve rises only half as far as its control point, so the top edge peaks at y -
  // 0.11 h. The bottom edge rises by the same amount, to y + 0.89 h, which keeps the ribbon h tall
  // in the middle.
  d.add(
      fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z\" "
          "fill=\"%s\" stroke=\"%s\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>",
          x, y, x + wd / 2, y - h * 0.22, x + wd, y, x + wd, y + h, x + wd / 2, y + h * 0.78, x,
          y + h, body.c_str(), t.line.c_str()));
  d.add(
      fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f\" fill=\"none\" stroke=\"#FFFFFF\" "
          "stroke-opacity=\"0.55\" stroke-width=\"%.1f\" stroke-linecap=\"round\"/>",
          x + 14, y + h * 0.2, x + wd / 2, y - h * 0.0, x + wd - 14, y + h * 0.2, h * 0.1));
}

void burst(SvgDoc& d, double cx, double cy, double r, const std::string& color, int rays,
           double opacity) {
  std::string p;
  for (int i = 0; i < rays; ++i) {
    // Each ray fills 0.36 of its step. With 16 rays the step is 22.5 degrees, so a ray is 8.1
    // degrees wide and the gap 14.4.
    const double a0 = (i - 0.18) * 2 * kPi / rays, a1 = (i + 0.18) * 2 * kPi / rays;
    p += fmt("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z ", cx, cy, cx + r * std::cos(a0),
             cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1));
  }
  // All rays form one path, so the opacity applies once and the centre, where they meet, does not
  // build up.
  d.add(
      fmt("<path d=\"%s\" fill=\"%s\" fill-opacity=\"%.2f\"/>", p.c_str(), color.c_str(), opacity));
}

void wordBanners(ArtWriter& w) {
  {  // The level-won banner: a sunburst behind a gold ribbon with three stars.
    SvgDoc d(600, 300);
    const std::string glow =
        d.radial(0.5, 0.5, 0.5, {{0, "#FFF8D0", 0.95}, {0.6, "#FFE27A", 0.5}, {1, "#FFE27A", 0}});
    d.add(fmt("<circle cx=\"300\" cy=\"150\" r=\"150\" fill=\"%s\"/>", glow.c_str()));
    burst(d, 300, 150, 150, "#FFFFFF", 16, 0.35);
    // The angles -100 and -80 lie ten degrees either side of -90, which turns the two side stars
    // in mirrored directions.
    roundStar(d, 200, 78, 44, tone::gold, 3, -100);
    roundStar(d, 400, 78, 44, tone::gold, 3, -80);
    roundStar(d, 300, 56, 58, tone::gold, 3.5);
    ribbon(d, 95, 128, 410, 96, tone::pink);
    // The first pair fixes the element type as two doubles; the plain braces after it convert to
    // that, so its 60.0 values must stay doubles.
    for (const auto& [x, y] : {std::pair{60.0, 60.0}, {545, 70}, {120, 250}, {490, 248}})
      sparkle(d, x, y, 14, "#FFFFFF");
    w.frame(kGameAtlas, "youwin.png", d);
  }
  struct Word {
    const char* name;
    const Tone* tone;
    int stars;
  };
  for (const Word& word :
       {Word{"cool-1000.png", &tone::sky, 1}, Word{"great-1000.png", &tone::purple, 2},
        Word{"Amazing-5000.png", &tone::orange, 3}}) {
    SvgDoc d(420, 170);
    burst(d, 210, 92, 92, "#FFF3B0", 12, 0.45);
    ribbon(d, 70, 62, 280, 70, *word.tone);
    for (int i = 0; i < word.stars; ++i) {
      // Centres the stars on 210: two stand at 187 and 233, three at 164, 210 and 256. The step of
      // 46 exceeds twice the radius of 22, so neighbours stay apart.
      const double x = 210 + (i - (word.stars - 1) / 2.0) * 46;
      roundStar(d, x, 30, 22, tone::gold, 2);
    }
    sparkle(d, 30, 40, 10, "#FFFFFF");
    sparkle(d, 392, 150, 9, "#FFFFFF");
    w.frame(kGameAtlas, word.name, d);
  }
}

}  // namespace

// Adds frames to the game atlas without declaring it, because drawBubbles() does that; a second
// declaration would put a second line in the atlas list. The names must also differ from every
// bubble frame, since ArtWriter throws on a repeat.
void drawBoardPieces(ArtWriter& w) {
  bucket(w);
  peg(w, "chongzi1.png", tone::teal, false);
  peg(w, "chongzi2.png", tone::gold, true);
  topLine(w);
  goalIcons(w);
  wordBanners(w);
}

}  // namespace artgen
