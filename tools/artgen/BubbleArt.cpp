// Board bubbles: the four colours and every special kind, their overlays and the aiming dots.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

constexpr double C = 30;    // centre of a 60 x 60 bubble picture
// Around a centre of 30 this spans 0.5 to 59.5, leaving half a unit free at each side of the
// picture.
constexpr double R = 29.5;  // its radius, outline included

// Joins stem and colour number, so "bubble" with 2 gives bubble_2.png. The ending is required:
// ArtWriter throws on a frame name without .png.
std::string frameName(const char* stem, int colour) {
  return fmt("%s_%d.png", stem, colour);
}

void questionMark(SvgDoc& d, double cx, double cy, double size, const std::string& line) {
  const std::string path =
      "M33 34 C33 20 43 12 52 12 C63 12 71 20 71 30 C71 41 62 45 57 49 C52 53 50 56 50 63";
  // The same shape is drawn twice, first wide in the line colour and then narrower in white, which
  // leaves an outline. Strokes of 25 and 15 leave 5 path units on each side, and the dot radii of
  // 12.5 and 7.5 leave the same 5.
  d.add(inBox(cx - size / 2, cy - size / 2, size,
              fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"25\" "
                  "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"
                  "<circle cx=\"50\" cy=\"84\" r=\"12.5\" fill=\"%s\"/>"
                  "<path d=\"%s\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"15\" "
                  "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"
                  "<circle cx=\"50\" cy=\"84\" r=\"7.5\" fill=\"#FFFFFF\"/>",
                  path.c_str(), line.c_str(), line.c_str(), path.c_str())));
}

// A small badge with the colour mark, for kinds whose centre shows something else.
void markBadge(SvgDoc& d, int colour, double cx, double cy, double size) {
  const Tone& t = bubbleTone(colour);
  // The disc's radius is 0.56 of size, so the badge is a little wider than size itself. At size 14
  // the radius is 7.84, or 8.54 with half the white stroke; keep that much room to the picture's
  // edge when moving a badge.
  d.add(
      fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"%s\" stroke=\"#FFFFFF\" "
          "stroke-width=\"1.4\"/>",
          cx, cy, size * 0.56, t.dark.c_str()));
  colourMark(d, colour, cx, cy + size * 0.03, size * 0.78, "#FFFFFF", t.line, 0.8);
}

void plainBubbles(ArtWriter& w) {
  // Colours count from 1 to 4, not from 0. The same number picks the tone and ends the frame name,
  // so the two cannot drift apart.
  for (int c = 1; c <= 4; ++c) {
    SvgDoc d(60, 60);
    colourBubble(d, c, C, C, R);
    w.frame(kGameAtlas, frameName("bubble", c), d);
  }
}

// The kitten sits in a bright window of its bubble; the glass shine goes over it later.
void kittenOverlays(ArtWriter& w) {
  for (int c = 1; c <= 4; ++c) {
    const Tone& t = bubbleTone(c);
    SvgDoc d(60, 60);
    // The last stop has zero opacity, so the window fades out instead of ending in a hard rim. No
    // bubble is drawn in this frame; it holds only what lies over one.
    const std::string window =
        d.radial(0.5, 0.42, 0.6, {{0, "#FFFFFF"}, {0.55, t.light}, {1, t.base, 0.0}});
    d.add(
        fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"23.5\" fill=\"%s\"/>", C, C + 1, window.c_str()));
    d.add(
        fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"23\" fill=\"none\" stroke=\"#FFFFFF\" "
            "stroke-opacity=\"0.55\" stroke-width=\"1.6\"/>",
            C, C + 1));
    // Uses the full bubble's centre and radius, not the window's, so the shine fits the whole
    // ball.
    gloss(d, C, C, R, 0.8);
    // Near the edge at the upper right, where it leaves the window's middle free. With its stroke
    // the badge reaches about 59 in x and 1 in y, just inside the picture.
    markBadge(d, c, 50.5, 9.5, 14);
    w.frame(kGameAtlas, frameName("xiaomaoqiu", c), d);
  }
}

