// Standalone pictures: backgrounds, particle textures, the mask shape, the loading, switch
// and title art.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Kitten.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A soft round light, white at its heart.
SvgDoc softDot(int size, const std::string& color, double core = 0.15) {
  SvgDoc d(size, size);
  // The last stop repeats the colour with opacity 0, so the light fades out at the rim without
  // changing hue. A larger core moves the full colour outwards: with size 64 and core 0.2 it is
  // reached 6.4 units from the centre.
  const std::string g = d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF"}, {core, color}, {1, color, 0}});
  d.add(fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\"/>", size / 2.0, size / 2.0,
            size / 2.0, g.c_str()));
  return d;
}

// Appends one band of hills from a wavy top edge down to the bottom of the document. The crest
// stays between y - amp and y - 0.2 * amp, so y is the line below the hills and not their middle:
// y 760 with amp 90 gives crests from 670 to 742. The fill text goes into the attribute unescaped.
void hills(SvgDoc& d, double w, double y, double amp, double phase, const std::string& fill) {
  std::string p = fmt("M0 %.1f ", y);
  for (int i = 0; i <= 12; ++i) {
    const double x = w * i / 12.0;
    // Thirteen points, 60 units apart for w 720, joined by straight lines. Moving 1.3 radians a
    // step gives about two and a half waves over the width, and phase shifts them so that stacked
    // bands don't line up.
    p += fmt("L%.1f %.1f ", x, y - amp * (0.6 + 0.4 * std::sin(i * 1.3 + phase)));
  }
  // Adding 0.0 makes the height a double, which the %.1f format needs.
  p += fmt("L%.1f %.1f L0 %.1f Z", w, d.height() + 0.0, d.height() + 0.0);
  d.add(fmt("<path d=\"%s\" fill=\"%s\" stroke-linejoin=\"round\"/>", p.c_str(), fill.c_str()));
}

// The point x, y is the centre of the left puff, not of the cloud. The cloud spans x - 20s to x +
// 70s and y - 36s to y + 20s, so the one at 80, 160 with scale 2.2 covers 36 to 234 across.
// Opacity sits on the group, so the overlapping puffs don't show as brighter patches.
void cloudShape(SvgDoc& d, double x, double y, double s, double opacity) {
  d.add(
      fmt("<g fill=\"#FFFFFF\" opacity=\"%.2f\"><circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\"/>"
          "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\"/><circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\"/>"
          "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" rx=\"%.1f\"/></g>",
          opacity, x, y, 20 * s, x + 24 * s, y - 10 * s, 26 * s, x + 52 * s, y, 18 * s, x,
          y - 2 * s, 52 * s, 20 * s, 10 * s));
}

// Floating bubbles for backgrounds: faint rings with a highlight.
void floaters(SvgDoc& d, int count, int seed, double opacity) {
  for (int i = 0; i < count; ++i) {
    // Positions come from fixed steps wrapped at the document's size, not from a random source, so
    // the same seed gives the same picture on each run. With seed 3 on 720 by 960 the first bubble
    // is at 111, 273 with radius 13 and the second at 262.7, 506.3 with radius 30. Radii stay from
    // 10 to just under 38, and a bubble near an edge is cut by it.
    const double x = std::fmod(seed * 37.0 + i * 151.7, d.width());
    const double y = std::fmod(seed * 91.0 + i * 233.3, d.height());
    const double r = 10 + std::fmod(i * 17.0 + seed, 28.0);
    // The highlight uses 1.5 times the given opacity, so values up to about 0.66 keep it within 1.
    // The callers here pass 0.35 and 0.4.
    d.add(
        fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FFFFFF\" fill-opacity=\"%.2f\" "
            "stroke=\"#FFFFFF\" stroke-opacity=\"%.2f\" stroke-width=\"2\"/>"
            "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FFFFFF\" fill-opacity=\"%.2f\"/>",
            x, y, r, opacity * 0.25, opacity, x - r * 0.35, y - r * 0.35, r * 0.2, opacity * 1.5));
  }
}

