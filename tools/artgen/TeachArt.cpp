// Pictures of the tutorials: a small board scene that shows the bubble kind or booster a level
// teaches, with the aim from the launcher to it.
#include <cmath>
#include <vector>

#include "tools/artgen/Art.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

struct Lesson {
  const char* file;                   // under Teach/
  std::vector<const char*> featured;  // frames at the aimed cell, drawn one over the other
  const char* launcher;               // the ready bubble
  bool guide;                         // the long guide line instead of plain dots
  const char* extra;                  // a frame shown at the lower left, or nullptr
};

void lesson(ArtWriter& w, const Lesson& l) {
  SvgDoc d(460, 300);
  const std::string sky = d.linear(0, 0, 0, 1, {{0, "#BDE6FF"}, {1, "#FFF1F7"}});
  d.add(roundRect(2, 2, 456, 296, 26,
                  fmt("fill=\"%s\" stroke=\"#5A49D6\" stroke-width=\"4\"", sky.c_str())));
  int n = 0;
  const auto put = [&](const std::string& frame, double cx, double cy, double size) {
    const SvgDoc& f = w.drawn(frame);
    const double s = size / std::max(f.width(), f.height());
    d.add(f.placed(fmt("t%d_", n++), cx - f.width() * s / 2, cy - f.height() * s / 2, s));
  };
  // Two rows of the honeycomb; the middle of the second row holds the lesson's piece.
  const int colours[11] = {1, 2, 3, 4, 1, 2, 4, 3, 1, 2, 3};
  for (int i = 0; i < 6; ++i) put(fmt("bubble_%d.png", colours[i]), 80 + i * 60, 46, 60);
  for (int i = 0; i < 5; ++i)
    if (i != 2) put(fmt("bubble_%d.png", colours[6 + i]), 110 + i * 60, 98, 60);
  const std::string glow =
      d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.95}, {0.6, "#FFF3B0", 0.7}, {1, "#FFF3B0", 0}});
  d.add(fmt("<circle cx=\"230\" cy=\"98\" r=\"56\" fill=\"%s\"/>", glow.c_str()));
  for (const char* f : l.featured) put(f, 230, 98, 76);
  // The aim: dots from the launcher up to the piece.
  for (int k = 1; k <= 4; ++k)
    put(l.guide ? "line_other_3.png" : "line_3.png", 230, 250 - k * 26, l.guide ? 22 : 15);
  put(l.launcher, 230, 258, 56);
  put("teach_hand.png", 300, 262, 70);
  if (l.extra) put(l.extra, 70, 232, 96);
  w.picture(fmt("Teach/%s.png", l.file), d);
}

}  // namespace

void drawTeachPictures(ArtWriter& w) {
  const Lesson lessons[] = {
      {"teach_aim", {"bubble_2.png"}, "bubble_2.png", false, nullptr},
      {"teach_chain", {"bubble_2.png", "suolian.png"}, "bubble_2.png", false, "soutou_shuang.png"},
      {"teach_charge", {"jinengqiu_1.png"}, "bubble_1.png", false, "skill_btn_1.png"},
      {"teach_cloud", {"bubble_cloud.png"}, "bubble_3.png", false, nullptr},
      {"teach_colorball", {"bubble_4.png"}, "caisezhadan60.png", false, "booster_colorball.png"},
      {"teach_crystal", {"shuijing.png"}, "bubble_1.png", false, nullptr},
      {"teach_death", {"bubble_dead.png"}, "bubble_4.png", false, nullptr},
      {"teach_dragonegg",
       {"bubble_3.png"},
       "fenghuangdan_xiao.png",
       false,
       "booster_dragonegg.png"},
      {"teach_group", {"wenhao_2.png"}, "bubble_2.png", false, "wenhao_2.png"},
      {"teach_guideline", {"bubble_3.png"}, "bubble_3.png", true, "booster_guideline.png"},
      {"teach_ice", {"bingqiu_3.png"}, "bubble_3.png", false, nullptr},
      {"teach_iron", {"tieqiu.png"}, "bubble_1.png", false, nullptr},
      {"teach_minus", {"jianhao_1.png"}, "bubble_1.png", false, nullptr},
      {"teach_plus", {"jiahao_4.png"}, "bubble_4.png", false, nullptr},
      {"teach_skillbubble", {"shandian_daiji_01.png"}, "bubble_2.png", false, "booster_flash.png"},
      {"teach_star",
       {"mubiao_xingxing.png", "bubble_1.png"},
       "bubble_1.png",
       false,
       "icon_star.png"},
      {"teach_thorn", {"ciqiu.png"}, "bubble_2.png", false, nullptr},
      {"teach_threeball", {"bubble_1.png"}, "bubble_1.png", false, "booster_threeball.png"},
      {"teach_vary", {"wenhao_1.png", "wenhao_fugai.png"}, "bubble_1.png", false, nullptr},
  };
  for (const Lesson& l : lessons) lesson(w, l);
}

}  // namespace artgen
