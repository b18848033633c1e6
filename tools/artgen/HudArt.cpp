// The level HUD: top bar, score bar, bottom bar, launcher, banners, skill bottles and slots.
#include <cmath>

#include "tools/artgen/Art.h"
#include "tools/artgen/Kitten.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

// Paints the pictures of the level HUD as small SVG documents and hands them to the ArtWriter as
// named frames of kGameAtlas. A block makes an SvgDoc of the final pixel size, asks that same
// document for its gradients, adds shapes and passes the result to w.frame. SVG paints in document
// order, so the order of the add calls decides what covers what. The groups share no state except
// the writer, and drawHud runs them one after another. Where two pictures replace or sit inside
// each other, such as a groove and its fill, they are tied together only by matching numbers here.
constexpr double kPi = 3.14159265358979323846;

void bars(ArtWriter& w) {
  {  // Top bar: 82 px of band over the board's top line, then a soft shadow on the board.
    SvgDoc d(720, 96);
    const std::string shade = d.linear(0, 0, 0, 1, {{0, "#1A1050", 0.35}, {1, "#1A1050", 0}});
    // The shadow goes in before the band and starts at y 78, above the band's outer edge at 82.
    // The 4 px overlap is hidden by the band, so no light seam can show between the two.
    d.add(fmt("<rect x=\"0\" y=\"78\" width=\"720\" height=\"18\" fill=\"%s\"/>", shade.c_str()));
    const std::string fill =
        d.linear(0, 0, 0, 1, {{0, "#8F82FF"}, {0.55, "#6A5BE8"}, {1, "#4D3FC2"}});
    // The outline runs from -4 to 724 and starts at y -4, which puts its 4 px stroke outside the
    // picture on the top and sides. Only the lower edge and the two round corners show a line.
    // That edge is at y 80, and half the stroke brings the band to 82.
    d.add(
        fmt("<path d=\"M-4 -4 L724 -4 L724 52 Q724 80 696 80 L24 80 Q-4 80 -4 52 Z\" "
            "fill=\"%s\" stroke=\"#2C1F80\" stroke-width=\"4\"/>",
            fill.c_str()));
    d.add(
        fmt("<path d=\"M20 73 L700 73\" stroke=\"%s\" stroke-width=\"4\" "
            "stroke-linecap=\"round\" stroke-opacity=\"0.9\"/>",
            tone::gold.base.c_str()));
    d.add(roundRect(10, 4, 700, 12, 6, "fill=\"#FFFFFF\" fill-opacity=\"0.22\""));
    w.frame(kGameAtlas, "hud_top_bar.png", d);
  }
  {
    SvgDoc d(720, 120);
    const std::string fill = d.linear(0, 0, 0, 1, {{0, "#7A6CF0", 0.92}, {1, "#3B2E9E", 0.96}});
    // The top bar's shape turned over, with the round corners at the top. Here the sides and the
    // bottom lie exactly on the picture's edge, so the inner 2 px of their 4 px stroke remain
    // visible. The fill is slightly translucent, so a little of what lies behind the bar comes
    // through.
    d.add(
        fmt("<path d=\"M0 120 L720 120 L720 34 Q720 6 692 6 L28 6 Q0 6 0 34 Z\" fill=\"%s\" "
            "stroke=\"#2C1F80\" stroke-width=\"4\"/>",
            fill.c_str()));
    d.add(roundRect(20, 12, 680, 10, 5, "fill=\"#FFFFFF\" fill-opacity=\"0.22\""));
    w.frame(kGameAtlas, "hud_bottom_bar.png", d);
  }
  {
    SvgDoc d(124, 124);
    const std::string ring = d.linear(0, 0, 0, 1, {{0, tone::gold.light}, {1, tone::gold.dark}});
    // The gold disc is painted whole and the pale one laid over it, which leaves a ring. The outer
    // stroke covers radius 56 to 60 and the inner one 44.5 to 47.5, so 8.5 px of gold show between
    // them.
    d.add(
        fmt("<circle cx=\"62\" cy=\"62\" r=\"58\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"4\"/>",
            ring.c_str(), tone::gold.line.c_str()));
    const std::string in = d.radial(0.5, 0.4, 0.6, {{0, "#FFFFFF"}, {1, "#FFE9C2"}});
    d.add(fmt("<circle cx=\"62\" cy=\"62\" r=\"46\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"/>",
              in.c_str(), tone::gold.line.c_str()));
    w.frame(kGameAtlas, "hud_goal_bg.png", d);
  }
  {
    SvgDoc d(150, 52);
    // A corner radius of 24 is half the height of 48, which makes the ends full half circles.
    // Changing the height means changing the radius with it.
    d.add(roundRect(2, 2, 146, 48, 24,
                    "fill=\"#2C1F80\" fill-opacity=\"0.55\" stroke=\"#FFFFFF\" "
                    "stroke-opacity=\"0.5\" stroke-width=\"2\""));
    w.frame(kGameAtlas, "hud_label_bg.png", d);
  }
  {  // Score bar: a groove and its fill.
    SvgDoc d(330, 36);
    d.add(roundRect(2, 2, 326, 32, 16, "fill=\"#2C1F80\" stroke=\"#1A1050\" stroke-width=\"3\""));
    d.add(roundRect(8, 7, 314, 8, 4, "fill=\"#000000\" fill-opacity=\"0.25\""));
    w.frame(kGameAtlas, "hud_score_bar_bg.png", d);
    // The fill is 12 px smaller than the groove both ways, 318 x 24 against 330 x 36, so when
    // centred it leaves a 6 px rim all round. Its gradient runs from left to right, so the colour
    // changes along the length of the bar.
    SvgDoc f(318, 24);
    const std::string g = f.linear(0, 0, 1, 0, {{0, "#FF6FAE"}, {0.5, "#FFB648"}, {1, "#FFE45C"}});
    f.add(roundRect(1, 1, 316, 22, 11, fmt("fill=\"%s\"", g.c_str())));
    f.add(roundRect(8, 4, 302, 6, 3, "fill=\"#FFFFFF\" fill-opacity=\"0.55\""));
    w.frame(kGameAtlas, "hud_score_bar_fill.png", f);
  }
  {
    SvgDoc d(44, 44);
    roundStar(d, 22, 23, 20, tone::grey, 1.6);
    w.frame(kGameAtlas, "hud_star_bg.png", d);
    // Same centre, radius and line width as the grey star above, so one can be shown in place of
    // the other without a jump. Change both together.
    SvgDoc l(44, 44);
    roundStar(l, 22, 23, 20, tone::gold, 1.6);
    w.frame(kGameAtlas, "hud_star.png", l);
  }
}