void questionBubbles(ArtWriter& w) {
  for (int c = 1; c <= 4; ++c) {
    SvgDoc d(60, 60);
    // The kinds that pass false here show their colour through markBadge() instead, because their
    // centre is taken by another sign.
    colourBubble(d, c, C, C, R, false);
    // A ring of dots tells that the colour will change.
    for (int i = 0; i < 12; ++i) {
      // Twelve dots, 30 degrees apart, on a circle of radius 23. The badge drawn last covers the
      // two at 30 and 60 degrees, in the lower right.
      const double a = i * 30.0 * 3.14159265 / 180.0;
      d.add(fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"1.5\" fill=\"#FFFFFF\" fill-opacity=\"0.7\"/>",
                C + 23 * std::cos(a), C + 23 * std::sin(a)));
    }
    questionMark(d, C - 1, C + 1, 34, bubbleTone(c).line);
    markBadge(d, c, 47.5, 47.5, 15);
    w.frame(kGameAtlas, frameName("wenhao", c), d);
  }
  // A single cover serves all four colours, so it shows none of them and its name carries no
  // colour number.
  SvgDoc d(60, 60);
  const std::string puff =
      d.radial(0.42, 0.36, 0.7, {{0, "#FFFFFF"}, {0.6, "#F3E8FF"}, {1, "#C9B2F2"}});
  d.add(
      fmt("<circle cx=\"30\" cy=\"30\" r=\"28.5\" fill=\"%s\" stroke=\"#8E6CCF\" "
          "stroke-width=\"2\"/>",
          puff.c_str()));
  const char* rainbow[6] = {"#FF6B6B", "#FFB648", "#FFE45C", "#5CD88A", "#5AB2FF", "#B07CFF"};
  for (int i = 0; i < 6; ++i) {
    // SVG's y axis points down, so -90 degrees is the top and growing angles run clockwise: the
    // first sparkle is at (30, 14) and the fourth at (30, 46).
    const double a = (i * 60.0 - 90) * 3.14159265 / 180.0;
    sparkle(d, 30 + 16 * std::cos(a), 30 + 16 * std::sin(a), 5.5, rainbow[i]);
  }
  // The larger white sparkle lies under the yellow one and shows as a bright border around it.
  sparkle(d, 30, 30, 11, "#FFFFFF");
  sparkle(d, 30, 30, 7, "#FFE45C");
  gloss(d, 30, 30, 28.5, 0.7);
  w.frame(kGameAtlas, "wenhao_fugai.png", d);
}

void iceBubbles(ArtWriter& w) {
  for (int c = 1; c <= 4; ++c) {
    SvgDoc d(60, 60);
    // The ball is shrunk to radius 28 so that the ice shell encloses it. The shell reaches 28.2
    // plus half its 2.2 stroke, or 29.3; a ball of the full 29.5 would stick out.
    colourBubble(d, c, C, C, R - 1.5, true, 0.9);
    // Opacity grows from 0 at the centre through 0.18 to 0.9 at the rim, so the ice looks thick at
    // its edge while the bubble's colour and mark stay readable.
    const std::string shell = d.radial(
        0.5, 0.5, 0.5, {{0, "#E8FBFF", 0.0}, {0.72, "#D8F6FF", 0.18}, {1, "#FFFFFF", 0.9}});
    d.add(
        fmt("<circle cx=\"30\" cy=\"30\" r=\"28.2\" fill=\"%s\" stroke=\"#3BA6D6\" "
            "stroke-width=\"2.2\"/>",
            shell.c_str()));
    // Facets and cracks of the shell.
    d.add(
        polygon({{8, 22}, {20, 6}, {34, 10}, {26, 22}}, "fill=\"#FFFFFF\" fill-opacity=\"0.55\""));
    d.add(
        polygon({{42, 50}, {54, 38}, {56, 46}, {46, 56}}, "fill=\"#FFFFFF\" fill-opacity=\"0.4\""));
    // Three separate cracks share one path; each M lifts the pen and starts the next one.
    d.add(
        "<path d=\"M6 36 L16 32 L22 40 M44 8 L40 18 L48 24 M36 52 L32 44\" fill=\"none\" "
        "stroke=\"#FFFFFF\" stroke-opacity=\"0.9\" stroke-width=\"1.6\" "
        "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    d.add(
        "<circle cx=\"30\" cy=\"30\" r=\"25\" fill=\"none\" stroke=\"#FFFFFF\" "
        "stroke-opacity=\"0.6\" stroke-width=\"1.2\" stroke-dasharray=\"6 4\"/>");
    // Added after the shell and its cracks so that nothing dims it.
    sparkle(d, 46, 14, 5, "#FFFFFF");
    w.frame(kGameAtlas, frameName("bingqiu", c), d);
  }
}