void levelBackground(ArtWriter& w) {
  // Drawn at three quarters of the design size; the level shows it scaled by 4/3. Wider than
  // the column so that wide screens in the fixed-height mode still see no edge.
  SvgDoc d(720, 960);
  // Shapes are painted in the order they are added, so the sky comes first and the hills last. A
  // gradient call returns the text for a fill attribute, which is why it comes before the shape
  // that uses it.
  const std::string sky = d.linear(0, 0, 0, 1, {{0, "#7FC8FF"}, {0.55, "#BDE6FF"}, {1, "#FFE7F2"}});
  d.add(fmt("<rect width=\"720\" height=\"960\" fill=\"%s\"/>", sky.c_str()));
  const std::string sun = d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.9}, {1, "#FFFFFF", 0}});
  d.add(fmt("<circle cx=\"560\" cy=\"150\" r=\"220\" fill=\"%s\"/>", sun.c_str()));
  cloudShape(d, 80, 160, 2.2, 0.8);
  cloudShape(d, 430, 300, 1.6, 0.7);
  cloudShape(d, 200, 470, 1.2, 0.55);
  floaters(d, 16, 3, 0.35);
  // A castle far away where the girl lives.
  d.add(
      "<g fill=\"#E8D8FF\" stroke=\"#9A86D8\" stroke-width=\"3\" opacity=\"0.85\">"
      "<rect x=\"96\" y=\"640\" width=\"120\" height=\"110\"/>"
      "<rect x=\"80\" y=\"600\" width=\"36\" height=\"150\"/><rect x=\"196\" y=\"600\" "
      "width=\"36\" height=\"150\"/><rect x=\"138\" y=\"580\" width=\"36\" height=\"90\"/></g>"
      "<g fill=\"#FF8FB8\" stroke=\"#C2456A\" stroke-width=\"3\" opacity=\"0.85\">"
      "<path d=\"M76 602 L98 560 L120 602 Z\"/><path d=\"M192 602 L214 560 L236 602 Z\"/>"
      "<path d=\"M134 582 L156 536 L178 582 Z\"/></g>");
  // The castle's walls end at y 750, while this band's crest is at 742 or higher, so the hill
  // hides their flat base. The next two bands start lower and are darker, which makes them look
  // nearer.
  hills(d, 720, 760, 90, 0.5, "#B9E7A8");
  hills(d, 720, 830, 70, 2.0, "#8FD68A");
  hills(d, 720, 900, 50, 4.0, "#6CC26F");
  w.picture("GameScene/Bg/bg1.png", d);
}

