// Pictures of the world map's dialogs: the prize wheel, the sale and promotion panels, the
// episode lock and unlock art, and the small prompts' pictures. Pictures by path under
// WorldScene/Dialogs/, loaded only by the dialogs that show them. No words in any of them:
// every number and caption is a label over the art.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Kitten.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A point at `deg` degrees clockwise from the top, `r` from (cx, cy), in SVG space (y down).
std::pair<double, double> clockPoint(double cx, double cy, double r, double deg) {
  const double a = deg * kPi / 180.0;
  return {cx + r * std::sin(a), cy - r * std::cos(a)};
}

// The wheel: eight sectors clockwise from the top (sector 1 spans 0..45 degrees, so a turn
// by its stop angle of 337.5 brings its middle under the pointer), a gold rim with bulbs.
void wheel(ArtWriter& w) {
  const double c = 230, rOuter = 226, rFace = 198;
  SvgDoc d(460, 460);
  const std::string rim = d.radial(
      0.4, 0.35, 0.7, {{0, tone::gold.light}, {0.7, tone::gold.base}, {1, tone::gold.dark}});
  d.add(
      fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\" stroke=\"%s\" "
          "stroke-width=\"5\"/>",
          c, c, rOuter, rim.c_str(), tone::gold.line.c_str()));
  const Tone* tones[2] = {&tone::pink, &tone::ocean};
  for (int i = 0; i < 8; ++i) {
    const Tone& t = *tones[i % 2];
    const auto [x0, y0] = clockPoint(c, c, rFace, 45.0 * i);
    const auto [x1, y1] = clockPoint(c, c, rFace, 45.0 * (i + 1));
    const std::string fill =
        d.radial(0.5, 0.5, 0.5, {{0, t.light}, {0.55, t.base}, {1, t.dark}}, -1, -1);
    d.add(
        fmt("<path d=\"M%.1f %.1f L%.2f %.2f A%.1f %.1f 0 0 1 %.2f %.2f Z\" fill=\"%s\" "
            "stroke=\"#FFFDF6\" stroke-width=\"4\" stroke-linejoin=\"round\"/>",
            c, c, x0, y0, rFace, rFace, x1, y1, fill.c_str()));
    // A soft inner band keeps the labels readable.
    const auto [a0, b0] = clockPoint(c, c, 150, 45.0 * i + 4);
    const auto [a1, b1] = clockPoint(c, c, 150, 45.0 * (i + 1) - 4);
    d.add(
        fmt("<path d=\"M%.2f %.2f A150 150 0 0 1 %.2f %.2f\" fill=\"none\" stroke=\"#FFFFFF\" "
            "stroke-opacity=\"0.25\" stroke-width=\"40\"/>",
            a0, b0, a1, b1));
  }
  for (int i = 0; i < 16; ++i) {
    const auto [x, y] = clockPoint(c, c, 212, 22.5 * i);
    d.add(
        fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"7\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"2\"/>",
            x, y, i % 2 ? "#FFFDF0" : "#FFF08A", tone::gold.line.c_str()));
  }
  glossyBall(d, c, c, 44, tone::gold, 4);
  sparkle(d, c, c, 18, "#FFFFFF", 0.9);
  w.picture("WorldScene/Dialogs/wheel.png", d);

  SvgDoc p(84, 110);  // the pointer: a pin pointing down onto the wheel
  softShadow(p, 42, 104, 18, 5, 0.3);
  const std::string body = p.linear(0, 0, 1, 1, {{0, tone::orange.light}, {1, tone::orange.dark}});
  p.add(
      fmt("<path d=\"M42 104 L14 44 A30 30 0 1 1 70 44 Z\" fill=\"%s\" stroke=\"%s\" "
          "stroke-width=\"4\" stroke-linejoin=\"round\"/>",
          body.c_str(), tone::orange.line.c_str()));
  p.add(
      "<circle cx=\"42\" cy=\"34\" r=\"12\" fill=\"#FFF6E8\" stroke=\"#7A2E00\" "
      "stroke-width=\"3\"/>");
  w.picture("WorldScene/Dialogs/wheel_pointer.png", p);

  SvgDoc l(360, 360);  // the prize light: soft rays that turn behind the gift
  const std::string glow = l.radial(0.5, 0.5, 0.5, {{0, "#FFF8C0"}, {1, "#FFF8C0"}});
  for (int i = 0; i < 12; ++i) {
    const auto [x0, y0] = clockPoint(180, 180, 176, 30.0 * i - 7);
    const auto [x1, y1] = clockPoint(180, 180, 176, 30.0 * i + 7);
    l.add(fmt("<path d=\"M180 180 L%.1f %.1f L%.1f %.1f Z\" fill=\"%s\" fill-opacity=\"0.55\"/>",
              x0, y0, x1, y1, glow.c_str()));
  }
  const std::string core = l.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF"}, {1, "#FFF3A0"}});
  l.add(fmt("<circle cx=\"180\" cy=\"180\" r=\"70\" fill=\"%s\" fill-opacity=\"0.6\"/>",
            core.c_str()));
  w.picture("WorldScene/Dialogs/wheel_light.png", l);
}