void minusPlusBubbles(ArtWriter& w) {
  for (int c = 1; c <= 4; ++c) {
    {  // Minus: a small black hole that eats shots.
      SvgDoc d(60, 60);
      colourBubble(d, c, C, C, R, false);
      const std::string hole =
          d.radial(0.5, 0.5, 0.5, {{0, "#1A1030"}, {0.7, "#3A2566"}, {1, "#7A5CC2"}});
      // The hole sits 3 below the bubble's centre to make room for the badge. The centres are
      // about 26 apart and the outer radii, strokes included, add up to about 23.5; at y 30 the
      // two would almost touch.
      d.add(
          fmt("<circle cx=\"30\" cy=\"33\" r=\"14\" fill=\"%s\" stroke=\"#FFFFFF\" "
              "stroke-width=\"2\"/>",
              hole.c_str()));
      d.add(
          "<path d=\"M19 33 A11 11 0 0 1 30 22\" fill=\"none\" stroke=\"#B9A2FF\" "
          "stroke-opacity=\"0.7\" stroke-width=\"1.5\" stroke-linecap=\"round\"/>");
      // Spans 22 to 38 across and 30.5 to 35.5 down, so its middle is the hole's centre at (30,
      // 33).
      d.add(roundRect(22, 30.5, 16, 5, 2.5, "fill=\"#FFFFFF\""));
      markBadge(d, c, 46, 12.5, 14);
      w.frame(kGameAtlas, frameName("jianhao", c), d);
    }
    {  // Plus: a bright badge that gives shots.
      SvgDoc d(60, 60);
      colourBubble(d, c, C, C, R, false);
      const std::string badge =
          d.radial(0.4, 0.35, 0.7, {{0, "#FFFFFF"}, {0.6, "#F2FFE6"}, {1, "#B9F09A"}});
      // Has the same centre and radius as the minus hole, so the two kinds match in layout and the
      // badge clears both.
      d.add(
          fmt("<circle cx=\"30\" cy=\"33\" r=\"14\" fill=\"%s\" stroke=\"#2E8B2E\" "
              "stroke-width=\"2\"/>",
              badge.c_str()));
      // Both arms are 16 long and cross at (30, 33). The round caps add 2.5 at each end, which
      // still keeps the sign inside the circle of radius 14.
      d.add(
          "<path d=\"M30 25 L30 41 M22 33 L38 33\" stroke=\"#2E9E2E\" stroke-width=\"5\" "
          "stroke-linecap=\"round\"/>");
      markBadge(d, c, 46, 12.5, 14);
      w.frame(kGameAtlas, frameName("jiahao", c), d);
    }
  }
}

void chargeBubbles(ArtWriter& w) {
  for (int c = 1; c <= 4; ++c) {
    const Tone& t = bubbleTone(c);
    SvgDoc d(60, 60);
    // Starts from the bare ball rather than colourBubble(), because the colour mark has to go on
    // later, above the glow.
    glossyBall(d, C, C, R, t);
    const std::string glow =
        d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.95}, {0.5, t.light, 0.7}, {1, t.light, 0}});
    d.add(fmt("<circle cx=\"30\" cy=\"31\" r=\"19\" fill=\"%s\"/>", glow.c_str()));
    // Two rings share one radius: the light dashes are 1.2 wide on a 2.6 gold band, so 0.7 of gold
    // stays visible on each side. Change both radii together.
    d.add(
        fmt("<circle cx=\"30\" cy=\"30\" r=\"24\" fill=\"none\" stroke=\"%s\" "
            "stroke-width=\"2.6\"/>"
            "<circle cx=\"30\" cy=\"30\" r=\"24\" fill=\"none\" stroke=\"%s\" "
            "stroke-width=\"1.2\" stroke-dasharray=\"3 4\"/>",
            tone::gold.base.c_str(), tone::gold.light.c_str()));
    // Drawn after the glow, which would otherwise wash the mark out; both are centred on y 31.
    colourMark(d, c, 30, 31, 30, "#FFFFFF", t.dark, 1.6);
    sparkle(d, 12, 44, 4, "#FFFFFF");
    sparkle(d, 47, 47, 3.5, "#FFFFFF");
    sparkle(d, 48, 13, 3, "#FFFFFF");
    w.frame(kGameAtlas, frameName("jinengqiu", c), d);
  }
}