void particles(ArtWriter& w) {
  w.picture("Particle/guangdian1.png", softDot(32, "#FFF6C8"));
  // The lambda is called on the spot and hands its finished document to picture. The later ones
  // work the same way, which keeps each document and gradient name local to one image.
  w.picture("Particle/guangquan4.png", [] {
    SvgDoc d(64, 64);
    // The two clear stops leave the middle empty out to 0.62 of the radius, about 20 units. White
    // peaks at 0.78, about 25 units, and fades to nothing at the rim, which makes a soft ring.
    const std::string g = d.radial(
        0.5, 0.5, 0.5,
        {{0, "#FFFFFF", 0}, {0.62, "#FFFFFF", 0}, {0.78, "#FFFFFF", 1}, {1, "#FFFFFF", 0}});
    d.add(fmt("<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"%s\"/>", g.c_str()));
    return d;
  }());
  w.picture("Particle/xx2.png", [] {
    SvgDoc d(48, 48);
    const std::string g = d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.8}, {1, "#FFFFFF", 0}});
    d.add(fmt("<circle cx=\"24\" cy=\"24\" r=\"14\" fill=\"%s\"/>", g.c_str()));
    sparkle(d, 24, 24, 23, "#FFFFFF");
    return d;
  }());
  w.picture("Particle/bingqiu.png", [] {
    SvgDoc d(32, 32);
    d.add(polygon({{16, 1}, {27, 12}, {20, 31}, {6, 20}},
                  "fill=\"#E8FBFF\" stroke=\"#7FD3EE\" "
                  "stroke-width=\"2\""));
    d.add(polygon({{16, 3}, {22, 12}, {14, 18}}, "fill=\"#FFFFFF\""));
    return d;
  }());
  w.picture("Particle/shuijing.png", [] {
    SvgDoc d(32, 32);
    d.add(polygon({{16, 1}, {30, 16}, {16, 31}, {2, 16}},
                  "fill=\"#F2FCFF\" stroke=\"#9FDDF2\" "
                  "stroke-width=\"1.5\""));
    d.add(polygon({{16, 4}, {24, 16}, {16, 16}}, "fill=\"#FFFFFF\""));
    return d;
  }());
  w.picture("Particle/shine_wucai.png", [] {
    SvgDoc d(32, 32);
    const std::string g =
        d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF"}, {0.35, "#FFE9FB"}, {1, "#D6B8FF", 0}});
    d.add(fmt("<circle cx=\"16\" cy=\"16\" r=\"16\" fill=\"%s\"/>", g.c_str()));
    sparkle(d, 16, 16, 15, "#FFFFFF");
    return d;
  }());
  w.picture("Particle/suolian.png", [] {
    SvgDoc d(28, 20);
    // The same ellipse is stroked twice, dark at 5 and light at 2.6. The dark line shows for 1.2
    // units on both sides of the light one and becomes the link's outline.
    d.add(
        "<ellipse cx=\"14\" cy=\"10\" rx=\"10\" ry=\"6.5\" fill=\"none\" stroke=\"#2E343A\" "
        "stroke-width=\"5\"/><ellipse cx=\"14\" cy=\"10\" rx=\"10\" ry=\"6.5\" fill=\"none\" "
        "stroke=\"#C9D2DA\" stroke-width=\"2.6\"/>");
    return d;
  }());
  w.picture("Particle/shine_jinshu.png", [] {
    SvgDoc d(32, 32);
    sparkle(d, 16, 16, 15, "#FFFFFF");
    d.add("<circle cx=\"16\" cy=\"16\" r=\"3\" fill=\"#FFFFFF\"/>");
    return d;
  }());
  w.picture("Particle/shine_pengzhuang.png", [] {
    SvgDoc d(48, 48);
    const std::string g =
        d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF"}, {0.3, "#FFF3B0", 0.8}, {1, "#FFD23F", 0}});
    d.add(fmt("<circle cx=\"24\" cy=\"24\" r=\"24\" fill=\"%s\"/>", g.c_str()));
    // Eight rays, 45 degrees apart, run from 8 to 21 units off the centre. For i = 2 the line goes
    // from 24, 32 to 24, 45. The round caps add 1.5 units, which still fits the half size of 24.
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 4;
      d.add(
          fmt("<path d=\"M%.1f %.1f L%.1f %.1f\" stroke=\"#FFFFFF\" stroke-width=\"3\" "
              "stroke-linecap=\"round\"/>",
              24 + 8 * std::cos(a), 24 + 8 * std::sin(a), 24 + 21 * std::cos(a),
              24 + 21 * std::sin(a)));
    }
    return d;
  }());
  w.picture("Particle/shine_baoxing3.png", [] {
    SvgDoc d(64, 64);
    const std::string g =
        d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF"}, {0.3, "#FFF3B0", 0.7}, {1, "#FFD23F", 0}});
    d.add(fmt("<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"%s\"/>", g.c_str()));
    // starPoints returns bare coordinates without a tag, so the polygon element is written here.
    d.add(fmt("<polygon points=\"%s\" fill=\"#FFFFFF\"/>", starPoints(32, 33, 22, 9, 5).c_str()));
    return d;
  }());
  w.picture("Particle/siwangyan.png", [] {
    SvgDoc d(64, 64);
    const std::string g =
        d.radial(0.5, 0.55, 0.5, {{0, "#E9D2FF"}, {0.35, "#A05CE6", 0.8}, {1, "#3A1A66", 0}});
    d.add(fmt("<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"%s\"/>", g.c_str()));
    return d;
  }());
  w.picture("Particle/tong_light.png", [] {
    SvgDoc d(64, 128);
    // The axis runs from y 1 to y 0, so the first stop is at the bottom: the beam is brightest at
    // its wide foot and clear at the narrow top.
    const std::string g =
        d.linear(0, 1, 0, 0, {{0, "#FFFFFF", 0.9}, {0.5, "#FFF3B0", 0.5}, {1, "#FFF3B0", 0}});
    d.add(fmt("<path d=\"M8 128 L56 128 L44 0 L20 0 Z\" fill=\"%s\"/>", g.c_str()));
    return d;
  }());
  w.picture("Particle/yunqiu.png", [] {
    SvgDoc d(48, 40);
    cloudShape(d, 10, 24, 0.55, 0.95);
    return d;
  }());
  // Counts from 1 because the number serves both as the colour for bubbleTone and as the suffix of
  // the file names.
  for (int c = 1; c <= 4; ++c) {
    const Tone& t = bubbleTone(c);
    w.picture(fmt("Particle/jinengjihuo_%d.png", c), softDot(64, t.base, 0.2));
    // Holding t by reference is enough, since it names an entry in the static palette table and
    // the lambda runs before the loop moves on.
    w.picture(fmt("Particle/fst_jineng_light_%d.png", c), [&t] {
      SvgDoc d(64, 64);
      const std::string g =
          d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF"}, {0.25, t.light}, {1, t.base, 0}});
      d.add(fmt("<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"%s\"/>", g.c_str()));
      sparkle(d, 32, 32, 28, "#FFFFFF", 0.9);
      return d;
    }());
  }
}

