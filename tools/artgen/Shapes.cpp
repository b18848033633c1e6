/*
 * Builds the SVG text for the reusable shapes, from plain polygons up to buttons and panels. The
 * small helpers return strings, while the larger ones append finished elements to the SvgDoc they
 * are given and keep no state of their own. Within a shape, a gradient is requested first because
 * its returned text goes into the fill, and then layers are added from back to front, so the order
 * of the add calls decides what covers what. Icons are drawn in a 100 by 100 box that inBox moves
 * and scales. Line widths shrink or grow with that box, so code using it converts them beforehand.
 */
#include "tools/artgen/Shapes.h"

#include <cmath>

namespace artgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) {
  return deg * kPi / 180.0;
}
}  // namespace

// Maps a 100 by 100 drawing to a square of the given size whose top left corner is x, y. With size
// 50 the scale is 0.5, so the box point 50, 90 lands at x + 25, y + 45. The scale gets four
// decimals because its rounding error is multiplied by coordinates of up to 100.
std::string inBox(double x, double y, double size, const std::string& content) {
  return fmt("<g transform=\"translate(%.2f %.2f) scale(%.4f)\">%s</g>", x, y, size / 100.0,
             content.c_str());
}

// The attributes are pasted in as they are, so the caller must supply complete, quoted pairs.
std::string polygon(const Points& pts, const std::string& attrs) {
  std::string p;
  for (const auto& [x, y] : pts) p += fmt("%.2f,%.2f ", x, y);
  return fmt("<polygon points=\"%s\" %s/>", p.c_str(), attrs.c_str());
}

std::string starPoints(double cx, double cy, double outer, double inner, int points,
                       double rotationDeg) {
  std::string p;
  // Walks round the centre over twice the number of tips, taking the outer radius on even steps
  // and the inner one on odd steps. Five points give ten corners, 36 degrees apart. As y grows
  // downwards in SVG, a rotation of -90 puts the first tip at the top. With zero points the loop
  // doesn't run and the result is empty.
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = rad(rotationDeg + i * 180.0 / points);
    p += fmt("%.2f,%.2f ", cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return p;
}

// With ry left out, SVG uses rx for both directions and limits it to half the side, so a radius of
// half the height gives round ends.
std::string roundRect(double x, double y, double w, double h, double r, const std::string& attrs) {
  return fmt("<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" rx=\"%.2f\" %s/>", x, y, w,
             h, r, attrs.c_str());
}

// Like the other path functions below, this returns bare path data for the 100 by 100 box. It
// needs a path element around it, and inBox to give it a place and size.
std::string heartPath() {
  return "M50 90 C20 68 5 52 5 32 C5 17 17 7 30 7 C39 7 46 12 50 21 C54 12 61 7 70 7 "
         "C83 7 95 17 95 32 C95 52 80 68 50 90 Z";
}
std::string flamePath() {
  return "M50 4 C60 22 80 36 81 60 C82 80 67 95 50 95 C33 95 18 81 19 62 C20 49 28 41 33 32 "
         "C35 43 40 50 46 53 C42 38 44 21 50 4 Z";
}
std::string boltPath() {
  return "M61 3 L20 55 L45 55 L35 97 L80 39 L55 39 L68 3 Z";
}
std::string leafPath() {
  return "M14 86 C11 46 38 14 88 12 C90 58 60 88 14 86 Z";
}
// Returns open lines, not a closed outline, so the result shows up when stroked and not when
// filled.
std::string snowflakeStrokes() {
  std::string d;
  for (int i = 0; i < 6; ++i) {
    // Six arms, 60 degrees apart, the first pointing up. Two twigs leave each arm 26 units out,
    // turned 50 degrees to either side. For i = 0 the arm ends at 50, 8 and the twigs go from 50,
    // 24 to about 60.7, 15 and 39.3, 15.
    const double a = rad(i * 60.0 - 90);
    const double ex = 50 + 42 * std::cos(a), ey = 50 + 42 * std::sin(a);
    d += fmt("M50 50 L%.2f %.2f ", ex, ey);
    const double px = 50 + 26 * std::cos(a), py = 50 + 26 * std::sin(a);
    for (int s = -1; s <= 1; s += 2) {
      const double b = a + s * rad(50);
      d += fmt("M%.2f %.2f L%.2f %.2f ", px, py, px + 14 * std::cos(b), py + 14 * std::sin(b));
    }
  }
  return d;
}

void colourMark(SvgDoc& doc, int colour, double cx, double cy, double size, const std::string& fill,
                const std::string& line, double lineWidth) {
  // Divides by the scale that inBox will apply, so the outline comes out at the requested width:
  // 1.2 at size 40 becomes 3 box units, and the 0.4 scale brings it back to 1.2. The size must not
  // be zero.
  const double lw = lineWidth * 100.0 / size;  // outline width in box units
  std::string content;
  // Values outside 1..4 land on the leaf, whereas bubbleTone wraps them. Keep to 1..4 so that mark
  // and tone agree.
  switch (colour) {
    case 1:
      content =
          fmt("<path d=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" "
              "stroke-linejoin=\"round\"/>",
              flamePath().c_str(), fill.c_str(), line.c_str(), lw);
      break;
    case 2:
      content =
          fmt("<path d=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" "
              "stroke-linejoin=\"round\"/>",
              boltPath().c_str(), fill.c_str(), line.c_str(), lw);
      break;
    case 3: {
      const std::string d = snowflakeStrokes();
      // The arms are lines with no inside to fill, so the outline comes from stroking them twice:
      // first 11 + 2 * lw wide in the line colour, then 11 wide in the fill colour. With lw 3 that
      // is 17 under 11, which leaves a rim of 3 on both sides.
      content =
          fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%.2f\" "
              "stroke-linecap=\"round\"/>"
              "<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"11\" "
              "stroke-linecap=\"round\"/>"
              "<circle cx=\"50\" cy=\"50\" r=\"9\" fill=\"%s\"/>",
              d.c_str(), line.c_str(), 11 + 2 * lw, d.c_str(), fill.c_str(), fill.c_str());
      break;
    }
    default:
      // The second path is the leaf's midrib. Its coordinates follow leafPath, so changing that
      // outline means moving the rib too.
      content =
          fmt("<path d=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" "
              "stroke-linejoin=\"round\"/>"
              "<path d=\"M22 79 C40 62 55 45 74 27\" fill=\"none\" stroke=\"%s\" "
              "stroke-width=\"%.2f\" stroke-linecap=\"round\"/>",
              leafPath().c_str(), fill.c_str(), line.c_str(), lw, line.c_str(), lw * 0.9);
      break;
  }
  // The caller gives the centre but inBox takes the top left corner, hence the shift by half the
  // size.
  doc.add(inBox(cx - size / 2, cy - size / 2, size, content));
}

