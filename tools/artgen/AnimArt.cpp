// Frames of the sixteen frame animations, each animation in an atlas of its own.
#include <cmath>
#include <functional>

#include "tools/artgen/Art.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Draws frames first..last of an animation: `draw(doc, i, t)` with t in [0, 1) over the loop.
void animation(ArtWriter& w, const std::string& folder, const char* nameForm, int count, int width,
               int height, const std::function<void(SvgDoc&, int, double)>& draw) {
  w.atlas(folder, folder + ".json");
  for (int i = 1; i <= count; ++i) {
    // Each frame gets a document of its own, so no shape or gradient carries over from the frame
    // before.
    SvgDoc d(width, height);
    // t stops one step short of 1: with 15 frames it runs from 0 to 14/15. The frame for t = 1
    // would repeat the first and make the loop stall. Drawings that play once use i instead, or
    // work out a t that does reach 1.
    draw(d, i, (i - 1) / static_cast<double>(count));
    w.frame(folder, fmt(nameForm, i), d);
  }
}

// Smoothstep, flat at both ends: 0.25 gives 0.156, 0.5 gives 0.5. The clamp matters, because
// callers pass values well past 1, such as i / 4.0 at frame 10, and count on the motion staying at
// its end.
double ease(double t) {
  return t < 0 ? 0 : t > 1 ? 1 : t * t * (3 - 2 * t);
}
// A cosine, so the value and the slope match at t = 0 and t = 1 and a pulse built on it loops
// without a jerk.
double wave(double t) {
  return 0.5 - 0.5 * std::cos(2 * kPi * t);
}  // 0 -> 1 -> 0 over t

// A skill bubble: its colour's ball with a gold ring and a glowing core.
void skillBase(SvgDoc& d, int colour, double glow) {
  const Tone& t = bubbleTone(colour);
  glossyBall(d, 30, 30, 29.5, t);
  // glow is meant to lie in 0..1: it lifts the centre's opacity from 0.6 to 0.95 and the middle
  // ring's from 0.5 to 0.8, while the core below grows from radius 18 to 21.
  const std::string core = d.radial(
      0.5, 0.5, 0.5,
      {{0, "#FFFFFF", 0.6 + 0.35 * glow}, {0.55, t.light, 0.5 + 0.3 * glow}, {1, t.light, 0}});
  d.add(fmt("<circle cx=\"30\" cy=\"31\" r=\"%.2f\" fill=\"%s\"/>", 18 + 3 * glow, core.c_str()));
  d.add(
      fmt("<circle cx=\"30\" cy=\"30\" r=\"25.5\" fill=\"none\" stroke=\"%s\" "
          "stroke-width=\"2.4\"/>",
          tone::gold.base.c_str()));
}

// Has to be the last call of a skill frame. SVG paints in document order, and the shine must lie
// over the mark and the sparks to make them look inside the ball.
void skillFinish(SvgDoc& d) {
  gloss(d, 30, 30, 29.5, 0.85);
}