void mask(ArtWriter& w) {
  SvgDoc d(180, 180);
  // Radius 88 in a half size of 90 leaves a clear margin of 2 units, so the round edge isn't cut
  // flat at the sides.
  d.add("<circle cx=\"90\" cy=\"90\" r=\"88\" fill=\"#FFFFFF\"/>");
  w.picture("GameScene/Masks/180x180.png", d);
}

// The game's emblem without words: a cluster of the four bubbles, a kitten peeking over them
// and a ribbon on which the title label sits.
void logo(SvgDoc& d, double s) {
  // The emblem is laid out on a 600 by 380 canvas, and X scales vertical positions, radii and line
  // widths as well as x values. A number that bypasses it would be wrong at any scale but 1.
  const auto X = [s](double v) { return v * s; };
  const std::string glow = d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.8}, {1, "#FFFFFF", 0}});
  d.add(fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\" fill=\"%s\"/>", X(300),
            X(180), X(300), X(180), glow.c_str()));
  // Painted from back to front: paws, head, bubbles, then the ribbon, with later shapes covering
  // earlier ones where they meet.
  kittenPaw(d, X(214), X(132), X(40), -20);
  kittenPaw(d, X(386), X(132), X(40), 20);
  kittenHead(d, X(300), X(118), X(170), Mood::Happy);
  // The outer pair goes first so that the inner pair lies over it. At scale 1 the centres of red
  // and yellow are about 90 apart while their radii add up to 114, so they do overlap.
  colourBubble(d, 1, X(130), X(170), X(62));
  colourBubble(d, 4, X(470), X(170), X(62));
  colourBubble(d, 2, X(215), X(200), X(52));
  colourBubble(d, 3, X(385), X(200), X(52));
  // Ribbon for the title.
  const Tone& t = tone::pink;
  const double y = X(222), h = X(110), x0 = X(40), x1 = X(560);
  // Draws the two notched tails, with side mirroring the x offsets. At scale 1 the left tail runs
  // from x 70 out to 4 with its notch at 28, and the right one from 530 out to 596 with its notch
  // at 572. They come before the body so that their inner 30 units are tucked behind it.
  for (int side = -1; side <= 1; side += 2) {
    const double ex = side < 0 ? x0 : x1;
    d.add(polygon({{ex - side * X(30), y + h * 0.3},
                   {ex + side * X(36), y + h * 0.3},
                   {ex + side * X(12), y + h * 0.7},
                   {ex + side * X(36), y + h * 1.1},
                   {ex - side * X(30), y + h * 1.1}},
                  fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%.1f\" stroke-linejoin=\"round\"",
                      t.dark.c_str(), t.line.c_str(), X(4))));
  }
  const std::string body = d.linear(0, 0, 0, 1, {{0, t.light}, {0.45, t.base}, {1, t.dark}});
  // Both long edges bow upwards. A quadratic curve passes halfway between its ends and its control
  // point, so at scale 1 the top edge rises from 222 to 207 in the middle and the bottom edge from
  // 321 to 304.5.
  d.add(
      fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z\" "
          "fill=\"%s\" stroke=\"%s\" stroke-width=\"%.1f\" stroke-linejoin=\"round\"/>",
          x0, y, X(300), y - X(30), x1, y, x1, y + h * 0.9, X(300), y + h * 0.6, x0, y + h * 0.9,
          body.c_str(), t.line.c_str(), X(5)));
  d.add(
      fmt("<path d=\"M%.1f %.1f Q%.1f %.1f %.1f %.1f\" fill=\"none\" stroke=\"#FFFFFF\" "
          "stroke-opacity=\"0.5\" stroke-width=\"%.1f\" stroke-linecap=\"round\"/>",
          x0 + X(24), y + X(16), X(300), y - X(8), x1 - X(24), y + X(16), X(9)));
  // An angle of -90 would point a tip straight up, so -100 and -80 lean the two stars 10 degrees
  // outwards, to the left and to the right.
  roundStar(d, X(70), X(60), X(30), tone::gold, X(2.5), -100);
  roundStar(d, X(530), X(60), X(26), tone::gold, X(2.5), -80);
  sparkle(d, X(40), X(150), X(14), "#FFFFFF");
  sparkle(d, X(565), X(140), X(12), "#FFFFFF");
}

