// Pictures of the social screens: the connect popups' pictures (atlas frames) and the
// friends' portraits the simulated Facebook serves as picture files under facebook/.
// The portraits are round heads with their own hair, skin and backdrop, so the friends
// tell apart at the 80 px of a ranking card or a head on the map.
#include <array>

#include "tools/artgen/Art.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

// One friend's looks, read by portrait(). The tones are borrowed pointers and are dereferenced
// without a null check, so each must point at a Tone that outlives the table. The rows of
// portraits() fill these fields by position, so changing the order here means changing every row
// there.
struct Portrait {
  const Tone* backdrop;
  const char* skin;
  const char* skinLine;
  // Paints whatever the style puts on the head. For Cap that is the cap itself, since no other
  // hair is drawn with it.
  const char* hair;
  const char* hairLine;
  // Picks the case in portrait()'s switch. That switch has no default, so a style added here
  // without a case there gives a bald head.
  enum Hair { Short, Long, Bun, Curly, Cap, Spiky } style;
  const Tone* shirt;
};

// A head and shoulders in a `size` px circle at (x, y) top-left.
void portrait(SvgDoc& d, double x, double y, double size, const Portrait& p) {
  // The drawing is laid out in a 100-unit box and every number is scaled before it is written,
  // with no SVG transform. Positions go through X and Y, while radii and stroke widths must be
  // multiplied by s by hand. At x = 10 and size 96, s is 0.96 and X(50) is 58.
  const double s = size / 100.0;
  auto X = [&](double v) { return x + v * s; };
  auto Y = [&](double v) { return y + v * s; };
  const std::string back = d.radial(
      0.35, 0.3, 0.8, {{0, p.backdrop->light}, {0.6, p.backdrop->base}, {1, p.backdrop->dark}});
  d.add(
      fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\" stroke=\"%s\" "
          "stroke-width=\"%.1f\"/>",
          X(50), Y(50), 47 * s, back.c_str(), p.backdrop->line.c_str(), 4 * s));
  // The backdrop's outline is 4 wide on a radius of 47, so it covers 45 to 49. Clipping at 45
  // stops the figure exactly at the outline's inner edge, and the shoulders, which run down to y =
  // 100, never paint over it.
  const std::string clipId =
      d.clip(fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\"/>", X(50), Y(50), 45 * s));
  // Collects the figure's shapes in paint order, later ones covering earlier ones, so that a
  // single clipped group can hold them all.
  std::string body;
  // Shoulders.
  const std::string shirt = d.linear(0, 0, 0, 1, {{0, p.shirt->light}, {1, p.shirt->dark}});
  body +=
      fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z\" fill=\"%s\" "
          "stroke=\"%s\" stroke-width=\"%.1f\"/>",
          X(14), Y(100), X(16), Y(70), X(50), Y(68), X(84), Y(70), X(86), Y(100), shirt.c_str(),
          p.shirt->line.c_str(), 3 * s);
  // Long hair falls behind the face.
  if (p.style == Portrait::Long) {
    // This has to come before the neck and face, which cover its middle and leave hair showing at
    // the sides and below. The switch further down then adds the fringe in front.
    body +=
        fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f "
            "%.1f %.1f Z\" "
            "fill=\"%s\" stroke=\"%s\" stroke-width=\"%.1f\"/>",
            X(25), Y(76), X(18), Y(18), X(50), Y(16), X(82), Y(16), X(75), Y(76), X(50), Y(82),
            X(25), Y(76), p.hair, p.hairLine, 3 * s);
  }
  // Neck and face.
  body +=
      fmt("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" rx=\"%.1f\" "
          "fill=\"%s\"/>",
          X(42), Y(56), 16 * s, 16 * s, 5 * s, p.skin);
  // The face reaches down to y = 67 and the neck starts at 56, so drawing the face second lets the
  // chin's outline cross the neck.
  body +=
      fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"%s\" "
          "stroke=\"%s\" stroke-width=\"%.1f\"/>",
          X(50), Y(44), 21 * s, 23 * s, p.skin, p.skinLine, 3 * s);
  // Hair on top.
  switch (p.style) {
    case Portrait::Short:
    // Long shares the short fringe, as its back hair is already in place behind the face.
    case Portrait::Long:
      body +=
          fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f "
              "%.1f %.1f Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%.1f\" "
              "stroke-linejoin=\"round\"/>",
              X(28), Y(44), X(26), Y(18), X(52), Y(19), X(76), Y(20), X(72), Y(44), X(60), Y(30),
              X(40), Y(31), p.hair, p.hairLine, 3 * s);
      break;
    case Portrait::Bun:
      // The bun spans y = 5 to 27 and goes first, so the hair drawn next hides its lower edge.
      body +=
          fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\" stroke=\"%s\" "
              "stroke-width=\"%.1f\"/>",
              X(50), Y(16), 11 * s, p.hair, p.hairLine, 3 * s);
      body +=
          fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z\" "
              "fill=\"%s\" stroke=\"%s\" stroke-width=\"%.1f\"/>",
              X(29), Y(42), X(30), Y(20), X(50), Y(22), X(70), Y(20), X(71), Y(42), p.hair,
              p.hairLine, 3 * s);
      break;
    case Portrait::Curly:
      for (int i = 0; i < 7; ++i) {
        // Seven curls 6.7 apart with a radius of 8, so neighbours overlap into one mass. Odd curls
        // sit 5 higher, and the two end ones drop by 10 to frame the temples: cy runs 36, 21, 26,
        // 21, 26, 21, 36.
        const double cx = 30 + i * 6.7, cy = 26 - (i % 2) * 5 + (i == 0 || i == 6 ? 10 : 0);
        body +=
            fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\" stroke=\"%s\" "
                "stroke-width=\"%.1f\"/>",
                X(cx), Y(cy), 8 * s, p.hair, p.hairLine, 2.5 * s);
      }
      break;
    case Portrait::Cap:
      body +=
          fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f Z\" fill=\"%s\" stroke=\"%s\" "
              "stroke-width=\"%.1f\"/>",
              X(28), Y(36), X(50), Y(4), X(72), Y(36), p.hair, p.hairLine, 3 * s);
      // The brim runs on to x = 84, past the crown's edge at 72, so the cap points to the right.
      body +=
          fmt("<path d=\"M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z\" fill=\"%s\" "
              "stroke=\"%s\" stroke-width=\"%.1f\" stroke-linejoin=\"round\"/>",
              X(26), Y(36), X(84), Y(36), X(80), Y(42), X(26), Y(40), p.hair, p.hairLine, 3 * s);
      break;
    case Portrait::Spiky:
      body += polygon({{X(28), Y(40)},
                       {X(27), Y(22)},
                       {X(36), Y(28)},
                       {X(40), Y(12)},
                       {X(48), Y(24)},
                       {X(56), Y(10)},
                       {X(61), Y(24)},
                       {X(70), Y(14)},
                       {X(70), Y(28)},
                       {X(75), Y(24)},
                       {X(72), Y(40)},
                       {X(50), Y(30)}},
                      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%.1f\" "
                          "stroke-linejoin=\"round\"",
                          p.hair, p.hairLine, 3 * s));
      break;
  }
  // Eyes, cheeks and a smile.
  for (double ex : {42.0, 58.0}) {
    // Both highlights shift to the right of their eye rather than mirroring, so the two eyes catch
    // the same light.
    body +=
        fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"#3A2A3E\"/>"
            "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FFFFFF\"/>",
            X(ex), Y(46), 3 * s, 4 * s, X(ex + 1), Y(44.5), 1.2 * s);
    // The cheeks do mirror: they move 5 outwards, to 37 and 63.
    body +=
        fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FF7E9A\" "
            "fill-opacity=\"0.45\"/>",
            X(ex < 50 ? ex - 5 : ex + 5), Y(54), 4 * s);
  }
  body +=
      fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f\" fill=\"none\" stroke=\"%s\" "
          "stroke-width=\"%.1f\" stroke-linecap=\"round\"/>",
          X(43), Y(56), X(50), Y(62), X(57), Y(56), p.skinLine, 2.6 * s);
  d.add(fmt("<g clip-path=\"%s\">%s</g>", clipId.c_str(), body.c_str()));
  // Gloss across the top left, as on every round thing of the game.
  d.add(
      fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"#FFFFFF\" "
          "fill-opacity=\"0.28\" transform=\"rotate(-28 %.1f %.1f)\"/>",
          X(32), Y(20), 16 * s, 7 * s, X(32), Y(20)));
}