void launcher(ArtWriter& w) {
  {  // The stand the ready bubble sits on.
    SvgDoc d(300, 150);
    softShadow(d, 150, 136, 130, 12, 0.35);
    const std::string stone =
        d.linear(0, 0, 0, 1, {{0, "#D2CBFF"}, {0.5, "#8A7BF5"}, {1, "#4D3FC2"}});
    // The top edge of the stand is a straight line at y 80 from x 96 to 204. The cup added later
    // is an ellipse on that line reaching from 92 to 208, so it hides the edge completely and has
    // to come after the stand.
    d.add(
        fmt("<path d=\"M40 140 Q40 92 96 80 L204 80 Q260 92 260 140 Z\" fill=\"%s\" "
            "stroke=\"#2C1F80\" stroke-width=\"4\" stroke-linejoin=\"round\"/>",
            stone.c_str()));
    d.add(
        "<path d=\"M70 110 Q150 94 230 110\" fill=\"none\" stroke=\"#FFFFFF\" "
        "stroke-opacity=\"0.45\" stroke-width=\"6\" stroke-linecap=\"round\"/>");
    const std::string cup =
        d.radial(0.5, 0.3, 0.7, {{0, "#FFFFFF"}, {0.6, tone::gold.light}, {1, tone::gold.base}});
    d.add(
        fmt("<ellipse cx=\"150\" cy=\"80\" rx=\"58\" ry=\"18\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"4\"/>",
            cup.c_str(), tone::gold.line.c_str()));
    // Five sparkles at x 70, 110, 150, 190 and 230. Those with an odd index sit 8 px higher, so y
    // goes 124, 116, 124, 116, 124.
    for (int i = 0; i < 5; ++i) sparkle(d, 70 + i * 40, 124 - (i % 2) * 8, 5, "#FFFFFF", 0.8);
    w.frame(kGameAtlas, "launcher_base.png", d);
  }
  {  // A little cloud the girl stands on beside the launcher.
    SvgDoc d(150, 56);
    softShadow(d, 75, 48, 56, 6, 0.25);
    const std::string puff =
        d.linear(0, 0, 0, 1, {{0, "#FFFFFF"}, {0.6, "#F1ECFF"}, {1, "#C9BFFF"}});
    // The cloud's flat underside is at y 44 while the shadow is centred at 48, so the shadow shows
    // below it although the cloud is painted on top.
    d.add(
        fmt("<path d=\"M22 44 C6 44 4 26 20 24 C20 12 38 8 46 16 C52 4 74 2 82 14 C92 6 112 8 "
            "114 22 C132 20 144 40 126 44 Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"3.5\" "
            "stroke-linejoin=\"round\"/>",
            puff.c_str(), tone::violet.dark.c_str()));
    d.add(
        "<path d=\"M36 22 Q48 14 58 20 M86 18 Q98 14 106 22\" fill=\"none\" stroke=\"#FFFFFF\" "
        "stroke-width=\"4\" stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "girl_cloud.png", d);
  }
  {  // Turning ring round the ready bubble.
    SvgDoc d(88, 88);
    // Round caps lengthen a dash by half the stroke width at both ends. With a 3.5 px stroke the
    // 14 px dashes look 17.5 px long and the 10 px gaps 6.5 px, so widening the stroke closes the
    // gaps.
    d.add(
        "<circle cx=\"44\" cy=\"44\" r=\"40\" fill=\"none\" stroke=\"#FFFFFF\" "
        "stroke-opacity=\"0.35\" stroke-width=\"6\"/><circle cx=\"44\" cy=\"44\" r=\"40\" "
        "fill=\"none\" stroke=\"#FFE45C\" stroke-width=\"3.5\" stroke-dasharray=\"14 10\" "
        "stroke-linecap=\"round\"/>");
    for (int i = 0; i < 4; ++i) {
      // The quarter-turn offset of kPi / 4 puts the sparkles on the diagonals, the first at about
      // (72.3, 72.3). Without it the first would be centred at x 84, only 4 px from the right edge
      // of an 88 px picture.
      const double a = i * kPi / 2 + kPi / 4;
      sparkle(d, 44 + 40 * std::cos(a), 44 + 40 * std::sin(a), 5, "#FFFFFF");
    }
    w.frame(kGameAtlas, "launcher_ring.png", d);
  }
  {
    SvgDoc d(70, 70);
    d.add(
        "<circle cx=\"35\" cy=\"35\" r=\"32\" fill=\"#2C1F80\" fill-opacity=\"0.35\" "
        "stroke=\"#FFFFFF\" stroke-opacity=\"0.6\" stroke-width=\"2.5\"/>");
    w.frame(kGameAtlas, "launcher_wait_ring.png", d);
  }
  {  // Two curved arrows chasing each other round the waiting bubble.
    SvgDoc d(120, 120);
    for (int k = 0; k < 2; ++k) {
      // An arrow covers a half turn less 0.35 rad at both ends: 0.35 to 2.79 for k = 0, and the
      // same plus half a turn for k = 1. The 0.7 rad left between them is about 35 px of arc at
      // radius 50, which is the room for the arrow heads.
      const double a0 = k * kPi + 0.35, a1 = k * kPi + kPi - 0.35;
      const double r = 50;
      const double x0 = 60 + r * std::cos(a0), y0 = 60 + r * std::sin(a0);
      const double x1 = 60 + r * std::cos(a1), y1 = 60 + r * std::sin(a1);
      // The sweep is about 140 degrees, less than a half turn, so the large-arc flag is 0. The
      // sweep flag 1 follows growing angles, which is clockwise because y points down. If the 0.35
      // margins were made negative, the large-arc flag would have to change too.
      const std::string arc = fmt("M%.2f %.2f A%.2f %.2f 0 0 1 %.2f %.2f", x0, y0, r, r, x1, y1);
      d.add(
          fmt("<path d=\"%s\" fill=\"none\" stroke=\"#2C1F80\" stroke-width=\"11\" "
              "stroke-linecap=\"round\"/><path d=\"%s\" fill=\"none\" stroke=\"#FFFFFF\" "
              "stroke-width=\"6\" stroke-linecap=\"round\"/>",
              arc.c_str(), arc.c_str()));
      // The angle grows along the arc, so the direction of travel at its end is a1 plus a quarter
      // turn. The tip lies 10 px further that way, and the base runs 10 px outwards and 10 px
      // inwards along the radius. Painted after the arc, the head covers the arc's round end.
      const double ta = a1 + kPi / 2;  // arrow head along the tangent
      const double hx = x1 + 10 * std::cos(ta), hy = y1 + 10 * std::sin(ta);
      const double nx = std::cos(a1), ny = std::sin(a1);
      d.add(polygon({{hx, hy}, {x1 + 10 * nx, y1 + 10 * ny}, {x1 - 10 * nx, y1 - 10 * ny}},
                    "fill=\"#FFFFFF\" stroke=\"#2C1F80\" stroke-width=\"3\" "
                    "stroke-linejoin=\"round\""));
    }
    w.frame(kGameAtlas, "switch_arrow.png", d);
  }
  {
    SvgDoc d(84, 84);
    d.add("<circle cx=\"42\" cy=\"42\" r=\"40\" fill=\"#FFFFFF\" fill-opacity=\"0.12\"/>");
    w.frame(kGameAtlas, "btn_switch.png", d);
  }
  {  // Shots counter pill with a bubble on its left.
    SvgDoc d(120, 56);
    d.add(roundRect(14, 8, 104, 44, 22,
                    "fill=\"#2C1F80\" fill-opacity=\"0.8\" stroke=\"#FFFFFF\" "
                    "stroke-width=\"3\""));
    // The bubble reaches from x 2 to 46 while the pill starts at 14, so it is added after the pill
    // to cover the pill's left end. That leaves the stretch to the right of x 46 free.
    colourBubble(d, 3, 24, 28, 22, false);
    w.frame(kGameAtlas, "hud_shots_bg.png", d);
  }
}

void banners(ArtWriter& w) {
  {  // Combo banner slides in from the right: a tag with a pointed left end.
    SvgDoc d(300, 96);
    const std::string fill = d.linear(
        0, 0, 0, 1, {{0, tone::orange.light}, {0.5, tone::orange.base}, {1, tone::orange.dark}});
    d.add(
        fmt("<path d=\"M4 48 L44 6 L296 6 L296 90 L44 90 Z\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"4\" stroke-linejoin=\"round\"/>",
            fill.c_str(), tone::orange.line.c_str()));
    d.add(
        "<path d=\"M48 18 L290 18\" stroke=\"#FFFFFF\" stroke-opacity=\"0.5\" stroke-width=\"6\" "
        "stroke-linecap=\"round\"/>");
    sparkle(d, 36, 48, 8, "#FFFFFF");
    w.frame(kGameAtlas, "combo_bg.png", d);
  }
  {  // Badge beside the count: a flame burst for the top run, a spark for the others.
    SvgDoc d(96, 96);
    // The outer points are at radius 46, and half the 3 px stroke brings that to 47.5, just inside
    // the 48 px available. A larger radius or a thicker line would clip the points.
    d.add(
        fmt("<polygon points=\"%s\" fill=\"#FF4F3F\" stroke=\"#7A0E22\" stroke-width=\"3\" "
            "stroke-linejoin=\"round\"/>",
            starPoints(48, 48, 46, 32, 12).c_str()));
    // Mark 1 is the same mark that skillButtons puts on bottle 1, and the kit's "fire" icon uses
    // it as well. A change to that mark shows up here too.
    colourMark(d, 1, 48, 48, 50, "#FFE45C", "#7A0E22", 2.5);
    w.frame(kGameAtlas, "combo_max.png", d);
    SvgDoc h(96, 96);
    h.add(
        fmt("<polygon points=\"%s\" fill=\"#FFD23F\" stroke=\"#7E4A00\" stroke-width=\"3\" "
            "stroke-linejoin=\"round\"/>",
            starPoints(48, 48, 44, 30, 8).c_str()));
    sparkle(h, 48, 48, 22, "#FFFFFF");
    w.frame(kGameAtlas, "combo_hit.png", h);
  }
  {
    SvgDoc d(340, 96);
    const std::string fill =
        d.linear(0, 0, 0, 1, {{0, "#FF9A8A"}, {0.5, "#F0433F"}, {1, "#B8182F"}});
    // The combo banner's outline made 40 px longer at the right. The bubble reaches x 102, so the
    // highlight starts at 110 here instead of 48; otherwise it would run across the bubble.
    d.add(
        fmt("<path d=\"M4 48 L44 6 L336 6 L336 90 L44 90 Z\" fill=\"%s\" stroke=\"#6E0A1E\" "
            "stroke-width=\"4\" stroke-linejoin=\"round\"/>",
            fill.c_str()));
    colourBubble(d, 3, 76, 48, 26, false);
    d.add(
        "<path d=\"M110 18 L330 18\" stroke=\"#FFFFFF\" stroke-opacity=\"0.45\" "
        "stroke-width=\"6\" stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "warn_moves_bg.png", d);
  }
  {  // Goal banner: a wide ribbon with room for the goal character on its left.
    SvgDoc d(720, 280);
    const std::string fill = d.linear(0, 0, 0, 1, {{0, "#8A7BF5", 0.95}, {1, "#4D3FC2", 0.95}});
    d.add(fmt("<rect x=\"0\" y=\"40\" width=\"720\" height=\"200\" fill=\"%s\"/>", fill.c_str()));
    // The gold edges are separate lines rather than a stroke on the rectangle, so the ribbon has
    // no border at its left and right ends and can span the full 720 px. At 8 px wide they reach 4
    // px beyond the band, to y 36 and 244.
    d.add(
        "<path d=\"M0 40 L720 40 M0 240 L720 240\" stroke=\"#FFE45C\" stroke-width=\"8\"/>"
        "<path d=\"M0 56 L720 56 M0 224 L720 224\" stroke=\"#FFFFFF\" stroke-opacity=\"0.4\" "
        "stroke-width=\"3\" stroke-dasharray=\"4 10\"/>");
    w.frame(kGameAtlas, "target_panel.png", d);
  }
  {
    SvgDoc d(200, 200);
    const std::string halo = d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.9}, {1, "#FFFFFF", 0}});
    d.add(fmt("<circle cx=\"100\" cy=\"100\" r=\"98\" fill=\"%s\"/>", halo.c_str()));
    colourBubble(d, 3, 100, 104, 84, false);
    // The pale disc mutes the bubble's colour behind the face so that the face stands out. The
    // gloss comes last, over the kitten, which makes the kitten look enclosed in the bubble rather
    // than stuck on it.
    d.add("<circle cx=\"100\" cy=\"108\" r=\"64\" fill=\"#FFFFFF\" fill-opacity=\"0.85\"/>");
    kittenHead(d, 100, 112, 120, Mood::Sad);
    gloss(d, 100, 104, 84, 0.8);
    w.frame(kGameAtlas, "target_pet.png", d);
    SvgDoc s(200, 200);
    // The string returned by s.radial lives until the end of the whole statement, so its c_str()
    // is still valid while fmt reads it. The halo fades to zero opacity at its rim, which leaves
    // no visible edge.
    s.add(fmt("<circle cx=\"100\" cy=\"100\" r=\"98\" fill=\"%s\"/>",
              s.radial(0.5, 0.5, 0.5, {{0, "#FFF3B0", 0.9}, {1, "#FFF3B0", 0}}).c_str()));
    roundStar(s, 100, 106, 90, tone::gold, 4);
    s.add(
        "<circle cx=\"82\" cy=\"104\" r=\"7\" fill=\"#5A2E00\"/><circle cx=\"118\" cy=\"104\" "
        "r=\"7\" fill=\"#5A2E00\"/><circle cx=\"84\" cy=\"101\" r=\"2.5\" fill=\"#FFFFFF\"/>"
        "<circle cx=\"120\" cy=\"101\" r=\"2.5\" fill=\"#FFFFFF\"/>"
        "<path d=\"M88 122 Q100 132 112 122\" fill=\"none\" stroke=\"#5A2E00\" "
        "stroke-width=\"4\" stroke-linecap=\"round\"/>"
        "<ellipse cx=\"72\" cy=\"118\" rx=\"8\" ry=\"5\" fill=\"#FF8FB0\" fill-opacity=\"0.6\"/>"
        "<ellipse cx=\"128\" cy=\"118\" rx=\"8\" ry=\"5\" fill=\"#FF8FB0\" fill-opacity=\"0.6\"/>");
    w.frame(kGameAtlas, "target_star.png", s);
  }
  {
    SvgDoc d(460, 84);
    d.add(roundRect(2, 2, 456, 80, 40,
                    "fill=\"#2C1F80\" fill-opacity=\"0.75\" stroke=\"#FFFFFF\" "
                    "stroke-opacity=\"0.7\" stroke-width=\"3\""));
    w.frame(kGameAtlas, "tip_bg.png", d);
  }
  {  // Fast forward: two round chevrons, for the speed-up tip.
    SvgDoc d(76, 56);
    for (int k = 0; k < 2; ++k) {
      // The chevrons start at x 10 and 38. Their slanted arms are parallel and about 17.7 px
      // apart, so the 15 px dark strokes leave a gap of nearly 3 px. A smaller step than 28 soon
      // makes the outlines run together.
      const double x = 10 + k * 28;
      const std::string chevron = fmt("M%.1f 10 L%.1f 28 L%.1f 46", x, x + 22, x);
      d.add(
          fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"15\" "
              "stroke-linecap=\"round\" stroke-linejoin=\"round\"/><path d=\"%s\" "
              "fill=\"none\" stroke=\"%s\" stroke-width=\"8\" stroke-linecap=\"round\" "
              "stroke-linejoin=\"round\"/>",
              chevron.c_str(), tone::gold.line.c_str(), chevron.c_str(), tone::gold.base.c_str()));
    }
    w.frame(kGameAtlas, "speedup_icon.png", d);
  }
}