// The four idle loops. Every motion here completes whole turns, or a part turn that matches the
// shape's symmetry, between t = 0 and t = 1; any other speed would show a jump at the loop.
void standby(ArtWriter& w) {
  animation(w, "Anim/Skills/FireSkillStandby", "huo_daiji_%02d.png", 15, 60, 60,
            [](SvgDoc& d, int, double t) {
              skillBase(d, 1, wave(t));
              // Two flickers a loop, each changing the size by up to 6 percent, about 32 to 36.
              // The flame also shifts up slightly as it grows.
              const double flick = std::sin(2 * kPi * t * 2) * 0.06;
              const double size = 34 * (1 + flick);
              colourMark(d, 1, 30 + std::sin(2 * kPi * t) * 1.2, 30 - flick * 10, size, "#FFE27A",
                         bubbleTone(1).line, 1.6);
              colourMark(d, 1, 30, 34, size * 0.5, "#FFFFFF", "#FFFFFF", 0.1);
              for (int k = 0; k < 3; ++k) {
                // Three sparks a third of the loop apart. fmod wraps each one, so t = 0.8 with k =
                // 1 gives 0.13. The opacity 1 - p nears 0 before the wrap, which hides the jump
                // from the top back to the bottom.
                const double p = std::fmod(t + k / 3.0, 1.0);
                sparkle(d, 18 + k * 12, 44 - p * 34, 2.5 * (1 - p) + 0.5, "#FFF3B0", 1 - p);
              }
              skillFinish(d);
            });
  animation(w, "Anim/Skills/FlashSkillStandby", "shandian_daiji_%02d.png", 16, 60, 60,
            [](SvgDoc& d, int i, double t) {
              // Frames 1, 5, 9 and 13 flash. The beat carries over the loop because 16 is a
              // multiple of 4; with 15 frames the last gap would be shorter.
              const bool flash = i % 4 == 1;
              skillBase(d, 2, flash ? 1.0 : wave(t) * 0.6);
              colourMark(d, 2, 30, 31, flash ? 38 : 34, flash ? "#FFFFFF" : "#FFF6B0",
                         bubbleTone(2).line, 1.6);
              // Small arcs run round the rim.
              for (int k = 0; k < 2; ++k) {
                // Two arcs on opposite sides of the rim make one full turn a loop.
                const double a = 2 * kPi * (t + k * 0.5);
                const double x = 30 + 24 * std::cos(a), y = 30 + 24 * std::sin(a);
                // The zigzag is 8 wide and 4 high, so starting at x - 4, y + 2 centres it on the
                // rim point.
                d.add(
                    fmt("<path d=\"M%.2f %.2f l3 -4 l2 4 l3 -4\" fill=\"none\" stroke=\"#FFFFFF\" "
                        "stroke-width=\"1.6\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
                        x - 4, y + 2));
              }
              skillFinish(d);
            });
  animation(w, "Anim/Skills/IceSkillStandby", "bing_daiji_%02d.png", 15, 60, 60,
            [](SvgDoc& d, int, double t) {
              skillBase(d, 3, wave(t));
              // The flake has six-fold symmetry: a turn of 60 degrees loops seamlessly.
              d.add(fmt("<g transform=\"rotate(%.2f 30 31)\">", 60 * t));
              colourMark(d, 3, 30, 31, 36, "#FFFFFF", bubbleTone(3).line, 1.6);
              // Closed before the sparks are drawn, so they and the gloss do not turn with the
              // flake.
              d.add("</g>");
              // The two sparks pulse against each other: this one grows from 2.5 to 4.5 while the
              // next shrinks from 3.5 to 1.5.
              sparkle(d, 16 + 4 * wave(t), 18, 2.5 + 2 * wave(t), "#FFFFFF");
              sparkle(d, 45, 44 - 3 * wave(t), 3.5 - 2 * wave(t), "#FFFFFF");
              skillFinish(d);
            });
  animation(w, "Anim/Skills/WindSkillStandby", "feng_daiji_%02d.png", 15, 60, 60,
            [](SvgDoc& d, int, double t) {
              skillBase(d, 4, wave(t));
              const Tone& g = bubbleTone(4);
              // Three swirl arms: a third of a turn loops.
              std::string arms;
              for (int k = 0; k < 3; ++k) {
                // At t = 1 arm k stands where arm k + 1 began. The three arms are alike, so the
                // last frame leads into the first.
                const double a = 2 * kPi * (k / 3.0) + 2 * kPi * t / 3.0;
                const double x0 = 30 + 4 * std::cos(a), y0 = 31 + 4 * std::sin(a);
                const double x1 = 30 + 17 * std::cos(a + 1.6), y1 = 31 + 17 * std::sin(a + 1.6);
                const double cx = 30 + 16 * std::cos(a + 0.5), cy = 31 + 16 * std::sin(a + 0.5);
                // Each M starts a new subpath, so one string holds all three arms. It is painted
                // twice, 7 wide in the line colour and then 4 wide in white, which leaves a rim of
                // 1.5 on each side.
                arms += fmt("M%.2f %.2f Q%.2f %.2f %.2f %.2f ", x0, y0, cx, cy, x1, y1);
              }
              d.add(
                  fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"7\" "
                      "stroke-linecap=\"round\"/><path d=\"%s\" fill=\"none\" stroke=\"#FFFFFF\" "
                      "stroke-width=\"4\" stroke-linecap=\"round\"/>",
                      arms.c_str(), g.line.c_str(), arms.c_str()));
              // The arms start 4 from the centre, so this disc of radius 4 covers the gap between
              // their inner ends.
              d.add("<circle cx=\"30\" cy=\"31\" r=\"4\" fill=\"#FFFFFF\"/>");
              skillFinish(d);
            });
}