const char* const kLightSkin = "#FFD9B8";
const char* const kLightSkinLine = "#B0704A";
const char* const kMidSkin = "#E0A878";
const char* const kMidSkinLine = "#8A5230";
const char* const kDarkSkin = "#A86C44";
const char* const kDarkSkinLine = "#5A3018";

// The player first, then the friends 1 to 11 (the simulated friends' picture files: the
// friends who play, then the friends one can invite).
const std::array<Portrait, 12>& portraits() {
  // The index is the identity: friendPortraits() names files by it and twoFriends() takes rows 1
  // and 2, so reordering rows changes who appears where. The size is fixed at 12, and a missing
  // row would still compile but leave null tones for portrait() to dereference.
  static const std::array<Portrait, 12> table = {{
      {&tone::pink, kLightSkin, kLightSkinLine, "#7A4A2A", "#3E2212", Portrait::Long,
       &tone::violet},
      {&tone::sky, kMidSkin, kMidSkinLine, "#2E2230", "#120A14", Portrait::Bun, &tone::pink},
      {&tone::leaf, kLightSkin, kLightSkinLine, "#E8B040", "#8A5A10", Portrait::Short,
       &tone::ocean},
      {&tone::orange, kDarkSkin, kDarkSkinLine, "#241A1A", "#0E0808", Portrait::Curly, &tone::leaf},
      {&tone::violet, kMidSkin, kMidSkinLine, "#C0402A", "#6A1A10", Portrait::Cap, &tone::gold},
      {&tone::gold, kDarkSkin, kDarkSkinLine, "#3A2A20", "#1A100A", Portrait::Spiky, &tone::ocean},
      {&tone::ocean, kLightSkin, kLightSkinLine, "#B05A20", "#5E2A08", Portrait::Curly,
       &tone::orange},
      {&tone::teal, kMidSkin, kMidSkinLine, "#5A5A66", "#2A2A34", Portrait::Short, &tone::pink},
      {&tone::pink, kDarkSkin, kDarkSkinLine, "#181018", "#080408", Portrait::Long, &tone::sky},
      {&tone::leaf, kMidSkin, kMidSkinLine, "#D8D8E0", "#7A7A88", Portrait::Bun, &tone::violet},
      {&tone::sky, kDarkSkin, kDarkSkinLine, "#2A4AB0", "#10205E", Portrait::Cap, &tone::orange},
      {&tone::orange, kLightSkin, kLightSkinLine, "#F0D060", "#8A6A10", Portrait::Spiky,
       &tone::leaf},
  }};
  return table;
}

