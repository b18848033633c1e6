// The friend pickers' rows and the share panels' cards and rows.
#include <utility>

#include "tools/artgen/Art.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

// A white card with a soft bottom edge and an outline in the tone's own darkest shade.
void card(SvgDoc& d, double w, double h, double radius, const Tone& t) {
  const std::string fill = d.linear(0, 0, 0, 1, {{0, "#FFFFFF"}, {0.7, t.light}, {1, t.base}});
  d.add(
      roundRect(2, 2, w - 4, h - 4, radius,
                fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", fill.c_str(), t.line.c_str())));
  d.add(roundRect(radius * 0.6, 7, w - radius * 1.2, h * 0.12, h * 0.06,
                  "fill=\"#FFFFFF\" fill-opacity=\"0.7\""));
}

void pickerRow(ArtWriter& w) {
  SvgDoc d(300, 88);
  card(d, 300, 88, 22, tone::cream);
  // The picture's socket on the left, the tick box's on the right.
  d.add(fmt("<circle cx=\"48\" cy=\"44\" r=\"34\" fill=\"%s\" fill-opacity=\"0.5\"/>",
            tone::cream.dark.c_str()));
  d.add(roundRect(232, 18, 52, 52, 14,
                  fmt("fill=\"%s\" fill-opacity=\"0.35\"", tone::cream.dark.c_str())));
  w.frame(kGameAtlas, "picker_row.png", d);
}

void shareCards(ArtWriter& w) {
  struct Card {
    const char* name;
    const Tone* tone;
  };
  for (const Card& c :
       {Card{"share_card_me.png", &tone::pink}, Card{"share_card_friend.png", &tone::ocean}}) {
    SvgDoc d(220, 280);
    card(d, 220, 280, 30, *c.tone);
    // A ribbon band for the place at the top, the picture's ring below it.
    d.add(roundRect(30, 16, 160, 44, 22,
                    fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", c.tone->base.c_str(),
                        c.tone->line.c_str())));
    d.add(
        fmt("<circle cx=\"110\" cy=\"124\" r=\"52\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"5\"/>",
            c.tone->light.c_str(), c.tone->dark.c_str()));
    w.frame(kGameAtlas, c.name, d);
  }
  {  // The stage under the two cards: a glowing floor with two spots.
    SvgDoc d(560, 380);
    const std::string glow = d.radial(0.5, 0.55, 0.6, {{0, "#FFF6B0", 0.9}, {1, "#FFF6B0", 0}});
    d.add(fmt("<ellipse cx=\"280\" cy=\"200\" rx=\"270\" ry=\"170\" fill=\"%s\"/>", glow.c_str()));
    // A spot under each card where it comes to rest: the player's stands higher.
    for (const auto& [x, y] : {std::pair{150.0, 300.0}, std::pair{410.0, 362.0}}) {
      d.add(
          fmt("<ellipse cx=\"%.1f\" cy=\"%.1f\" rx=\"100\" ry=\"16\" fill=\"%s\" "
              "fill-opacity=\"0.35\"/>",
              x, y, tone::violet.dark.c_str()));
    }
    w.frame(kGameAtlas, "share_stage.png", d);
  }
}

void recordRows(ArtWriter& w) {
  // Places 1 to 3: gold, silver and the warm bronze of wood, each a row with its medal.
  struct Row {
    const char* name;
    const Tone* medal;
  };
  for (const Row& r : {Row{"record_row_1.png", &tone::gold}, Row{"record_row_2.png", &tone::silver},
                       Row{"record_row_3.png", &tone::wood}}) {
    SvgDoc d(520, 120);
    card(d, 520, 120, 28, tone::cream);
    glossyBall(d, 52, 60, 34, *r.medal, 4);
    d.add(fmt("<circle cx=\"150\" cy=\"60\" r=\"44\" fill=\"%s\" fill-opacity=\"0.5\"/>",
              tone::cream.dark.c_str()));
    w.frame(kGameAtlas, r.name, d);
  }
}

}  // namespace

void drawSocialPanelArt(ArtWriter& w) {
  pickerRow(w);
  shareCards(w);
  recordRows(w);
}

}  // namespace artgen
