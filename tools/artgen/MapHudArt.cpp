// The world map's HUD pieces: the top bar and its counters, the sale, invite and prize-wheel
// buttons. Frames of the shared atlas.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

void drawMapHud(ArtWriter& w) {
  {  // The top bar: a violet band with a soft lower edge.
    SvgDoc d(720, 124);
    const std::string g =
        d.linear(0, 0, 0, 1, {{0, tone::violet.base, 0.95}, {1, tone::violet.dark, 0.9}});
    d.add(
        fmt("<path d=\"M0 0 H720 V96 Q360 128 0 96 Z\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"4\"/>",
            g.c_str(), tone::violet.line.c_str()));
    d.add(
        "<path d=\"M10 14 H710\" stroke=\"#FFFFFF\" stroke-opacity=\"0.35\" stroke-width=\"6\" "
        "stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "map_top_bar.png", d);
  }
  {  // A counter pill for diamonds and lives: the number sits on it.
    SvgDoc d(230, 66);
    d.add(roundRect(3, 5, 224, 56, 28, "fill=\"#2C1F80\" fill-opacity=\"0.55\""));
    d.add(roundRect(3, 3, 224, 56, 28, "fill=\"#FFF1CF\" stroke=\"#5A49D6\" stroke-width=\"4\""));
    d.add(roundRect(22, 9, 186, 14, 7, "fill=\"#FFFFFF\" fill-opacity=\"0.6\""));
    w.frame(kGameAtlas, "map_counter.png", d);
  }
  {  // The sale: an orange gift with a gold ribbon; the time label goes below it.
    SvgDoc d(124, 124);
    softShadow(d, 62, 114, 42, 8, 0.3);
    glossyBall(d, 62, 58, 54, tone::orange, 4);
    d.add(roundRect(30, 46, 64, 48, 8,
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", tone::pink.base.c_str(),
                        tone::pink.line.c_str())));
    d.add(roundRect(26, 36, 72, 16, 5,
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", tone::pink.light.c_str(),
                        tone::pink.line.c_str())));
    d.add(roundRect(55, 36, 14, 58, 3,
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"2\"", tone::gold.base.c_str(),
                        tone::gold.line.c_str())));
    d.add(
        fmt("<path d=\"M62 36 C48 16 34 26 46 36 M62 36 C76 16 90 26 78 36\" fill=\"none\" "
            "stroke=\"%s\" stroke-width=\"6\" stroke-linecap=\"round\"/>",
            tone::gold.dark.c_str()));
    sparkle(d, 100, 22, 9, "#FFFFFF");
    w.frame(kGameAtlas, "map_btn_sale.png", d);
  }
  {  // Invite friends: a blue round button; the friends icon lies on it.
    SvgDoc d(104, 104);
    softShadow(d, 52, 96, 36, 7, 0.3);
    glossyBall(d, 52, 48, 46, tone::ocean, 4);
    for (int k = -1; k <= 1; k += 2) {
      d.add(
          fmt("<circle cx=\"%d\" cy=\"38\" r=\"11\" fill=\"#FFFFFF\" stroke=\"%s\" "
              "stroke-width=\"2.5\"/>",
              52 + k * 14, tone::ocean.line.c_str()));
      d.add(
          fmt("<path d=\"M%d 70 a15 15 0 0 1 30 0 Z\" fill=\"#FFFFFF\" stroke=\"%s\" "
              "stroke-width=\"2.5\"/>",
              37 + k * 14, tone::ocean.line.c_str()));
    }
    d.add(
        fmt("<circle cx=\"80\" cy=\"22\" r=\"13\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2.5\"/>",
            tone::leaf.base.c_str(), tone::leaf.line.c_str()));
    d.add(
        "<path d=\"M80 15 V29 M73 22 H87\" stroke=\"#FFFFFF\" stroke-width=\"4\" "
        "stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "map_btn_invite.png", d);
  }
  {  // The prize wheel: coloured sectors, a gold rim, a pointer on top.
    SvgDoc d(132, 140);
    softShadow(d, 66, 130, 44, 8, 0.3);
    const char* sectors[8] = {"#F0433F", "#FFCB2E", "#2F8DF2", "#43CF62",
                              "#FF6FAE", "#FFCB2E", "#8A7BF5", "#43CF62"};
    for (int i = 0; i < 8; ++i) {
      const double a0 = i * 0.7854 - 1.5708, a1 = a0 + 0.7854;
      d.add(fmt("<path d=\"M66 74 L%.2f %.2f A52 52 0 0 1 %.2f %.2f Z\" fill=\"%s\"/>",
                66 + 52 * std::cos(a0), 74 + 52 * std::sin(a0), 66 + 52 * std::cos(a1),
                74 + 52 * std::sin(a1), sectors[i]));
    }
    d.add(
        fmt("<circle cx=\"66\" cy=\"74\" r=\"54\" fill=\"none\" stroke=\"%s\" stroke-width=\"8\"/>",
            tone::gold.base.c_str()));
    d.add(fmt(
        "<circle cx=\"66\" cy=\"74\" r=\"58\" fill=\"none\" stroke=\"%s\" stroke-width=\"2.5\"/>",
        tone::gold.line.c_str()));
    for (int i = 0; i < 8; ++i) {
      const double a = i * 0.7854;
      d.add(fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"3\" fill=\"#FFFFFF\"/>", 66 + 54 * std::cos(a),
                74 + 54 * std::sin(a)));
    }
    glossyBall(d, 66, 74, 14, tone::gold, 2.5);
    d.add(polygon({{54, 6}, {78, 6}, {66, 30}},
                  fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\" stroke-linejoin=\"round\"",
                      tone::pink.base.c_str(), tone::pink.line.c_str())));
    gloss(d, 66, 74, 54, 0.6);
    w.frame(kGameAtlas, "map_btn_wheel.png", d);
  }
}

}  // namespace artgen