// Two friends side by side, with what lies between them drawn by the caller.
void twoFriends(SvgDoc& d, double gap) {
  // Each portrait moves by `gap`, so the space between their boxes is 8 + 2 * gap: 8 px at 0, 20
  // px at 6, and an 8 px overlap at -8, with the right one on top. Above 10 the boxes leave the
  // 220 px canvas.
  softShadow(d, 110, 168, 96, 8, 0.25);
  portrait(d, 10 - gap, 50, 96, portraits()[1]);
  portrait(d, 114 + gap, 50, 96, portraits()[2]);
}

void connectPictures(ArtWriter& w) {
  {  // Reaching out: a dotted line between two friends, the spinner turns over it.
    SvgDoc d(220, 180);
    twoFriends(d, 0);
    for (int i = 0; i < 3; ++i) {
      // Centres at 86, 110 and 134, symmetric about the middle of the canvas.
      d.add(
          fmt("<circle cx=\"%d\" cy=\"28\" r=\"6\" fill=\"%s\" stroke=\"%s\" "
              "stroke-width=\"2.5\"/>",
              86 + i * 24, tone::gold.base.c_str(), tone::gold.line.c_str()));
    }
    w.frame(kGameAtlas, "fb_connecting.png", d);
  }
  {  // Together, with a green tick.
    SvgDoc d(220, 180);
    twoFriends(d, -8);
    glossyBall(d, 110, 34, 30, tone::leaf, 3.5);
    // The same path is stroked twice, 12 wide in dark green and then 6 in white, which leaves a 3
    // px rim around the tick. The cross below is built the same way.
    d.add(
        "<path d=\"M96 34 L107 45 L126 22\" fill=\"none\" stroke=\"#145214\" "
        "stroke-width=\"12\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"
        "<path d=\"M96 34 L107 45 L126 22\" fill=\"none\" stroke=\"#FFFFFF\" "
        "stroke-width=\"6\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    sparkle(d, 24, 40, 9, "#FFFFFF");
    w.frame(kGameAtlas, "fb_connected.png", d);
  }
  {  // Apart, with a red cross.
    SvgDoc d(220, 180);
    twoFriends(d, 6);
    const Tone red{"#FF9A8A", "#F0433F", "#B8182F", "#6E0A1E"};
    glossyBall(d, 110, 34, 28, red, 3.5);
    d.add(
        "<path d=\"M99 23 L121 45 M121 23 L99 45\" stroke=\"#6E0A1E\" stroke-width=\"12\" "
        "stroke-linecap=\"round\"/><path d=\"M99 23 L121 45 M121 23 L99 45\" "
        "stroke=\"#FFFFFF\" stroke-width=\"6\" stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "fb_disconnected.png", d);
  }
}

void friendPortraits(ArtWriter& w) {
  const auto& table = portraits();
  for (size_t i = 0; i < table.size(); ++i) {
    SvgDoc d(100, 100);
    portrait(d, 0, 0, 100, table[i]);
    // Row 0 is the player and the rest keep their index, giving friend-1.png to friend-11.png.
    const std::string path =
        i == 0 ? std::string("facebook/you.png") : fmt("facebook/friend-%zu.png", i);
    w.picture(path, d);
  }
}

}  // namespace

void drawSocialArt(ArtWriter& w) {
  connectPictures(w);
  friendPortraits(w);
}

}  // namespace artgen