// The teaching hand: a round cartoon hand pointing up with its index finger.
void teachPieces(ArtWriter& w) {
  {
    SvgDoc d(100, 124);
    // The tip of the index finger is near (46, 6), not in the middle of the picture. Whoever
    // places the hand has to aim with that point, and reshaping the finger moves it.
    d.add(
        "<path d=\"M40 12 C40 4 52 4 52 12 L52 52 C56 48 66 48 68 56 C72 52 82 54 82 62 "
        "C86 60 94 62 94 72 L94 92 C94 108 80 120 62 120 L52 120 C38 120 28 112 22 100 L10 78 "
        "C6 70 16 62 24 70 L40 84 Z\" fill=\"#FFFFFF\" stroke=\"#3A2A66\" stroke-width=\"5\" "
        "stroke-linejoin=\"round\"/>"
        "<path d=\"M52 56 L52 70 M68 58 L68 72 M82 64 L82 76\" stroke=\"#3A2A66\" "
        "stroke-width=\"4\" stroke-linecap=\"round\"/>"
        "<path d=\"M44 14 L44 40\" stroke=\"#DAD3FF\" stroke-width=\"4\" "
        "stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "teach_hand.png", d);
  }
  {
    SvgDoc d(80, 100);
    const std::string fill = d.linear(0, 0, 0, 1, {{0, tone::gold.light}, {1, tone::gold.dark}});
    d.add(
        fmt("<path d=\"M28 6 L52 6 L52 52 L72 52 L40 94 L8 52 L28 52 Z\" fill=\"%s\" "
            "stroke=\"%s\" stroke-width=\"5\" stroke-linejoin=\"round\"/>",
            fill.c_str(), tone::gold.line.c_str()));
    d.add(
        "<path d=\"M34 12 L34 46\" stroke=\"#FFFFFF\" stroke-opacity=\"0.7\" stroke-width=\"5\" "
        "stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "teach_arrow.png", d);
  }
}

void skillButtons(ArtWriter& w) {
  // The number c picks the tone, the mark and the file names together, so a bottle, its glow and
  // its bar fill stay in one colour.
  for (int c = 1; c <= 4; ++c) {
    const Tone& t = bubbleTone(c);
    {  // A round potion bottle filled with the skill's colour.
      SvgDoc d(104, 120);
      softShadow(d, 52, 112, 40, 7, 0.35);
      const std::string glass =
          d.radial(0.4, 0.35, 0.8, {{0, "#FFFFFF", 0.95}, {1, "#DDEBFF", 0.6}});
      // The bottle is built from back to front: shadow, glass, liquid, stopper, mark, shine. The
      // liquid keeps 6 px away from the sides of the glass, 14 to 90 against 8 to 96, and that
      // strip reads as the thickness of the wall.
      d.add(
          fmt("<path d=\"M40 10 L64 10 L64 30 C84 36 96 52 96 72 C96 96 76 114 52 114 C28 114 8 "
              "96 8 72 C8 52 20 36 40 30 Z\" fill=\"%s\" stroke=\"#2C1F80\" stroke-width=\"4\" "
              "stroke-linejoin=\"round\"/>",
              glass.c_str()));
      const std::string liquid = d.linear(0, 0, 0, 1, {{0, t.light}, {0.4, t.base}, {1, t.dark}});
      d.add(
          fmt("<path d=\"M14 70 Q52 58 90 70 C90 94 72 108 52 108 C32 108 14 94 14 70 Z\" "
              "fill=\"%s\"/>",
              liquid.c_str()));
      // The stopper spans x 34 to 70 and y 2 to 16, wider than the neck at 40 to 64, and covers
      // the neck's upper rim at y 10. It therefore has to follow the glass.
      d.add(roundRect(34, 2, 36, 14, 5,
                      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", tone::wood.base.c_str(),
                          tone::wood.line.c_str())));
      colourMark(d, c, 52, 82, 34, "#FFFFFF", t.line, 2);
      d.add(
          "<path d=\"M22 56 Q26 44 38 38\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"6\" "
          "stroke-linecap=\"round\"/>");
      w.frame(kGameAtlas, fmt("skill_btn_%d.png", c), d);
    }
    {  // The glow behind a full bottle.
      SvgDoc d(130, 130);
      // The last two stops use the same colour and differ only in opacity, so the glow thins out
      // towards the rim without changing hue.
      const std::string glow =
          d.radial(0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.95}, {0.45, t.light, 0.75}, {1, t.light, 0}});
      d.add(fmt("<circle cx=\"65\" cy=\"65\" r=\"64\" fill=\"%s\"/>", glow.c_str()));
      for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        sparkle(d, 65 + 52 * std::cos(a), 65 + 52 * std::sin(a), 7, "#FFFFFF");
      }
      w.frame(kGameAtlas, fmt("skill_full_%d.png", c), d);
    }
    {
      SvgDoc f(80, 14);
      const std::string g = f.linear(0, 0, 0, 1, {{0, t.light}, {1, t.base}});
      f.add(roundRect(1, 1, 78, 12, 6, fmt("fill=\"%s\"", g.c_str())));
      w.frame(kGameAtlas, fmt("skill_bar_fill_%d.png", c), f);
    }
  }
  // One groove serves all four colours, so it is drawn once after the loop. It is 8 px wider and 6
  // px taller than a fill, which leaves 4 px at the ends and 3 px above and below when centred.
  SvgDoc b(88, 20);
  b.add(roundRect(2, 2, 84, 16, 8, "fill=\"#2C1F80\" stroke=\"#1A1050\" stroke-width=\"2.5\""));
  w.frame(kGameAtlas, "skill_bar_bg.png", b);
}