void glossyBall(SvgDoc& doc, double cx, double cy, double r, const Tone& t, double lineWidth) {
  // A negative width asks for the default, 7.5 percent of the radius but at least 1.5: radius 62
  // gives 4.65 and radius 10 gives 1.5. Zero is kept as a real width.
  if (lineWidth < 0) lineWidth = std::max(1.5, r * 0.075);
  const std::string body =
      doc.radial(0.40, 0.34, 0.78, {{0, t.light}, {0.42, t.base}, {1, t.dark}}, 0.32, 0.24);
  // A stroke lies half outside its path, so the circle is shrunk by half the line width. The outer
  // edge of the outline then falls exactly on r, and callers can size the ball by r alone.
  doc.add(
      fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"%s\" stroke=\"%s\" "
          "stroke-width=\"%.2f\"/>",
          cx, cy, r - lineWidth / 2, body.c_str(), t.line.c_str(), lineWidth));
  // Light thrown back from below. The ellipse ends at 0.82 of the radius under the centre, so it
  // stays inside the outline.
  const std::string bounce = doc.radial(0.5, 0.5, 0.5, {{0, t.light, 0.75}, {1, t.light, 0}});
  doc.add(fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"%s\"/>", cx,
              cy + r * 0.56, r * 0.62, r * 0.26, bounce.c_str()));
  gloss(doc, cx, cy, r);
}