// Plays once: the flame shoots up, stands, then lifts off and fades. It is timed by the frame
// number, not by t.
void fireUse(ArtWriter& w) {
  animation(
      w, "Anim/Skills/FireSkillUse", "huo_shifang_%02d.png", 10, 90, 130,
      [](SvgDoc& d, int i, double) {
        // 0.156 at frame 1 and full from frame 4 on. The height starts at about 54 of 120, so the
        // first frame already shows a flame.
        const double grow = ease(i / 4.0);
        // Full up to frame 6, then down to 1 - 4 / 4.5 = 0.11 at frame 10. The divisor is larger
        // than the frames left, so the opacity stays above 0.
        const double fade = i <= 6 ? 1.0 : 1.0 - (i - 6) / 4.5;
        const double h = 120 * (0.35 + 0.65 * grow);
        const double wd = 80 * (0.5 + 0.5 * grow);
        const double lift = i > 6 ? (i - 6) * 8 : 0;
        const std::string outer =
            d.linear(0, 1, 0, 0, {{0, "#FF3B1F"}, {0.5, "#FF8A1F"}, {1, "#FFD23F", 0.9}});
        const std::string inner = d.linear(0, 1, 0, 0, {{0, "#FFF3B0"}, {1, "#FFD23F", 0.4}});
        // The foot stands at 126 while the flame grows, because y is worked out from the bottom
        // up; only lift raises it, by 8 a frame from frame 7.
        const double x = 45 - wd / 2, y = 126 - h - lift;
        const std::string glow = d.radial(0.5, 0.5, 0.5, {{0, "#FFB347", 0.6}, {1, "#FFB347", 0}});
        d.add(
            fmt("<g opacity=\"%.2f\"><ellipse cx=\"45\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" "
                "fill=\"%s\"/>",
                fade, 126 - h * 0.35 - lift, wd * 0.6, h * 0.5, glow.c_str()));
        // The box sets only the width, so the extra vertical scale h / wd gives the flame its own
        // height: 120 / 80 = 1.5 when full grown.
        d.add(inBox(x, y, wd,
                    fmt("<g transform=\"scale(1 %.3f)\"><path d=\"%s\" fill=\"%s\" "
                        "stroke=\"#C0200C\" stroke-width=\"3\"/></g>",
                        h / wd, flamePath().c_str(), outer.c_str())));
        // Half the width and, by the same ratio, half the height. It must follow the outer flame,
        // or that would cover it.
        d.add(inBox(x + wd * 0.25, y + h * 0.4, wd * 0.5,
                    fmt("<g transform=\"scale(1 %.3f)\"><path d=\"%s\" fill=\"%s\"/></g>",
                        h / wd * 1.0, flamePath().c_str(), inner.c_str())));
        for (int k = 0; k < 4; ++k) {
          const double p = std::fmod(i / 10.0 + k * 0.25, 1.0);
          sparkle(d, 20 + k * 16, 110 - p * 100, 4 * (1 - p), "#FFE27A", 1 - p);
        }
        // Ends the group opened before the glow, so one opacity fades glow, flames and sparks
        // together.
        d.add("</g>");
      });
}