void boosterSlots(ArtWriter& w) {
  {
    SvgDoc d(100, 100);
    const std::string plate =
        d.radial(0.5, 0.35, 0.7, {{0, "#FFFFFF"}, {0.7, "#E6E0FF"}, {1, "#B8AEF5"}});
    d.add(
        fmt("<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"%s\" stroke=\"#2C1F80\" "
            "stroke-width=\"4\"/>",
            plate.c_str()));
    w.frame(kGameAtlas, "booster_slot_bg.png", d);
  }
  {
    SvgDoc d(42, 42);
    // The first three colours are the reds of the moves warning, but the fourth is white where the
    // kit's close button has a dark red.
    glossyBall(d, 21, 21, 19, {"#FF9A8A", "#F0433F", "#B8182F", "#FFFFFF"}, 3);
    w.frame(kGameAtlas, "count_badge.png", d);
  }
  {
    SvgDoc d(42, 42);
    // Centre and radius match count_badge.png, so the plus can take the place of the count without
    // shifting.
    glossyBall(d, 21, 21, 19, tone::leaf, 2.5);
    d.add(
        "<path d=\"M21 11 L21 31 M11 21 L31 21\" stroke=\"#FFFFFF\" stroke-width=\"5\" "
        "stroke-linecap=\"round\"/>");
    w.frame(kGameAtlas, "booster_add.png", d);
  }
  {
    SvgDoc d(46, 46);
    glossyBall(d, 23, 23, 21, tone::leaf, 2.5);
    d.add(
        "<path d=\"M12 24 L20 32 L34 15\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"5.5\" "
        "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    w.frame(kGameAtlas, "booster_selected.png", d);
  }
}

}  // namespace

// The one function here that other files can call, since the groups sit in an unnamed namespace. A
// new group produces no pictures until it is called from here.
void drawHud(ArtWriter& w) {
  bars(w);
  launcher(w);
  banners(w);
  teachPieces(w);
  skillButtons(w);
  boosterSlots(w);
}

}  // namespace artgen