// A separate step so that a caller can put the shine back after painting something over a ball.
// Strength multiplies the three opacities, so a value above about 1.05 pushes the brightest one
// past 1.
void gloss(SvgDoc& doc, double cx, double cy, double r, double strength) {
  const std::string hl =
      doc.linear(0, 0, 0, 1, {{0, "#FFFFFF", 0.95 * strength}, {1, "#FFFFFF", 0.12 * strength}});
  // The ellipse is rotated around its own centre, which is why hx and hy are passed twice.
  // Rotating around the origin would also move it away from the upper left.
  const double hx = cx - r * 0.30, hy = cy - r * 0.44;
  doc.add(
      fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"%s\" "
          "transform=\"rotate(-28 %.2f %.2f)\"/>",
          hx, hy, r * 0.44, r * 0.25, hl.c_str(), hx, hy));
  doc.add(fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"#FFFFFF\" fill-opacity=\"%.2f\"/>",
              cx + r * 0.30, cy - r * 0.56, r * 0.085, 0.9 * strength));
}

void colourBubble(SvgDoc& doc, int colour, double cx, double cy, double r, bool withMark,
                  double markScale) {
  const Tone& t = bubbleTone(colour);
  glossyBall(doc, cx, cy, r, t);
  if (withMark) {
    // The mark is about half as wide as the ball and sits slightly right and low, clear of most of
    // the shine. For radius 62 the size is 60.76, the shift down 8.68 and the outline 4.34. The
    // outline follows the radius and not markScale, so a smaller mark gets a relatively heavier
    // line.
    const double size = r * 0.98 * markScale;
    colourMark(doc, colour, cx + r * 0.04, cy + r * 0.14, size, "#FFFFFF", t.dark,
               std::max(1.2, r * 0.07));
  }
}

void softShadow(SvgDoc& doc, double cx, double cy, double rx, double ry, double opacity) {
  // Fading black to opacity 0 at the rim gives a soft edge without a blur filter. Call this before
  // drawing the object that casts the shadow, or it will lie on top.
  const std::string g = doc.radial(0.5, 0.5, 0.5, {{0, "#000000", opacity}, {1, "#000000", 0}});
  doc.add(fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"%s\"/>", cx, cy, rx,
              ry, g.c_str()));
}

void roundStar(SvgDoc& doc, double cx, double cy, double r, const Tone& t, double lineWidth,
               double rotationDeg) {
  const std::string pts = starPoints(cx, cy, r * 0.9, r * 0.45, 5, rotationDeg);
  const std::string fill = doc.linear(0, 0, 0, 1, {{0, t.light}, {0.5, t.base}, {1, t.dark}});
  // Outline first, wide and round-joined, so the tips come out soft.
  doc.add(
      fmt("<polygon points=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" "
          "stroke-linejoin=\"round\"/>",
          pts.c_str(), t.line.c_str(), t.line.c_str(), lineWidth * 2 + r * 0.12));
  // The same points again with a thinner stroke in the body colour, which rounds the body as well.
  // What remains visible of the outline is exactly lineWidth: with r 30 and lineWidth 2.5 the
  // strokes are 8.6 and 3.6 wide, and half their difference is 2.5.
  doc.add(
      fmt("<polygon points=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" "
          "stroke-linejoin=\"round\"/>",
          pts.c_str(), fill.c_str(), t.base.c_str(), r * 0.12));
  const std::string inner = starPoints(cx, cy - r * 0.05, r * 0.5, r * 0.24, 5, rotationDeg);
  doc.add(
      fmt("<polygon points=\"%s\" fill=\"#FFFFFF\" fill-opacity=\"0.35\" "
          "stroke=\"#FFFFFF\" stroke-opacity=\"0.35\" stroke-width=\"%.2f\" "
          "stroke-linejoin=\"round\"/>",
          inner.c_str(), r * 0.06));
  doc.add(
      fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"#FFFFFF\" "
          "fill-opacity=\"0.75\" transform=\"rotate(-30 %.2f %.2f)\"/>",
          cx - r * 0.22, cy - r * 0.28, r * 0.16, r * 0.08, cx - r * 0.22, cy - r * 0.28));
}