void windUse(ArtWriter& w) {
  animation(
      w, "Anim/Skills/WindSkillUse", "feng_shifang_%02d.png", 20, 240, 400,
      [](SvgDoc& d, int i, double t) {
        const double in = 0.3 + 0.7 * ease(i / 5.0);
        const double out = i <= 15 ? 1.0 : 1.0 - (i - 15) / 5.5;
        // The fade-in is complete at frame 5 and the fade-out starts after frame 15, so in any
        // frame at most one factor is below 1.
        const double op = in * out;
        const Tone& g = bubbleTone(4);
        const std::string body =
            d.linear(0, 0, 0, 1, {{0, "#F2FFEA", 0.92}, {0.6, g.light, 0.85}, {1, g.base, 0.85}});
        // The funnel: wide at the top, a thin tip at the bottom.
        d.add(
            fmt("<g opacity=\"%.2f\"><path d=\"M20 30 Q120 -10 220 30 Q170 180 132 392 "
                "L108 392 Q70 180 20 30 Z\" fill=\"%s\" stroke=\"#1B8C3C\" stroke-width=\"3\" "
                "stroke-linejoin=\"round\"/>",
                op, body.c_str()));
        for (int k = 0; k < 9; ++k) {
          // Stripes lie 42 apart and slide down by one spacing eight times over the animation, 0.4
          // of a spacing a frame. Each wrap puts a stripe at the height its upper neighbour was
          // heading from, so the flow seems endless.
          const double y = 30 + k * 42 + std::fmod(t * 8, 1.0) * 42;
          // The lowest stripe, starting at 366, can slide past the funnel's tip; at 0.6 of a
          // spacing it would be at 391.2, so it is left out.
          if (y > 390) continue;
          // Follows the funnel's taper: 112 at y = 30, about 28 at y = 366. The sway grows the
          // other way, so the thin end swings most.
          const double half = 100 * (1 - (y - 30) / 400.0) + 12;
          const double sway = std::sin(2 * kPi * (t * 2 + k * 0.15)) * 14 * (y / 400.0);
          d.add(
              fmt("<path d=\"M%.2f %.2f Q%.2f %.2f %.2f %.2f\" fill=\"none\" "
                  "stroke=\"#FFFFFF\" stroke-opacity=\"0.9\" stroke-width=\"%.2f\" "
                  "stroke-linecap=\"round\"/>",
                  120 - half + sway, y, 120 + sway, y + 16, 120 + half + sway, y - 4, 5 - k * 0.3));
        }
        for (int k = 0; k < 6; ++k) {  // Leaves carried by the wind.
          // Six leaves, a sixth of a turn apart, circle twice. The radius shrinks from about 86 to
          // 20 going down, and the height changes by only 10, which makes the circles look seen
          // from the side.
          const double a = 2 * kPi * (t * 2 + k / 6.0);
          const double y = 60 + k * 55;
          const double r = 100 * (1 - y / 420.0);
          colourMark(d, 4, 120 + r * std::cos(a), y + 10 * std::sin(a), 22, g.light, g.line, 1.4);
        }
        d.add("</g>");
      });
}

void iceUse(ArtWriter& w) {
  animation(w, "Anim/Skills/IceSkillUse", "bing_shifang_%02d.png", 10, 80, 120,
            [](SvgDoc& d, int i, double) {
              const double grow = ease(i / 4.0);
              const double fade = i <= 7 ? 1.0 : 1.0 - (i - 7) / 3.5;
              const std::string ice =
                  d.linear(0, 1, 0, 0, {{0, "#3BA6D6"}, {0.5, "#A8E6FF"}, {1, "#FFFFFF"}});
              d.add(fmt("<g opacity=\"%.2f\">", fade));
              // Each row gives a spike's middle x, full height and base width. The tall middle one
              // comes first, so the side spikes are painted in front of it.
              const double spikes[5][3] = {
                  {40, 110, 24}, {22, 80, 16}, {58, 84, 17}, {10, 56, 11}, {70, 60, 11}};
              for (const auto& s : spikes) {
                const double h = s[1] * grow;
                d.add(polygon({{s[0] - s[2] / 2, 116}, {s[0], 116 - h}, {s[0] + s[2] / 2, 116}},
                              fmt("fill=\"%s\" stroke=\"#1F6E9E\" stroke-width=\"2\" "
                                  "stroke-linejoin=\"round\"",
                                  ice.c_str())));
                // The highlight's tip lies 2 below the spike's and its base 4 above the ground. It
                // stands upright only while h is over 6; the shortest spike starts at 56 * 0.156 =
                // 8.75.
                d.add(polygon({{s[0] - s[2] / 6, 112}, {s[0], 118 - h}, {s[0] + s[2] / 10, 112}},
                              "fill=\"#FFFFFF\" fill-opacity=\"0.7\""));
              }
              // Sparks wait for frame 4, the first with the spikes at full height.
              if (i >= 4) {
                sparkle(d, 30, 30, 6, "#FFFFFF");
                sparkle(d, 56, 46, 4, "#FFFFFF");
              }
              if (i >= 8) {  // The column breaks into shards.
                // Five shards, each 14 further right and 6 lower than the one before, all rising
                // 10 a frame while the group fades.
                for (int k = 0; k < 5; ++k)
                  d.add(polygon({{12.0 + k * 14, 60.0 - (i - 8) * 10 + k * 6},
                                 {18.0 + k * 14, 52.0 - (i - 8) * 10 + k * 6},
                                 {20.0 + k * 14, 64.0 - (i - 8) * 10 + k * 6}},
                                "fill=\"#E8FBFF\" stroke=\"#3BA6D6\" stroke-width=\"1\""));
              }
              d.add("</g>");
            });
}

