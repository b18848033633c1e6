// The map's side panel: its body, the three tabs with their icons, the rows of the inbox,
// the friends' list and the achievements, and the slot of a friend's picture. No words:
// every caption is a label over the art.
#include "tools/artgen/Art.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

// A tab that sticks out of the panel's left edge: rounded on the left, square on the right.
void tab(ArtWriter& w) {
  SvgDoc d(104, 124);
  const Tone& t = tone::pink;
  softShadow(d, 56, 118, 40, 5, 0.25);
  const std::string body = d.linear(0, 0, 0, 1, {{0, t.light}, {0.5, t.base}, {1, t.dark}});
  d.add(
      fmt("<path d=\"M104 4 L36 4 A32 32 0 0 0 4 36 L4 80 A32 32 0 0 0 36 112 L104 112 Z\" "
          "fill=\"%s\" stroke=\"%s\" stroke-width=\"4\" stroke-linejoin=\"round\"/>",
          body.c_str(), t.line.c_str()));
  d.add(
      "<path d=\"M30 14 L96 14\" stroke=\"#FFFFFF\" stroke-opacity=\"0.45\" stroke-width=\"6\" "
      "stroke-linecap=\"round\"/>");
  w.frame(kGameAtlas, "side_tab.png", d);
}

void tabIcons(ArtWriter& w) {
  {
    SvgDoc d(72, 72);  // messages: a letter
    glossyBall(d, 36, 36, 33, tone::ocean, 3);
    d.add(roundRect(15, 22, 42, 30, 5, "fill=\"#FFFFFF\" stroke=\"#1A4DB5\" stroke-width=\"2.5\""));
    d.add(
        "<path d=\"M16 24 L36 40 L56 24\" fill=\"none\" stroke=\"#1A4DB5\" stroke-width=\"3\" "
        "stroke-linejoin=\"round\" stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "icon_mail.png", d);
  }
  {
    SvgDoc d(72, 72);  // achievements: a cup
    glossyBall(d, 36, 36, 33, tone::violet, 3);
    const Tone& g = tone::gold;
    d.add(
        fmt("<path d=\"M22 18 L50 18 L48 34 A12 12 0 0 1 24 34 Z\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"2.5\" stroke-linejoin=\"round\"/>",
            g.base.c_str(), g.line.c_str()));
    d.add(
        fmt("<path d=\"M22 22 A8 8 0 0 0 22 34 M50 22 A8 8 0 0 1 50 34\" fill=\"none\" "
            "stroke=\"%s\" stroke-width=\"3\"/>",
            g.dark.c_str()));
    d.add(
        fmt("<path d=\"M33 45 L39 45 L40 51 L32 51 Z M26 51 L46 51 L46 56 L26 56 Z\" "
            "fill=\"%s\" stroke=\"%s\" stroke-width=\"2\" stroke-linejoin=\"round\"/>",
            g.base.c_str(), g.line.c_str()));
    w.frame(kGameAtlas, "icon_trophy.png", d);
  }
}

void body(ArtWriter& w) {
  SvgDoc d(600, 1000);
  candyPanel(d, 0, 0, 600, 1000, 44, tone::violet);
  w.frame(kGameAtlas, "side_panel.png", d);
}

// A row card of the lists: 560 x 128, one pitch of 138 with the gap.
void rows(ArtWriter& w) {
  {
    SvgDoc d(560, 128);
    d.add(roundRect(3, 3, 554, 122, 24, "fill=\"#FFFDF6\" stroke=\"#C9B27A\" stroke-width=\"3\""));
    d.add(roundRect(14, 10, 532, 24, 12, "fill=\"#FFFFFF\" fill-opacity=\"0.7\""));
    w.frame(kGameAtlas, "side_row.png", d);
  }
  {
    SvgDoc d(104, 104);  // the round frame a friend's picture sits in
    const Tone& t = tone::gold;
    d.add(
        fmt("<circle cx=\"52\" cy=\"52\" r=\"47\" fill=\"#F4E9D0\" stroke=\"%s\" "
            "stroke-width=\"6\"/>",
            t.base.c_str()));
    d.add(
        fmt("<circle cx=\"52\" cy=\"52\" r=\"50\" fill=\"none\" stroke=\"%s\" "
            "stroke-width=\"2\"/>",
            t.line.c_str()));
    paw(d, 30, 30, 44, "#E2D3B0", "#C9B27A", 2);
    w.frame(kGameAtlas, "side_avatar.png", d);
  }
}

}  // namespace

void drawSidePanel(ArtWriter& w) {
  body(w);
  tab(w);
  tabIcons(w);
  rows(w);
}

}  // namespace artgen