void gem(SvgDoc& doc, double x, double y, double size, const Tone& t) {
  // Converts box coordinates to document ones right away instead of using inBox, so lw and the
  // sparkle's radius can stay in document units. With size 50, P(50, 92) is x + 25, y + 46.
  const auto P = [&](double px, double py) {
    return std::make_pair(x + px * size / 100, y + py * size / 100);
  };
  const double lw = std::max(1.2, size * 0.04);
  const std::string body = doc.linear(0, 0, 0, 1, {{0, t.light}, {0.45, t.base}, {1, t.dark}});
  doc.add(polygon({P(8, 36), P(28, 12), P(72, 12), P(92, 36), P(50, 92)},
                  fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" stroke-linejoin=\"round\"",
                      body.c_str(), t.line.c_str(), lw)));
  // The facets are see-through white and black laid over the one body gradient: the table
  // brightest, the left side a little lighter, the right side darker. They reuse the outline's
  // corners, so their edges meet without gaps.
  doc.add(polygon({P(28, 12), P(40, 36), P(60, 36), P(72, 12)},
                  "fill=\"#FFFFFF\" fill-opacity=\"0.45\""));
  doc.add(polygon({P(8, 36), P(40, 36), P(50, 92)}, "fill=\"#FFFFFF\" fill-opacity=\"0.18\""));
  doc.add(polygon({P(60, 36), P(92, 36), P(50, 92)}, "fill=\"#000000\" fill-opacity=\"0.12\""));
  // Two separate strokes in one path: the line across the widest part, then a V from the table's
  // lower corners to the bottom tip.
  doc.add(
      fmt("<path d=\"M%.2f %.2f L%.2f %.2f M%.2f %.2f L%.2f %.2f L%.2f %.2f\" stroke=\"%s\" "
          "stroke-opacity=\"0.5\" stroke-width=\"%.2f\" fill=\"none\"/>",
          P(8, 36).first, P(8, 36).second, P(92, 36).first, P(92, 36).second, P(40, 36).first,
          P(40, 36).second, P(50, 92).first, P(50, 92).second, P(60, 36).first, P(60, 36).second,
          t.line.c_str(), lw * 0.6));
  sparkle(doc, x + size * 0.3, y + size * 0.24, size * 0.12, "#FFFFFF");
}

void glossyHeart(SvgDoc& doc, double x, double y, double size, const Tone& t) {
  const std::string body = doc.radial(0.38, 0.3, 0.8, {{0, t.light}, {0.45, t.base}, {1, t.dark}});
  // The minimum of 1.2 is applied in document units, and the result is then converted to box
  // units. Size 40 gives 2, which becomes 5, while size 20 is raised to 1.2, which becomes 6.
  const double lw = std::max(1.2, size * 0.05) * 100 / size;
  doc.add(inBox(x, y, size,
                fmt("<path d=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" "
                    "stroke-linejoin=\"round\"/>"
                    "<ellipse cx=\"29\" cy=\"27\" rx=\"13\" ry=\"8\" fill=\"#FFFFFF\" "
                    "fill-opacity=\"0.8\" transform=\"rotate(-35 29 27)\"/>"
                    "<circle cx=\"44\" cy=\"20\" r=\"3.5\" fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>",
                    heartPath().c_str(), body.c_str(), t.line.c_str(), lw)));
}

void paw(SvgDoc& doc, double x, double y, double size, const std::string& fill,
         const std::string& line, double lineWidth) {
  const double lw = lineWidth * 100 / size;
  const std::string a =
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\"", fill.c_str(), line.c_str(), lw);
  // One large pad and four toes share the same attributes, so they change colour and outline
  // together. The toes come after the pad and lie over its outline where they touch it.
  doc.add(inBox(
      x, y, size,
      fmt("<path d=\"M50 44 C68 44 84 62 84 76 C84 88 72 92 62 90 C56 89 54 86 50 86 "
          "C46 86 44 89 38 90 C28 92 16 88 16 76 C16 62 32 44 50 44 Z\" %s/>"
          "<ellipse cx=\"18\" cy=\"42\" rx=\"10\" ry=\"13\" transform=\"rotate(-20 18 42)\" %s/>"
          "<ellipse cx=\"36\" cy=\"20\" rx=\"10\" ry=\"14\" transform=\"rotate(-8 36 20)\" %s/>"
          "<ellipse cx=\"64\" cy=\"20\" rx=\"10\" ry=\"14\" transform=\"rotate(8 64 20)\" %s/>"
          "<ellipse cx=\"82\" cy=\"42\" rx=\"10\" ry=\"13\" transform=\"rotate(20 82 42)\" %s/>",
          a.c_str(), a.c_str(), a.c_str(), a.c_str(), a.c_str())));
}