// Returns path data for a jagged line in five pieces. The four inner points are pushed sideways
// and the ends stay exact. The two ends must differ, since the length divides the offset; flashUse
// calls it with at least 21 between them.
std::string boltLine(double x0, double y0, double x1, double y1, int seed) {
  std::string p = fmt("M%.2f %.2f ", x0, y0);
  const int steps = 5;
  const double nx = -(y1 - y0), ny = x1 - x0;
  const double len = std::sqrt(nx * nx + ny * ny);
  for (int s = 1; s < steps; ++s) {
    const double f = s / static_cast<double>(steps);
    // The remainder 0..10 becomes an offset of -9..9 points: seed 1 with s = 1 gives 20 % 11 = 9,
    // so 4 / 5 * 9 = 7.2. No random source is used, so the same art comes out of each run. The
    // seed must not be negative, or the remainder could be too and exceed that range.
    const double jitter = ((seed * 7 + s * 13) % 11 - 5) / 5.0 * 9;
    p += fmt("L%.2f %.2f ", x0 + (x1 - x0) * f + nx / len * jitter,
             y0 + (y1 - y0) * f + ny / len * jitter);
  }
  p += fmt("L%.2f %.2f", x1, y1);
  return p;
}

void flashUse(ArtWriter& w) {
  animation(
      w, "Anim/Skills/FlashSkillUse", "flash_shifang_%02d.png", 11, 300, 300,
      [](SvgDoc& d, int i, double) {
        // From about 21 at frame 1 to 135 at frame 4. The bolts then end 15 short of the picture's
        // edge.
        const double reach = ease(i / 4.0) * 135;
        const double fade = i <= 8 ? 1.0 : 1.0 - (i - 8) / 3.5;
        const std::string glow = d.radial(
            0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.95}, {0.4, "#FFE45C", 0.6}, {1, "#FFE45C", 0}});
        d.add(fmt("<g opacity=\"%.2f\"><circle cx=\"150\" cy=\"150\" r=\"%.2f\" fill=\"%s\"/>",
                  fade, 30 + reach * 0.5, glow.c_str()));
        std::string bolts;
        for (int k = 0; k < 6; ++k) {
          const double a = (k * 60.0 + (i % 2) * 6) * kPi / 180;
          // Adding the frame number to the seed gives each bolt a new shape every frame; together
          // with the 6 degree swing on odd frames this makes the lightning crackle.
          bolts += boltLine(150, 150, 150 + reach * std::cos(a), 150 + reach * std::sin(a), k + i);
          bolts += " ";
        }
        d.add(
            fmt("<path d=\"%s\" fill=\"none\" stroke=\"#E88E00\" stroke-width=\"9\" "
                "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"
                "<path d=\"%s\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"4\" "
                "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
                bolts.c_str(), bolts.c_str()));
        colourMark(d, 2, 150, 150, 40 + (i % 2) * 6, "#FFFFFF", "#E88E00", 2.5);
        d.add("</g>");
      });
}