void iron(ArtWriter& w) {
  SvgDoc d(60, 60);
  glossyBall(d, C, C, R, tone::iron);
  d.add(
      "<path d=\"M2.5 30 C14 36 46 36 57.5 30\" fill=\"none\" stroke=\"#262D33\" "
      "stroke-width=\"5\"/><path d=\"M2.5 30 C14 36 46 36 57.5 30\" fill=\"none\" "
      "stroke=\"#B9C3CB\" stroke-width=\"2.5\"/>");
  // Rivets are placed in mirrored pairs about x 30: 11 with 49 and 23 with 37.
  for (double x : {11.0, 23.0, 37.0, 49.0}) {
    // A half sine wave stands in for the band's curve, which runs from x 2.5 to 57.5, a width of
    // 55. At x 11 it gives about 32.8 and at x 23 about 35.5, close to the band. If the band's
    // path changes, this formula must follow it.
    const double y = 30 + 6 * std::sin((x - 2.5) / 55.0 * 3.14159);
    d.add(
        fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"2.6\" fill=\"#E6ECF0\" stroke=\"#262D33\" "
            "stroke-width=\"1.2\"/>",
            x, y - 0.5));
  }
  // Comes after the band and rivets so that the shine lies over them as well as over the ball.
  gloss(d, C, C, R, 0.8);
  w.frame(kGameAtlas, "tieqiu.png", d);
}

void thorn(ArtWriter& w) {
  SvgDoc d(60, 60);
  const Tone& t = tone::purple;
  // The spiked star is only a backing. The ball of radius 21 drawn next covers its inner radius of
  // 19, so the notches disappear and just the tips, out to 29, stick out.
  d.add(
      fmt("<polygon points=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"2\" "
          "stroke-linejoin=\"round\"/>",
          starPoints(30, 30, 29, 19, 10, -90).c_str(), t.dark.c_str(), t.line.c_str()));
  // The body has its own four colours written in place; tone::purple serves only the spikes behind
  // it.
  glossyBall(d, 30, 30, 21, {"#C7A6F0", "#7E4FC2", "#4A2380", "#2A1147"}, 2);
  // Grumpy eyes: it destroys shots that touch it.
  d.add(
      "<path d=\"M18 25 L26 28 M42 25 L34 28\" stroke=\"#2A1147\" stroke-width=\"2.4\" "
      "stroke-linecap=\"round\"/>"
      "<circle cx=\"23\" cy=\"32\" r=\"3.4\" fill=\"#FFFFFF\"/><circle cx=\"37\" cy=\"32\" "
      "r=\"3.4\" fill=\"#FFFFFF\"/><circle cx=\"23.6\" cy=\"32.6\" r=\"1.7\" "
      "fill=\"#2A1147\"/><circle cx=\"36.4\" cy=\"32.6\" r=\"1.7\" fill=\"#2A1147\"/>"
      "<path d=\"M25 41 Q30 38 35 41\" fill=\"none\" stroke=\"#2A1147\" stroke-width=\"2\" "
      "stroke-linecap=\"round\"/>");
  w.frame(kGameAtlas, "ciqiu.png", d);
}