void padlock(SvgDoc& doc, double x, double y, double size, const Tone& body, const Tone& shackle) {
  const double s = size / 100;
  const double lw = std::max(1.2, size * 0.045);
  // The shackle is an open line, so it is outlined like the snowflake: a stroke wider by two line
  // widths goes underneath. At size 100 that is 25 under 16. The path must stay the same as in the
  // next step, or the rim becomes uneven.
  doc.add(
      fmt("<path d=\"M%.2f %.2f L%.2f %.2f A%.2f %.2f 0 0 1 %.2f %.2f L%.2f %.2f\" "
          "fill=\"none\" stroke=\"%s\" stroke-width=\"%.2f\" stroke-linecap=\"round\"/>",
          x + 28 * s, y + 50 * s, x + 28 * s, y + 34 * s, 22 * s, 22 * s, x + 72 * s, y + 34 * s,
          x + 72 * s, y + 50 * s, shackle.line.c_str(), 16 * s + lw * 2));
  doc.add(
      fmt("<path d=\"M%.2f %.2f L%.2f %.2f A%.2f %.2f 0 0 1 %.2f %.2f L%.2f %.2f\" "
          "fill=\"none\" stroke=\"%s\" stroke-width=\"%.2f\" stroke-linecap=\"round\"/>",
          x + 28 * s, y + 50 * s, x + 28 * s, y + 34 * s, 22 * s, 22 * s, x + 72 * s, y + 34 * s,
          x + 72 * s, y + 50 * s, shackle.base.c_str(), 16 * s));
  doc.add(
      fmt("<path d=\"M%.2f %.2f A%.2f %.2f 0 0 1 %.2f %.2f\" fill=\"none\" stroke=\"%s\" "
          "stroke-opacity=\"0.8\" stroke-width=\"%.2f\" stroke-linecap=\"round\"/>",
          x + 26 * s, y + 34 * s, 24 * s, 24 * s, x + 44 * s, y + 14 * s, shackle.light.c_str(),
          5 * s));
  const std::string fill =
      doc.linear(0, 0, 0, 1, {{0, body.light}, {0.45, body.base}, {1, body.dark}});
  // Drawn after the shackle, whose legs run down to 50 while the body starts at 44, so their round
  // ends are hidden.
  doc.add(roundRect(
      x + 12 * s, y + 44 * s, 76 * s, 52 * s, 14 * s,
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\"", fill.c_str(), body.line.c_str(), lw)));
  doc.add(roundRect(x + 20 * s, y + 49 * s, 60 * s, 10 * s, 5 * s,
                    "fill=\"#FFFFFF\" fill-opacity=\"0.45\""));
  doc.add(
      fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"%s\"/>"
          "<path d=\"M%.2f %.2f L%.2f %.2f L%.2f %.2f Z\" fill=\"%s\"/>",
          x + 50 * s, y + 68 * s, 8 * s, body.line.c_str(), x + 45 * s, y + 70 * s, x + 55 * s,
          y + 70 * s, x + 50 * s, y + 86 * s, body.line.c_str()));
}

void sparkle(SvgDoc& doc, double cx, double cy, double r, const std::string& color,
             double opacity) {
  // Four quadratic curves join the tips, with their control points pulled in to 0.22 of the radius
  // on the diagonals. That makes the sides hollow: for r 15 the controls are 3.3 off the centre on
  // both axes, and each side's middle is about 7.6 away from it. A larger factor would make the
  // shape fatter.
  const double k = r * 0.22;
  doc.add(
      fmt("<path d=\"M%.2f %.2f Q%.2f %.2f %.2f %.2f Q%.2f %.2f %.2f %.2f Q%.2f %.2f %.2f %.2f "
          "Q%.2f %.2f %.2f %.2f Z\" fill=\"%s\" fill-opacity=\"%.2f\"/>",
          cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r, cx - k, cy + k,
          cx - r, cy, cx - k, cy - k, cx, cy - r, color.c_str(), opacity));
}

}  // namespace artgen