void phoenix(ArtWriter& w) {
  // One wingbeat a loop. Parts are painted from back to front: tail, wings, body, crest, head,
  // then beak and eye.
  animation(w, "Anim/Phoenix", "HYh_%02d.png", 23, 140, 140, [](SvgDoc& d, int, double t) {
    const double flap = std::sin(2 * kPi * t);  // -1 wings down, +1 wings up
    const Tone& f = tone::orange;
    const std::string wing =
        d.linear(0, 0, 1, 1, {{0, "#FFE27A"}, {0.5, "#FF9A2E"}, {1, "#E8400C"}});
    const std::string tail = d.linear(0, 0, 0, 1, {{0, "#FF9A2E"}, {1, "#E8400C", 0.2}});
    // Tail flames flow down behind the body.
    for (int k = -1; k <= 1; ++k) {
      // Neighbouring tail flames sway a fifth of a loop apart, so they ripple instead of moving as
      // one.
      const double sway = std::sin(2 * kPi * (t + k * 0.2)) * 6;
      d.add(
          fmt("<path d=\"M%.2f 80 Q%.2f 108 %.2f 136 Q%.2f 110 %.2f 84 Z\" fill=\"%s\" "
              "stroke=\"#B8240A\" stroke-width=\"1.5\"/>",
              66.0 + k * 4, 60 + k * 16 + sway, 70 + k * 22 + sway, 74 + k * 10 + sway,
              74.0 + k * 4, tail.c_str()));
    }
    for (int side = -1; side <= 1; side += 2) {
      // The tip moves between y = 14 with wings up and y = 98 with wings down. Every x is 70 plus
      // or minus a distance, so one path draws both wings as mirror images.
      const double tipY = 56 - flap * 42;
      const double tipX = 70.0 + side * 66;
      d.add(
          fmt("<path d=\"M70 62 Q%.2f %.2f %.2f %.2f Q%.2f %.2f %.2f %.2f Q%.2f %.2f %.2f %.2f "
              "Q%.2f 76 70 76 Z\" fill=\"%s\" stroke=\"#B8240A\" stroke-width=\"2\" "
              "stroke-linejoin=\"round\"/>",
              70.0 + side * 30, tipY - 10, tipX, tipY, tipX - side * 6, tipY + 14, tipX - side * 16,
              tipY + 12, tipX - side * 22, tipY + 24, tipX - side * 34, tipY + 20, 70.0 + side * 24,
              wing.c_str()));
      for (int q = 1; q <= 3; ++q)
        d.add(fmt(
            "<path d=\"M%.2f %.2f L%.2f %.2f\" stroke=\"#FFF3B0\" stroke-width=\"2\" "
            "stroke-linecap=\"round\" stroke-opacity=\"0.8\"/>",
            70.0 + side * (10 + q * 8), 66 - flap * q * 3, tipX - side * (q * 12), tipY + q * 5));
    }
    // Painted after the wings and tail to hide their roots, which meet inside this ball. The head
    // below covers the foot of the crest in the same way.
    glossyBall(d, 70, 70, 17, f, 2);
    // Head with a crest and a beak.
    d.add(
        "<path d=\"M64 40 Q60 26 66 22 Q68 32 72 30 Q74 20 80 22 Q76 32 78 40 Z\" "
        "fill=\"#FFD23F\" stroke=\"#B8240A\" stroke-width=\"1.5\"/>");
    glossyBall(d, 71, 47, 11, f, 2);
    d.add(
        "<path d=\"M79 46 L90 50 L79 53 Z\" fill=\"#FFD23F\" stroke=\"#7A2E00\" "
        "stroke-width=\"1.4\" stroke-linejoin=\"round\"/>"
        "<circle cx=\"74\" cy=\"45\" r=\"2.6\" fill=\"#3A1A0A\"/>"
        "<circle cx=\"74.8\" cy=\"44.2\" r=\"0.9\" fill=\"#FFFFFF\"/>");
  });
}