void crystal(ArtWriter& w) {
  SvgDoc d(60, 60);
  const std::string body =
      d.radial(0.4, 0.35, 0.75, {{0, "#FFFFFF"}, {0.5, "#DDF7FF"}, {1, "#8ED6F0"}});
  d.add(
      fmt("<circle cx=\"30\" cy=\"30\" r=\"28.5\" fill=\"%s\" stroke=\"#3E93B8\" "
          "stroke-width=\"2\"/>",
          body.c_str()));
  // Facets.
  const Points ring = {{30, 6}, {50, 18}, {50, 42}, {30, 54}, {10, 42}, {10, 18}};
  // The core is the ring at half size about (30, 30): corner (50, 18) becomes (40, 24). Corners
  // must keep the same order in both lists, because the facets pair them by index.
  const Points core = {{30, 18}, {40, 24}, {40, 36}, {30, 42}, {20, 36}, {20, 24}};
  // One opacity for each facet, clockwise from the upper right. The uneven values make the flat
  // shapes look cut and lit from one side.
  const double shade[6] = {0.55, 0.15, 0.05, 0.25, 0.4, 0.7};
  for (int i = 0; i < 6; ++i) {
    // Wraps the last facet back to corner 0, so i = 5 joins corners 5 and 0 and closes the ring.
    const int j = (i + 1) % 6;
    // The corners go along the ring and back along the core, so the outline does not cross itself.
    // Facet 0 is (30, 6), (50, 18), (40, 24), (30, 18). The first three facets form the right half
    // and are white; the others are blue.
    d.add(polygon({ring[i], ring[j], core[j], core[i]},
                  fmt("fill=\"%s\" fill-opacity=\"%.2f\" stroke=\"#7FC6E2\" stroke-width=\"0.8\"",
                      i < 3 ? "#FFFFFF" : "#9FDDF2", shade[i])));
  }
  d.add(polygon(core,
                "fill=\"#FFFFFF\" fill-opacity=\"0.75\" stroke=\"#7FC6E2\" "
                "stroke-width=\"0.8\""));
  sparkle(d, 22, 16, 6, "#FFFFFF");
  sparkle(d, 42, 44, 4, "#FFFFFF");
  w.frame(kGameAtlas, "shuijing.png", d);
}

void death(ArtWriter& w) {
  SvgDoc d(60, 60);
  glossyBall(d, C, C, R, tone::night);
  // A violet glow that fades to nothing at its edge. It goes under the skull, so it shows as a
  // halo around it and parts the pale shape from the dark ball.
  const std::string aura = d.radial(0.5, 0.5, 0.5, {{0, "#B15CFF", 0.55}, {1, "#B15CFF", 0}});
  d.add(fmt("<circle cx=\"30\" cy=\"31\" r=\"20\" fill=\"%s\"/>", aura.c_str()));
  // A round little skull.
  d.add(
      "<path d=\"M30 15 C40 15 46 22 46 30 C46 36 42 39 40 40 L40 44 C40 46 38 47 36 47 "
      "L24 47 C22 47 20 46 20 44 L20 40 C18 39 14 36 14 30 C14 22 20 15 30 15 Z\" "
      "fill=\"#F4EEFF\" stroke=\"#120C1A\" stroke-width=\"1.6\"/>"
      "<ellipse cx=\"23.5\" cy=\"30\" rx=\"4.6\" ry=\"5\" fill=\"#2A1F3A\"/>"
      "<ellipse cx=\"36.5\" cy=\"30\" rx=\"4.6\" ry=\"5\" fill=\"#2A1F3A\"/>"
      "<circle cx=\"24.5\" cy=\"28.6\" r=\"1.4\" fill=\"#D9B8FF\"/>"
      "<circle cx=\"37.5\" cy=\"28.6\" r=\"1.4\" fill=\"#D9B8FF\"/>"
      "<path d=\"M28 38 L30 35 L32 38 Z\" fill=\"#2A1F3A\"/>"
      "<path d=\"M26 42 L26 46 M30 42 L30 46 M34 42 L34 46\" stroke=\"#2A1F3A\" "
      "stroke-width=\"1.3\"/>");
  // Laid over the skull so that it seems to sit inside the ball; the weaker 0.5 keeps the face
  // clear.
  gloss(d, C, C, R, 0.5);
  w.frame(kGameAtlas, "bubble_dead.png", d);
}

