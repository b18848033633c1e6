// The story of the first start: its panel at the bottom of the screen and the portraits of
// its three speakers, the cat, the princess and the dragon, each in a round frame of its own
// colour. Pictures by path under WorldScene/Story/.
#include "tools/artgen/Art.h"
#include "tools/artgen/Kitten.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

constexpr int kPortrait = 240;

// The round frame every portrait stands in; `content` is drawn clipped to its disc.
void portraitFrame(SvgDoc& d, const Tone& t, const std::string& content) {
  const double c = kPortrait / 2.0;
  softShadow(d, c, kPortrait - 10, 84, 9, 0.3);
  const std::string ring = d.linear(0, 0, 0, 1, {{0, t.light}, {1, t.dark}});
  d.add(
      fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"112\" fill=\"%s\" stroke=\"%s\" "
          "stroke-width=\"5\"/>",
          c, c - 6, ring.c_str(), t.line.c_str()));
  const std::string back = d.radial(0.5, 0.4, 0.6, {{0, "#FFFDF6"}, {1, t.light}});
  d.add(fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"96\" fill=\"%s\"/>", c, c - 6, back.c_str()));
  const std::string clip = d.clip(fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"96\"/>", c, c - 6));
  d.add(fmt("<g clip-path=\"%s\">%s</g>", clip.c_str(), content.c_str()));
  d.add(
      fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"96\" fill=\"none\" stroke=\"%s\" "
          "stroke-width=\"4\"/>",
          c, c - 6, t.line.c_str()));
}

void cat(ArtWriter& w) {
  SvgDoc head(kPortrait, kPortrait, "cat");
  kittenHead(head, 120, 130, 170, Mood::Happy);
  SvgDoc d(kPortrait, kPortrait);
  portraitFrame(d, tone::orange, head.placed("k", 0, 0, 1.0));
  w.picture("WorldScene/Story/cat.png", d);
}

// The princess is the launcher's girl: her head parts, drawn larger.
void princess(ArtWriter& w) {
  std::string parts;
  const double s = 1.45;
  struct Part {
    const char* frame;
    double cx, cy;  // the part's centre in the girl's rest pose (skeleton space, y up)
  };
  const Part head[] = {{"girl_hair_back.png", 0, 200},   {"girl_torso.png", 0, 140},
                       {"girl_head.png", 0, 212},        {"girl_eyes_open.png", 0, 208},
                       {"girl_mouth_smile.png", 0, 186}, {"girl_bangs.png", 0, 240},
                       {"girl_crown.png", 0, 276}};
  int k = 0;
  for (const Part& p : head) {
    const SvgDoc& f = w.drawn(p.frame);
    // Skeleton (0, 214) sits at the portrait's middle.
    const double x = 120 + p.cx * s - f.width() * s / 2;
    const double y = 124 - (p.cy - 214) * s - f.height() * s / 2;
    std::string prefix = "p";
    prefix += std::to_string(k++);
    parts += f.placed(prefix, x, y, s);
  }
  SvgDoc d(kPortrait, kPortrait);
  portraitFrame(d, tone::pink, parts);
  w.picture("WorldScene/Story/princess.png", d);
}

// A friendly green dragon: round snout, little horns, big eyes, a puff of smoke.
void dragon(ArtWriter& w) {
  SvgDoc h(kPortrait, kPortrait, "dragon");
  const Tone& t = bubbleTone(4);
  const std::string skin = h.radial(0.38, 0.3, 0.75, {{0, t.light}, {0.55, t.base}, {1, t.dark}});
  h.add(
      fmt("<path d=\"M84 60 L74 18 L104 50 Z M156 60 L166 18 L136 50 Z\" fill=\"%s\" "
          "stroke=\"%s\" stroke-width=\"4\" stroke-linejoin=\"round\"/>",
          tone::gold.base.c_str(), tone::gold.line.c_str()));
  h.add(
      fmt("<ellipse cx=\"120\" cy=\"116\" rx=\"76\" ry=\"68\" fill=\"%s\" stroke=\"%s\" "
          "stroke-width=\"5\"/>",
          skin.c_str(), t.line.c_str()));
  h.add(
      fmt("<ellipse cx=\"120\" cy=\"168\" rx=\"62\" ry=\"44\" fill=\"%s\" stroke=\"%s\" "
          "stroke-width=\"5\"/>",
          t.light.c_str(), t.line.c_str()));
  h.add(
      fmt("<path d=\"M66 70 Q120 40 174 70\" fill=\"none\" stroke=\"%s\" stroke-width=\"7\" "
          "stroke-linecap=\"round\" stroke-dasharray=\"2 16\"/>",
          tone::orange.base.c_str()));
  h.add(
      "<ellipse cx=\"92\" cy=\"110\" rx=\"19\" ry=\"23\" fill=\"#FFFFFF\" stroke=\"#0B4F22\" "
      "stroke-width=\"3\"/><ellipse cx=\"148\" cy=\"110\" rx=\"19\" ry=\"23\" fill=\"#FFFFFF\" "
      "stroke=\"#0B4F22\" stroke-width=\"3\"/><circle cx=\"95\" cy=\"114\" r=\"10\" "
      "fill=\"#2A1F3A\"/><circle cx=\"151\" cy=\"114\" r=\"10\" fill=\"#2A1F3A\"/>"
      "<circle cx=\"99\" cy=\"109\" r=\"3.5\" fill=\"#FFFFFF\"/><circle cx=\"155\" cy=\"109\" "
      "r=\"3.5\" fill=\"#FFFFFF\"/>");
  h.add(
      "<ellipse cx=\"100\" cy=\"160\" rx=\"6\" ry=\"4\" fill=\"#0B4F22\"/>"
      "<ellipse cx=\"140\" cy=\"160\" rx=\"6\" ry=\"4\" fill=\"#0B4F22\"/>"
      "<path d=\"M92 184 Q120 202 148 184\" fill=\"none\" stroke=\"#0B4F22\" "
      "stroke-width=\"5\" stroke-linecap=\"round\"/>"
      "<path d=\"M112 192 L116 202 L121 193\" fill=\"#FFFFFF\" stroke=\"#0B4F22\" "
      "stroke-width=\"2\"/>");
  h.add(
      "<circle cx=\"196\" cy=\"150\" r=\"12\" fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>"
      "<circle cx=\"212\" cy=\"134\" r=\"9\" fill=\"#FFFFFF\" fill-opacity=\"0.7\"/>");
  SvgDoc d(kPortrait, kPortrait);
  portraitFrame(d, tone::leaf, h.placed("d", 0, 0, 1.0));
  w.picture("WorldScene/Story/dragon.png", d);
}

void panel(ArtWriter& w) {
  SvgDoc d(700, 300);
  candyPanel(d, 0, 0, 700, 300, 44, tone::violet);
  w.picture("WorldScene/Story/panel.png", d);
}

}  // namespace

void drawStoryArt(ArtWriter& w) {
  cat(w);
  princess(w);
  dragon(w);
  panel(w);
}

}  // namespace artgen