void winFlash(ArtWriter& w) {
  animation(w, "Anim/JSSD/JSSD", "jssd_%02d.png", 14, 720, 320, [](SvgDoc& d, int i, double) {
    const double grow = ease(i / 6.0);
    const double fade = i <= 9 ? 1.0 : 1.0 - (i - 9) / 5.5;
    const std::string glow =
        d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.95}, {0.35, "#FFF3B0", 0.75}, {1, "#FFD23F", 0}});
    d.add(fmt(
        "<g opacity=\"%.2f\"><ellipse cx=\"360\" cy=\"160\" rx=\"%.2f\" ry=\"%.2f\" fill=\"%s\"/>",
        fade, 60 + 300 * grow, 40 + 120 * grow, glow.c_str()));
    std::string rays;
    for (int k = 0; k < 18; ++k) {
      // Rays stand 20 degrees apart and turn 2 degrees a frame, so the burst spins slowly while it
      // grows.
      const double a = (k * 20.0 + i * 2) * kPi / 180;
      const double r = 80 + 280 * grow;
      // A thin triangle 0.04 radians to each side of its direction. The factor 0.45 flattens the
      // circle to suit the wide picture: 360 across, but 162 up and down at full size.
      rays += fmt("M360 160 L%.2f %.2f L%.2f %.2f Z ", 360 + r * std::cos(a - 0.04),
                  160 + r * 0.45 * std::sin(a - 0.04), 360 + r * std::cos(a + 0.04),
                  160 + r * 0.45 * std::sin(a + 0.04));
    }
    d.add(fmt("<path d=\"%s\" fill=\"#FFFFFF\" fill-opacity=\"0.55\"/>", rays.c_str()));
    for (int k = 0; k < 8; ++k) {
      // Unlike the rays, the sparkles keep their directions and only fly outwards, from the
      // centre's surroundings to 280 away.
      const double a = k * 45.0 * kPi / 180 + 0.3;
      const double r = 60 + 220 * grow;
      sparkle(d, 360 + r * std::cos(a), 160 + r * 0.45 * std::sin(a), 10 + 8 * grow, "#FFFFFF");
    }
    d.add("</g>");
  });
}

void bubbleRemove(ArtWriter& w) {
  animation(w, "Anim/BubbleRemove", "deaf_%02d.png", 13, 100, 100, [](SvgDoc& d, int i, double) {
    // Unlike the t handed in, which stops at 12/13, this one reaches 1 at frame 13. Everything
    // drawn there has opacity 0, so the animation ends on an empty picture.
    const double t = (i - 1) / 12.0;
    // A burst of light for the first three frames only, with radius 28, 34 and 40.
    if (i <= 3) {
      const std::string flash = d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 1}, {1, "#FFFFFF", 0}});
      d.add(
          fmt("<circle cx=\"50\" cy=\"50\" r=\"%.2f\" fill=\"%s\"/>", 22 + i * 6.0, flash.c_str()));
    }
    // The factor 1.4 brings the ring to its full 48 by frame 10, ahead of the dots. Its line has
    // thinned to 2.5 by then, so its edge at 49.25 still fits the picture's half width of 50.
    const double ring = 20 + 28 * ease(t * 1.4);
    const double op = 1 - t;
    d.add(
        fmt("<circle cx=\"50\" cy=\"50\" r=\"%.2f\" fill=\"none\" stroke=\"#FFFFFF\" "
            "stroke-opacity=\"%.2f\" stroke-width=\"%.2f\"/>",
            ring, op, 6 * (1 - t) + 1));
    for (int k = 0; k < 8; ++k) {
      const double a = k * 45.0 * kPi / 180 + 0.2;
      const double r = 18 + 30 * ease(t);
      const double size = 5 * (1 - t) + 1;
      d.add(
          fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"#FFFFFF\" fill-opacity=\"%.2f\"/>",
              50 + r * std::cos(a), 50 + r * std::sin(a), size, op));
      // Every second direction also gets a spark, 8 further out and turned by 0.4 radians so that
      // it does not lie on its dot.
      if (k % 2 == 0)
        sparkle(d, 50 + (r + 8) * std::cos(a + 0.4), 50 + (r + 8) * std::sin(a + 0.4), size * 1.6,
                "#FFF3B0", op);
    }
  });
}