namespace artgen {

void candyButton(SvgDoc& doc, double x, double y, double w, double h, const Tone& tn,
                 ButtonState state) {
  // A disabled button differs in colour alone; its measures are those of the normal state.
  const Tone& t = state == ButtonState::Disabled ? tone::grey : tn;
  const double lw = std::max(2.0, h * 0.045);
  // Pressing moves the face down by 0.055 of the height and shortens the lip by the same amount,
  // from 0.09 to 0.035, so the face keeps its height and the bottom edge stays put. With h 100 the
  // face is 86.5 high in both cases, while its top moves from 2.25 to 7.75. Change these three
  // factors together.
  const double lip = state == ButtonState::Pressed ? h * 0.035 : h * 0.09;
  const double top = y + lw / 2 + (state == ButtonState::Pressed ? h * 0.055 : 0);
  // The width limits the radius on narrow buttons: 100 by 100 gives 30 instead of 42.
  const double r = std::min(h * 0.42, w * 0.3);
  const double bodyH = y + h - lw / 2 - lip - top;
  // A dark copy of the face, set lower by the lip. The face painted over it leaves just the lip in
  // view, which reads as the button's thickness.
  doc.add(roundRect(
      x + lw / 2, top + lip, w - lw, bodyH, r,
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\"", t.dark.c_str(), t.line.c_str(), lw)));
  // Used as the opacity of the top stop, so a pressed face looks duller towards its top.
  const double shade = state == ButtonState::Pressed ? 0.85 : 1.0;
  const std::string body =
      doc.linear(0, 0, 0, 1, {{0, t.light, shade}, {0.5, t.base}, {1, t.dark}});
  doc.add(roundRect(
      x + lw / 2, top, w - lw, bodyH, r,
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\"", body.c_str(), t.line.c_str(), lw)));
  doc.add(roundRect(
      x + r * 0.6, top + bodyH * 0.1, w - r * 1.2, bodyH * 0.32, bodyH * 0.16,
      fmt("fill=\"#FFFFFF\" fill-opacity=\"%.2f\"", state == ButtonState::Pressed ? 0.3 : 0.5)));
  doc.add(fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>",
              x + r * 0.55, top + bodyH * 0.26, bodyH * 0.06));
}

void candyPanel(SvgDoc& doc, double x, double y, double w, double h, double radius,
                const Tone& frame) {
  // The frame takes 3.5 percent of the shorter side but at least 12: a 600 by 400 panel gets 14,
  // and one with a side under about 343 gets 12.
  const double band = std::max(12.0, std::min(w, h) * 0.035);
  // Comes first so that the panel covers its upper part. It reaches 0.6 of the band below y + h,
  // so leave that much room in the document.
  softShadow(doc, x + w / 2, y + h - band, w * 0.5, band * 1.6, 0.35);
  const std::string rim =
      doc.linear(0, 0, 0, 1, {{0, frame.light}, {0.25, frame.base}, {1, frame.dark}});
  doc.add(roundRect(
      x + 2, y + 2, w - 4, h - 6, radius,
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"4\"", rim.c_str(), frame.line.c_str())));
  doc.add(roundRect(x + 10, y + 8, w - 20, band * 0.7, band * 0.35,
                    "fill=\"#FFFFFF\" fill-opacity=\"0.35\""));
  const std::string sheet = doc.linear(0, 0, 0, 1, {{0, "#FFFDF6"}, {1, "#FFEFD2"}});
  // The corner is tightened to follow the frame's inner edge: radius 40 with band 14 gives 31.6.
  // The radius must be larger than 0.6 of the band to stay positive.
  doc.add(roundRect(
      x + band, y + band, w - 2 * band, h - 2 * band - 4, radius - band * 0.6,
      fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"3\"", sheet.c_str(), frame.line.c_str())));
  // A soft dotted line inside the sheet's edge.
  doc.add(roundRect(x + band + 8, y + band + 8, w - 2 * band - 16, h - 2 * band - 20,
                    std::max(4.0, radius - band - 6),
                    "fill=\"none\" stroke=\"#F0D49A\" stroke-width=\"3\" "
                    "stroke-dasharray=\"2 9\" stroke-linecap=\"round\""));
}

void insetBox(SvgDoc& doc, double x, double y, double w, double h, double radius) {
  // The darkest tone is at the top and gives way within the first 15 percent, like a shadow under
  // an upper edge, which makes the box look sunken.
  const std::string fill =
      doc.linear(0, 0, 0, 1, {{0, "#F3DDB4"}, {0.15, "#FBEBCB"}, {1, "#FFF6E4"}});
  // Moving the edges in by 1.5, half the stroke, keeps the border inside the given box.
  doc.add(roundRect(x + 1.5, y + 1.5, w - 3, h - 3, radius,
                    fmt("fill=\"%s\" stroke=\"#D9B47A\" stroke-width=\"3\"", fill.c_str())));
}

}  // namespace artgen