// A pile of diamonds for the sale, and the burst that carries the discount label.
void sale(ArtWriter& w) {
  SvgDoc d(360, 220);
  softShadow(d, 180, 200, 150, 16, 0.3);
  gem(d, 30, 90, 110, tone::ocean);
  gem(d, 220, 90, 110, tone::ocean);
  gem(d, 100, 40, 160, tone::sky);
  sparkle(d, 80, 60, 16, "#FFFFFF");
  sparkle(d, 300, 80, 12, "#FFFFFF");
  sparkle(d, 250, 30, 10, "#FFFFFF");
  w.picture("WorldScene/Dialogs/sale_gems.png", d);

  SvgDoc b(180, 180);
  const std::string fill =
      b.radial(0.4, 0.35, 0.7, {{0, "#FFE08A"}, {0.6, "#FF6F5E"}, {1, "#C8283F"}});
  b.add(
      fmt("<polygon points=\"%s\" fill=\"%s\" stroke=\"#6E0A1E\" stroke-width=\"4\" "
          "stroke-linejoin=\"round\"/>",
          starPoints(90, 90, 86, 70, 16).c_str(), fill.c_str()));
  w.picture("WorldScene/Dialogs/sale_badge.png", b);

  SvgDoc h(320, 84);  // the ribbon of unlimited lives under the pack
  const std::string band = h.linear(0, 0, 0, 1, {{0, tone::pink.light}, {1, tone::pink.base}});
  h.add(roundRect(
      4, 8, 312, 68, 34,
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", band.c_str(), tone::pink.line.c_str())));
  glossyHeart(h, 14, 14, 56, bubbleTone(1));
  w.picture("WorldScene/Dialogs/sale_lives_band.png", h);
}

// The sister game: a round, leafy little wick-sprite rolling over green hills at dusk.
void promotion(ArtWriter& w) {
  SvgDoc d(440, 250);
  const std::string sky = d.linear(0, 0, 0, 1, {{0, "#7FC8FF"}, {0.7, "#FFD6A0"}, {1, "#FFB27A"}});
  d.add(roundRect(
      2, 2, 436, 246, 30,
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", sky.c_str(), tone::violet.line.c_str())));
  d.add("<circle cx=\"350\" cy=\"70\" r=\"34\" fill=\"#FFF4B8\" fill-opacity=\"0.9\"/>");
  const std::string hill = d.linear(0, 0, 0, 1, {{0, tone::leaf.base}, {1, tone::leaf.dark}});
  d.add(
      fmt("<path d=\"M4 190 Q110 120 220 180 T436 160 L436 218 Q436 246 408 246 L32 246 "
          "Q4 246 4 218 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"/>",
          hill.c_str(), tone::leaf.line.c_str()));
  // The hero: a round tumbleweed ball with a flame-tipped wick and friendly eyes.
  glossyBall(d, 200, 150, 54, tone::wood, 4);
  for (int i = 0; i < 6; ++i) {
    const auto [x0, y0] = clockPoint(200, 150, 20, 60.0 * i);
    const auto [x1, y1] = clockPoint(200, 150, 48, 60.0 * i + 40);
    d.add(
        fmt("<path d=\"M%.1f %.1f Q200 150 %.1f %.1f\" fill=\"none\" stroke=\"%s\" "
            "stroke-width=\"4\" stroke-linecap=\"round\" stroke-opacity=\"0.55\"/>",
            x0, y0, x1, y1, tone::wood.line.c_str()));
  }
  d.add(
      "<path d=\"M200 96 Q196 80 206 70\" fill=\"none\" stroke=\"#5A3313\" stroke-width=\"5\" "
      "stroke-linecap=\"round\"/>");
  d.add(inBox(192, 36, 36,
              fmt("<path d=\"%s\" fill=\"#FF9A2E\" stroke=\"#7A2E00\" "
                  "stroke-width=\"8\" stroke-linejoin=\"round\"/>",
                  flamePath().c_str())));
  d.add(
      "<ellipse cx=\"186\" cy=\"146\" rx=\"8\" ry=\"11\" fill=\"#FFFFFF\"/>"
      "<ellipse cx=\"214\" cy=\"146\" rx=\"8\" ry=\"11\" fill=\"#FFFFFF\"/>"
      "<circle cx=\"188\" cy=\"149\" r=\"5\" fill=\"#2A1F3A\"/>"
      "<circle cx=\"216\" cy=\"149\" r=\"5\" fill=\"#2A1F3A\"/>"
      "<path d=\"M188 168 Q200 178 212 168\" fill=\"none\" stroke=\"#5A3313\" "
      "stroke-width=\"4\" stroke-linecap=\"round\"/>");
  sparkle(d, 120, 80, 12, "#FFFFFF");
  sparkle(d, 300, 120, 9, "#FFFFFF");
  w.picture("WorldScene/Dialogs/promo_game.png", d);
}

// The lock of an episode: a padlock on a chained gate; and the same lock sprung open.
void locks(ArtWriter& w) {
  for (int open = 0; open <= 1; ++open) {
    SvgDoc d(320, 200);
    softShadow(d, 160, 188, 130, 10, 0.3);
    const std::string board = d.linear(0, 0, 0, 1, {{0, tone::wood.light}, {1, tone::wood.dark}});
    for (int i = 0; i < 5; ++i) {
      d.add(roundRect(22 + i * 56, 40, 50, 140, 12,
                      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", board.c_str(),
                          tone::wood.line.c_str())));
    }
    if (!open) {
      for (int k = 0; k < 2; ++k) {
        const double y = 86 + k * 50;
        d.add(
            fmt("<path d=\"M16 %.0f Q160 %.0f 304 %.0f\" fill=\"none\" stroke=\"%s\" "
                "stroke-width=\"12\" stroke-dasharray=\"18 6\" stroke-linecap=\"round\"/>",
                y, y + 18, y, tone::iron.dark.c_str()));
      }
      padlock(d, 110, 40, 100, tone::gold, tone::silver);
    } else {
      padlock(d, 110, 50, 100, tone::gold, tone::silver);
      // The shackle sprung up and to the side, with a burst of light.
      d.add(
          fmt("<path d=\"M150 60 Q150 18 190 16\" fill=\"none\" stroke=\"%s\" "
              "stroke-width=\"10\" stroke-linecap=\"round\"/>",
              tone::silver.line.c_str()));
      sparkle(d, 70, 50, 20, "#FFF6B0");
      sparkle(d, 256, 70, 16, "#FFF6B0");
      sparkle(d, 220, 24, 12, "#FFFFFF");
    }
    w.picture(open ? "WorldScene/Dialogs/episode_open.png" : "WorldScene/Dialogs/unlock_gate.png",
              d);
  }
  SvgDoc s(110, 110);  // a helping friend's picture slot
  s.add(
      "<circle cx=\"55\" cy=\"55\" r=\"50\" fill=\"#EDE8FF\" stroke=\"#5A49D6\" "
      "stroke-width=\"5\"/>");
  s.add(
      "<circle cx=\"55\" cy=\"44\" r=\"16\" fill=\"#C9C0F5\"/>"
      "<path d=\"M25 88 Q55 56 85 88\" fill=\"#C9C0F5\"/>");
  w.picture("WorldScene/Dialogs/friend_slot.png", s);
}

// The prompts' pictures: stars for the rating, a sleepy kitten for quitting, a trophy.
void prompts(ArtWriter& w) {
  SvgDoc r(380, 120);
  for (int i = 0; i < 5; ++i) {
    const double size = i == 2 ? 50 : 40;
    roundStar(r, 48 + i * 71, i == 2 ? 56 : 66, size, tone::gold, 3);
  }
  w.picture("WorldScene/Dialogs/rate_stars.png", r);

  SvgDoc q(220, 190);
  kittenHead(q, 110, 100, 200, Mood::Sad);
  w.picture("WorldScene/Dialogs/quit_kitten.png", q);

  SvgDoc t(240, 240);
  softShadow(t, 120, 226, 70, 10, 0.3);
  const std::string cup =
      t.linear(0, 0, 1, 0, {{0, tone::gold.light}, {0.5, tone::gold.base}, {1, tone::gold.dark}});
  t.add(
      fmt("<path d=\"M60 30 L180 30 Q182 118 120 140 Q58 118 60 30 Z\" fill=\"%s\" "
          "stroke=\"%s\" stroke-width=\"5\" stroke-linejoin=\"round\"/>",
          cup.c_str(), tone::gold.line.c_str()));
  t.add(
      fmt("<path d=\"M62 46 Q20 46 28 82 Q36 106 72 104 M178 46 Q220 46 212 82 Q204 106 168 "
          "104\" fill=\"none\" stroke=\"%s\" stroke-width=\"9\" stroke-linecap=\"round\"/>",
          tone::gold.dark.c_str()));
  t.add(
      fmt("<rect x=\"106\" y=\"138\" width=\"28\" height=\"44\" fill=\"%s\" stroke=\"%s\" "
          "stroke-width=\"4\"/>",
          tone::gold.base.c_str(), tone::gold.line.c_str()));
  t.add(roundRect(70, 180, 100, 36, 10,
                  fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", tone::wood.base.c_str(),
                      tone::wood.line.c_str())));
  roundStar(t, 120, 78, 30, {"#FFFFFF", "#FFF8DC", "#F0D49A", "#7A4300"}, 2.5);
  sparkle(t, 60, 28, 12, "#FFFFFF");
  sparkle(t, 192, 60, 10, "#FFFFFF");
  w.picture("WorldScene/Dialogs/trophy.png", t);

  SvgDoc b(120, 120);  // the hard-level badge of the entry dialog: a purple flame seal
  b.add(
      fmt("<polygon points=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"4\" "
          "stroke-linejoin=\"round\"/>",
          starPoints(60, 60, 56, 46, 12).c_str(), tone::purple.base.c_str(),
          tone::purple.line.c_str()));
  b.add(inBox(30, 26, 60,
              fmt("<path d=\"%s\" fill=\"#FFD0E6\" stroke=\"#341463\" "
                  "stroke-width=\"7\" stroke-linejoin=\"round\"/>",
                  flamePath().c_str())));
  w.picture("WorldScene/Dialogs/hard_badge.png", b);
}

}  // namespace

void drawMapDialogArt(ArtWriter& w) {
  wheel(w);
  sale(w);
  promotion(w);
  locks(w);
  prompts(w);
}

}  // namespace artgen