void bottles(ArtWriter& w) {
  // Names and file forms are in the order of the colour numbers 1..4, read with c - 1. A change of
  // order in one list would pair a bottle with another colour's tone.
  const char* names[4] = {"Red", "Yellow", "Blue", "Green"};
  const char* forms[4] = {"red_skill_full_%02d.png", "yellow_skill_full_%02d.png",
                          "blue_skill_full_%02d.png", "green_skill_full_%02d.png"};
  for (int c = 1; c <= 4; ++c) {
    const Tone& tn = bubbleTone(c);
    animation(
        w, fmt("Anim/Bottle/%sBottleFull", names[c - 1]), forms[c - 1], 14, 130, 150,
        [&tn, c](SvgDoc& d, int i, double) {
          const double t = (i - 1) / 13.0;
          const double op = i <= 10 ? 1.0 : 1.0 - (i - 10) / 4.5;
          const std::string glow = d.radial(
              0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.9}, {0.4, tn.light, 0.6}, {1, tn.light, 0}});
          d.add(fmt("<g opacity=\"%.2f\"><circle cx=\"65\" cy=\"95\" r=\"%.2f\" fill=\"%s\"/>", op,
                    20 + 40 * ease(t * 1.5), glow.c_str()));
          d.add(
              fmt("<circle cx=\"65\" cy=\"95\" r=\"%.2f\" fill=\"none\" stroke=\"%s\" "
                  "stroke-width=\"%.2f\"/>",
                  24 + 36 * ease(t), tn.base.c_str(), 5 * (1 - t) + 1));
          for (int k = 0; k < 7; ++k) {  // Bubbles rising out of the bottle.
            // Seven bubbles start a seventh apart and make 1.3 climbs. That is no whole number, so
            // the end does not meet the start; the fade after frame 10 covers this in a single
            // play.
            const double p = std::fmod(t * 1.3 + k / 7.0, 1.0);
            const double x = 65 + std::sin(k * 2.1 + t * 6) * 30;
            const double y = 110 - p * 100;
            d.add(
                fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"%s\" "
                    "fill-opacity=\"%.2f\" stroke=\"#FFFFFF\" stroke-width=\"1.2\"/>",
                    x, y, 4 + 3 * (1 - p), tn.light.c_str(), 1 - p * 0.7));
          }
          // The mark rises from 40 to 30 and swells from 26 to 36 and back, so it is largest
          // halfway through.
          colourMark(d, c, 65, 40 - 10 * ease(t), 26 + 10 * wave(t), "#FFFFFF", tn.line, 1.6);
          d.add("</g>");
        });
  }
}

void bucketGlow(ArtWriter& w) {
  animation(w, "Anim/Bucket/Bucket", "bucket_%02d.png", 12, 160, 140, [](SvgDoc& d, int i, double) {
    // Reaches 1 at frame 12, where wave is 0 again as at frame 1. The sparkles have also made one
    // whole climb by then, so the last frame matches the first.
    const double t = (i - 1) / 11.0;
    const double op = wave(t);
    // The pulse goes into the gradient's opacity and not into a group, so the sparkles keep their
    // own fade while the beam dims.
    const std::string beam = d.linear(0, 1, 0, 0, {{0, "#FFF3B0", 0.9 * op}, {1, "#FFF3B0", 0}});
    d.add(fmt("<path d=\"M30 140 L130 140 L110 10 L50 10 Z\" fill=\"%s\"/>", beam.c_str()));
    for (int k = 0; k < 5; ++k) {
      const double p = std::fmod(t + k / 5.0, 1.0);
      sparkle(d, 40 + k * 20, 130 - p * 110, 6 * (1 - p) + 1, "#FFFFFF", 1 - p);
    }
  });
}

}  // namespace

// Each call fills atlases of its own; standby and bottles write four each, the others one. A new
// animation has to be called from here to be drawn.
void drawAnimations(ArtWriter& w) {
  standby(w);
  fireUse(w);
  windUse(w);
  iceUse(w);
  flashUse(w);
  bucketGlow(w);
  winFlash(w);
  bubbleRemove(w);
  bottles(w);
  phoenix(w);
}

}  // namespace artgen