SvgDoc screenBackground(const std::string& top, const std::string& bottom, int seed) {
  SvgDoc d(720, 1280);
  const std::string sky = d.linear(0, 0, 0, 1, {{0, top}, {1, bottom}});
  d.add(fmt("<rect width=\"720\" height=\"1280\" fill=\"%s\"/>", sky.c_str()));
  const std::string rays = d.radial(0.5, 0.4, 0.6, {{0, "#FFFFFF", 0.5}, {1, "#FFFFFF", 0}});
  d.add(fmt("<rect width=\"720\" height=\"1280\" fill=\"%s\"/>", rays.c_str()));
  std::string p;
  // Sixteen wedges, one each 22.5 degrees and each 11.25 degrees wide, so rays and gaps are equal.
  // Their length of 1400 is well past the farthest corner, about 841 units from 360, 520, so the
  // outer ends never show.
  for (int i = 0; i < 16; ++i) {
    const double a0 = (i - 0.25) * kPi / 8, a1 = (i + 0.25) * kPi / 8;
    p += fmt("M360 520 L%.1f %.1f L%.1f %.1f Z ", 360 + 1400 * std::cos(a0),
             520 + 1400 * std::sin(a0), 360 + 1400 * std::cos(a1), 520 + 1400 * std::sin(a1));
  }
  d.add(fmt("<path d=\"%s\" fill=\"#FFFFFF\" fill-opacity=\"0.08\"/>", p.c_str()));
  floaters(d, 22, seed, 0.4);
  // The fill text closes its own quote and opens a fill-opacity attribute, whose closing quote
  // comes from the format in hills. This gives see-through hills without another parameter, but it
  // breaks if hills changes how it quotes the fill.
  hills(d, 720, 1150, 80, seed * 0.7, "#FFFFFF\" fill-opacity=\"0.25");
  hills(d, 720, 1220, 60, seed * 1.3, "#FFFFFF\" fill-opacity=\"0.3");
  return d;
}

void screens(ArtWriter& w) {
  w.picture("LoadingScene/bg.png", screenBackground("#8A7BF5", "#FFB0D0", 1));
  w.picture("LoadingScene/switch_bg.png", screenBackground("#48A8F5", "#C4F0FF", 2));
  w.picture("MainScene/bg.png", screenBackground("#FF9FC8", "#FFE7A8", 3));
  {
    SvgDoc d(600, 380);
    logo(d, 1.0);
    w.picture("LoadingScene/logo.png", d);
    // The canvas has to grow with the logo's scale: 600 * 1.1 is 660 and 380 * 1.1 is 418.
    SvgDoc t(660, 418);
    logo(t, 1.1);
    w.picture("MainScene/logo.png", t);
  }
  {
    // The frame is 12 units larger than the fill in both directions, which leaves 6 on each side
    // when the two are centred. Both use a corner radius of half their height, 22 of 44 and 17 of
    // 34, for fully round ends.
    SvgDoc d(470, 48);
    d.add(roundRect(2, 2, 466, 44, 22,
                    "fill=\"#2C1F80\" fill-opacity=\"0.5\" stroke=\"#FFFFFF\" "
                    "stroke-width=\"3\""));
    w.picture("LoadingScene/bar_bg.png", d);
    SvgDoc f(458, 36);
    const std::string g = f.linear(0, 0, 1, 0, {{0, "#FF6FAE"}, {0.5, "#FFB648"}, {1, "#FFE45C"}});
    f.add(roundRect(1, 1, 456, 34, 17, fmt("fill=\"%s\"", g.c_str())));
    f.add(roundRect(12, 5, 434, 9, 4.5, "fill=\"#FFFFFF\" fill-opacity=\"0.55\""));
    w.picture("LoadingScene/bar_fill.png", f);
  }
  {  // The kitten that bounces on the switch screen.
    SvgDoc d(160, 160);
    // The colour mark is switched off because the kitten takes its place.
    colourBubble(d, 3, 80, 84, 74, false);
    d.add("<circle cx=\"80\" cy=\"88\" r=\"56\" fill=\"#FFFFFF\" fill-opacity=\"0.85\"/>");
    kittenHead(d, 80, 94, 104, Mood::Happy);
    // colourBubble has already drawn a gloss, but the white disc and the head were painted over
    // it. Drawing it again last puts the kitten behind the shine.
    gloss(d, 80, 84, 74, 0.8);
    w.picture("LoadingScene/kitten.png", d);
  }
}

}  // namespace

void drawPictures(ArtWriter& w) {
  // The four steps share nothing but the writer; each builds its own documents.
  levelBackground(w);
  particles(w);
  mask(w);
  screens(w);
}

}  // namespace artgen