void cloud(ArtWriter& w) {
  SvgDoc d(60, 60);
  const std::string fill = d.linear(0, 0, 0, 1, {{0, "#FFFFFF"}, {0.6, "#F1F8FF"}, {1, "#C8DDF2"}});
  // The shapes carry no fill or stroke of their own, so they inherit them from the group around
  // them and the same text can be used for both passes below.
  const std::string puffs =
      "<circle cx=\"18\" cy=\"33\" r=\"12\"/><circle cx=\"30\" cy=\"22\" r=\"15\"/>"
      "<circle cx=\"43\" cy=\"31\" r=\"13\"/><circle cx=\"30\" cy=\"39\" r=\"14\"/>"
      "<circle cx=\"10\" cy=\"40\" r=\"8\"/><circle cx=\"50\" cy=\"41\" r=\"8.5\"/>"
      "<rect x=\"10\" y=\"38\" width=\"40\" height=\"11.5\" rx=\"5.7\"/>";
  // Drawing every puff with a thick stroke first and then filling them all on top leaves an
  // outline only around the joined cloud. Stroking and filling in one pass would show lines where
  // the puffs overlap.
  d.add(fmt("<g fill=\"#6F98C2\" stroke=\"#6F98C2\" stroke-width=\"4\">%s</g>", puffs.c_str()));
  d.add(fmt("<g fill=\"%s\">%s</g>", fill.c_str(), puffs.c_str()));
  d.add(
      "<ellipse cx=\"25\" cy=\"17\" rx=\"7\" ry=\"4\" fill=\"#FFFFFF\" "
      "transform=\"rotate(-20 25 17)\"/>"
      "<circle cx=\"24\" cy=\"35\" r=\"1.8\" fill=\"#4E6E93\"/>"
      "<circle cx=\"36\" cy=\"35\" r=\"1.8\" fill=\"#4E6E93\"/>"
      "<path d=\"M27 39.5 Q30 42 33 39.5\" fill=\"none\" stroke=\"#4E6E93\" "
      "stroke-width=\"1.4\" stroke-linecap=\"round\"/>"
      "<ellipse cx=\"20\" cy=\"39\" rx=\"2.6\" ry=\"1.6\" fill=\"#FFA6C9\" fill-opacity=\"0.7\"/>"
      "<ellipse cx=\"40\" cy=\"39\" rx=\"2.6\" ry=\"1.6\" fill=\"#FFA6C9\" fill-opacity=\"0.7\"/>");
  w.frame(kGameAtlas, "bubble_cloud.png", d);
}

void rainbowBall(ArtWriter& w) {
  SvgDoc d(60, 60);
  const char* bands[7] = {"#FF5A5F", "#FF9F43", "#FFE066", "#4CD97B",
                          "#3FA7FF", "#7B6CFF", "#E36BFF"};
  std::string wedges;
  // Seven wedges of about 51.4 degrees, the first starting at the top. The 360.0 keeps the
  // division in floating point; whole degrees would leave a gap at the end of the circle.
  for (int i = 0; i < 7; ++i) {
    const double a0 = (i * 360.0 / 7 - 90) * 3.14159265 / 180,
                 a1 = ((i + 1) * 360.0 / 7 - 90) * 3.14159265 / 180;
    // In the arc, flag 0 takes the short way round, which is right while a wedge stays under 180
    // degrees, and flag 1 runs clockwise like the angles. The first wedge goes from (30, 2) to
    // about (51.9, 12.5).
    wedges += fmt("<path d=\"M30 30 L%.2f %.2f A28 28 0 0 1 %.2f %.2f Z\" fill=\"%s\"/>",
                  30 + 28 * std::cos(a0), 30 + 28 * std::sin(a0), 30 + 28 * std::cos(a1),
                  30 + 28 * std::sin(a1), bands[i]);
  }
  // Turns all the wedges together about the centre, so no colour border stands exactly upright.
  d.add("<g transform=\"rotate(20 30 30)\">" + wedges + "</g>");
  // The clear middle stops let the colours through, while the white and dark ends make the flat
  // wheel look round. The circle's stroke covers 27.5 to 29.5 and so hides the wedges' outer edge
  // at 28.
  const std::string shade = d.radial(
      0.4, 0.35, 0.75, {{0, "#FFFFFF", 0.85}, {0.45, "#FFFFFF", 0.1}, {1, "#3A1A66", 0.45}});
  d.add(
      fmt("<circle cx=\"30\" cy=\"30\" r=\"28.5\" fill=\"%s\" stroke=\"#4A2A7A\" "
          "stroke-width=\"2\"/>",
          shade.c_str()));
  // Drawn after the shading so that the star keeps its full colour.
  roundStar(d, 30, 32, 13, tone::gold, 1.2);
  gloss(d, 30, 30, 28.5, 0.9);
  w.frame(kGameAtlas, "caisezhadan60.png", d);
}

