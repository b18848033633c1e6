// World-map pieces of the shared atlas: level buttons, their marks, the avatar pin and locks.
#include "tools/artgen/Art.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

// The hard variant keeps the canvas and centre but adds a spiky plate behind the ball and shrinks
// the ball from 44 to 40, so more of the spikes shows round it.
void levelButton(ArtWriter& w, const char* name, const Tone& t, bool hard) {
  SvgDoc d(100, 100);
  softShadow(d, 50, 88, 38, 8, 0.35);
  if (hard)
    d.add(
        fmt("<polygon points=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3\" "
            "stroke-linejoin=\"round\"/>",
            starPoints(50, 48, 49, 40, 12).c_str(), t.dark.c_str(), t.line.c_str()));
  glossyBall(d, 50, 48, hard ? 40 : 44, t, 3.5);
  // The ring stays 7 units inside the ball's edge in either case: 44 - 37 and 40 - 33.
  d.add(
      fmt("<circle cx=\"50\" cy=\"48\" r=\"%.1f\" fill=\"none\" stroke=\"#FFFFFF\" "
          "stroke-opacity=\"0.7\" stroke-width=\"3\"/>",
          hard ? 33.0 : 37.0));
  w.frame(kGameAtlas, name, d);
}

}  // namespace

void drawMapPieces(ArtWriter& w) {
  // The two grey buttons share a tone, so the hard flag alone tells them apart.
  levelButton(w, "dtgk_ludian_guoguan.png", tone::pink, false);
  levelButton(w, "dtgk_ludian_weikaiqi.png", tone::grey, false);
  levelButton(w, "dtgk_ludian_hard.png", tone::purple, true);
  levelButton(w, "dtgk_ludian_hard2.png", tone::grey, true);
  {
    SvgDoc d(36, 32);
    paw(d, 2, 0, 32, "#FFFFFF", "#7A1746", 2);
    w.frame(kGameAtlas, "dtgk_jiaoyin.png", d);
  }
  {
    SvgDoc d(36, 36);
    roundStar(d, 18, 19, 16, {"#FFFFFF", "#FFFFFF", "#F1E6FF", "#6430A8"}, 1.4);
    w.frame(kGameAtlas, "dtgk_xingxing.png", d);
  }
  {
    SvgDoc d(34, 34);
    roundStar(d, 17, 18, 15.5, tone::gold, 1.4);
    w.frame(kGameAtlas, "dtgk_xing_zhong.png", d);
  }
  {  // The avatar's pin: a round picture slot on a pointed stand.
    SvgDoc d(112, 136);
    softShadow(d, 56, 128, 22, 6, 0.35);
    const std::string pin = d.linear(0, 0, 0, 1, {{0, tone::pink.light}, {1, tone::pink.dark}});
    // The arc's flags choose the long way round, over the top from left to right. Radius 50 on a
    // chord 52 wide puts the arc's centre about 43 units above y = 92, which gives the pin its
    // round head.
    d.add(
        fmt("<path d=\"M56 128 L30 92 A50 50 0 1 1 82 92 Z\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"4\" stroke-linejoin=\"round\"/>",
            pin.c_str(), tone::pink.line.c_str()));
    d.add(
        "<circle cx=\"56\" cy=\"54\" r=\"40\" fill=\"#FFFDF6\" stroke=\"#7A1746\" "
        "stroke-width=\"3\"/>");
    w.frame(kGameAtlas, "map_avatar_frame.png", d);
  }
  {  // Episode lock: a padlock on a round plate.
    SvgDoc d(124, 124);
    glossyBall(d, 62, 62, 58, tone::violet, 4);
    // Starting at x = 30 with a size of 64 centres the padlock on the plate: 30 + 32 = 62.
    padlock(d, 30, 24, 64, tone::gold, tone::silver);
    w.frame(kGameAtlas, "map_lock.png", d);
  }
}

}  // namespace artgen