void phoenixEgg(ArtWriter& w) {
  SvgDoc d(60, 60);
  const std::string shell =
      d.radial(0.38, 0.3, 0.8, {{0, "#FFF3C4"}, {0.45, "#FFB830"}, {1, "#E0520C"}});
  // One outline serves the fill, the clip and the final stroke, so a change of shape here keeps
  // all three in step.
  const std::string egg =
      "M30 2.5 C44 2.5 53 22 53 36 C53 50 43 58 30 58 C17 58 7 50 7 36 "
      "C7 22 16 2.5 30 2.5 Z";
  d.add(fmt("<path d=\"%s\" fill=\"%s\" stroke=\"#7A2E00\" stroke-width=\"2\"/>", egg.c_str(),
            shell.c_str()));
  // The flames run from x 4 to 56 and down to y 60, past the egg on every lower side, and rely on
  // this clip to be cut to its shape.
  const std::string clipId = d.clip(fmt("<path d=\"%s\"/>", egg.c_str()));
  // Feather flames across the shell.
  d.add(
      fmt("<g clip-path=\"%s\">"
          "<path d=\"M4 40 Q12 30 16 40 Q22 28 30 40 Q38 28 44 40 Q50 30 56 40 L56 60 L4 60 Z\" "
          "fill=\"#E8400C\"/>"
          "<path d=\"M4 46 Q12 38 16 47 Q22 36 30 47 Q38 36 44 47 Q50 38 56 46 L56 60 L4 60 Z\" "
          "fill=\"#B8240A\"/>"
          "<path d=\"M14 24 Q20 16 24 24 Q30 14 36 24 Q40 16 46 24\" fill=\"none\" "
          "stroke=\"#FF7A1A\" stroke-width=\"2.4\" stroke-linecap=\"round\"/></g>",
          clipId.c_str()));
  // The outline is drawn again because the clip follows the middle of the stroke, so the flames
  // paint over its inner half.
  d.add(fmt("<path d=\"%s\" fill=\"none\" stroke=\"#7A2E00\" stroke-width=\"2\"/>", egg.c_str()));
  d.add(
      "<ellipse cx=\"21\" cy=\"16\" rx=\"6\" ry=\"9\" fill=\"#FFFFFF\" fill-opacity=\"0.75\" "
      "transform=\"rotate(25 21 16)\"/>");
  sparkle(d, 40, 12, 4, "#FFFFFF");
  w.frame(kGameAtlas, "fenghuangdan_xiao.png", d);
}

// One chain link seen flat or edge-on, metal with a dark outline.
std::string link(double cx, double cy, bool flat) {
  // Returns SVG text instead of drawing, so that callers can join links in the order they should
  // overlap. Flat links reach 11.6 either side of cx, stroke included, and edge-on ones 8.8, so at
  // a spacing of 12 neighbours overlap.
  if (flat)
    return fmt(
        "<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"9\" ry=\"5.6\" fill=\"none\" "
        "stroke=\"#2E343A\" stroke-width=\"5.2\"/>"
        "<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"9\" ry=\"5.6\" fill=\"none\" "
        "stroke=\"#C9D2DA\" stroke-width=\"2.6\"/>"
        "<path d=\"M%.2f %.2f A9 5.6 0 0 1 %.2f %.2f\" fill=\"none\" stroke=\"#FFFFFF\" "
        "stroke-width=\"1.2\"/>",
        cx, cy, cx, cy, cx - 7, cy - 3, cx + 4, cy - 5.4);
  return fmt(
      "<rect x=\"%.2f\" y=\"%.2f\" width=\"16\" height=\"5.6\" rx=\"2.8\" "
      "fill=\"#9AA6B0\" stroke=\"#2E343A\" stroke-width=\"1.6\"/>"
      "<rect x=\"%.2f\" y=\"%.2f\" width=\"11\" height=\"1.6\" rx=\"0.8\" fill=\"#FFFFFF\" "
      "fill-opacity=\"0.8\"/>",
      cx - 8, cy - 2.8, cx - 5.5, cy - 2);
}

void chains(ArtWriter& w) {
  {  // Linked middle piece: runs across the whole cell.
    SvgDoc d(60, 60);
    // Links are 12 apart and the outer two run past the picture's sides. The spacing carries on
    // into the next 60-wide cell: 54 is followed by 66, which is 6 in that cell.
    d.add(link(6, 30, false) + link(18, 30, true) + link(30, 30, false) + link(42, 30, true) +
          link(54, 30, false));
    w.frame(kGameAtlas, "suolian.png", d);
  }
  {  // End piece, open to the right: a ring at the centre, links to the right edge.
    SvgDoc d(60, 60);
    // These are the same two links as at the right end of the middle piece, so the end piece joins
    // a neighbour on that side without a jump.
    d.add(link(54, 30, false) + link(42, 30, true));
    d.add(
        "<circle cx=\"27\" cy=\"30\" r=\"8.5\" fill=\"none\" stroke=\"#2E343A\" "
        "stroke-width=\"6\"/><circle cx=\"27\" cy=\"30\" r=\"8.5\" fill=\"none\" "
        "stroke=\"#C9D2DA\" stroke-width=\"3.2\"/><path d=\"M20 26 A8.5 8.5 0 0 1 29 21.6\" "
        "fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"1.3\"/>");
    w.frame(kGameAtlas, "suolianwei.png", d);
  }
  // Padlocks: the single one carries its chain to the left, the double one to both sides.
  for (int both = 0; both <= 1; ++both) {
    // Both padlocks come from the same code, so the left chain and the lock stay identical in the
    // two frames.
    SvgDoc d(60, 60);
    d.add(link(6, 33, false) + link(16, 33, true));
    // Mirrors the left links about x 30: 16 becomes 44 and 6 becomes 54.
    if (both) d.add(link(44, 33, true) + link(54, 33, false));
    // Drawn last so that the lock lies over the inner ends of the chain.
    padlock(d, 15, 12, 30, tone::gold, tone::silver);
    w.frame(kGameAtlas, both ? "soutou_shuang.png" : "soutou_dan.png", d);
  }
}

void aimDots(ArtWriter& w) {
  for (int c = 1; c <= 4; ++c) {
    const Tone& t = bubbleTone(c);
    {
      SvgDoc d(16, 16);
      glossyBall(d, 8, 8, 6.5, t, 1.2);
      w.frame(kGameAtlas, frameName("line", c), d);
    }
    {  // The long-line dots glow so the booster's guide reads as stronger.
      SvgDoc d(24, 24);
      const std::string halo =
          d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.9}, {0.5, t.light, 0.6}, {1, t.light, 0}});
      // The halo fills the whole 24-unit picture and its last stop is fully transparent, so no
      // edge shows where the picture ends.
      d.add(fmt("<circle cx=\"12\" cy=\"12\" r=\"12\" fill=\"%s\"/>", halo.c_str()));
      glossyBall(d, 12, 12, 7, t, 1.4);
      // The ring's stroke covers 7.55 to 8.85, just outside the ball's radius of 7, and sets the
      // dot off from its halo.
      d.add(
          "<circle cx=\"12\" cy=\"12\" r=\"8.2\" fill=\"none\" stroke=\"#FFFFFF\" "
          "stroke-width=\"1.3\"/>");
      w.frame(kGameAtlas, frameName("line_other", c), d);
    }
  }
  SvgDoc d(16, 16);
  // The gradient runs from corner to corner, so this one dot shows all the colours and needs no
  // numbered variants.
  const std::string rainbow = d.linear(
      0, 0, 1, 1,
      {{0, "#FF5A5F"}, {0.25, "#FFE066"}, {0.5, "#4CD97B"}, {0.75, "#3FA7FF"}, {1, "#B36CFF"}});
  d.add(
      fmt("<circle cx=\"8\" cy=\"8\" r=\"6.6\" fill=\"%s\" stroke=\"#4A2A7A\" "
          "stroke-width=\"1.2\"/>",
          rainbow.c_str()));
  gloss(d, 8, 8, 6.5);
  w.frame(kGameAtlas, "line_wucai.png", d);
}

}  // namespace

void drawBubbles(ArtWriter& w) {
  // Declares the game atlas for everyone: drawBoardPieces() puts frames in the same folder and
  // counts on this line. ArtWriter does not check for repeats, so the declaration should stay in
  // one place.
  w.atlas(kGameAtlas, "Tex/gamesceneui.json");
  // The calls below can be reordered freely, since each frame is built in its own SvgDoc and none
  // of them looks up another. Drawings that fetch these frames with ArtWriter::drawn() must run
  // after this function, or the lookup throws.
  plainBubbles(w);
  kittenOverlays(w);
  questionBubbles(w);
  iceBubbles(w);
  minusPlusBubbles(w);
  chargeBubbles(w);
  iron(w);
  thorn(w);
  crystal(w);
  death(w);
  cloud(w);
  rainbowBall(w);
  phoenixEgg(w);
  chains(w);
  aimDots(w);
}

}  // namespace artgen
