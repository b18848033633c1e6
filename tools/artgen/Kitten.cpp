/*
 * Builds SVG markup for a cartoon kitten's head, its eyes alone, and a paw, adding each piece to
 * the caller's document. Each drawing function divides w by 100, so its numbers are hundredths of
 * the width measured from (cx, cy), with y growing downward. Later elements paint over earlier
 * ones, so the order of the add calls is the stacking order. The head calls the eye routine
 * partway through its own drawing.
 */
#include "tools/artgen/Kitten.h"

#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {
const char* kFur = "#FFB04A";
const char* kFurLight = "#FFD79A";
const char* kFurDark = "#E8841E";
const char* kLine = "#7A3E0E";
const char* kMuzzle = "#FFF4E2";
}  // namespace

// (cx, cy) is the point midway between the eyes, and w is the full head width, not that of the
// pair. With w = 200, s is 2 and the eyes sit 40 either side of cx.
void kittenEyes(SvgDoc& d, double cx, double cy, double w, Mood mood) {
  const double s = w / 100;
  const auto P = [&](double x, double y) { return fmt("%.2f %.2f", cx + x * s, cy + y * s); };
  for (int side = -1; side <= 1; side += 2) {
    const double ex = 20 * side;
    if (mood == Mood::Blink || mood == Mood::Happy) {
      // Happy eyes are closed smiles; blinking uses the same curve.
      d.add(
          fmt("<path d=\"M%s Q%s %s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%.2f\" "
              "stroke-linecap=\"round\"/>",
              P(ex - 8, 2).c_str(), P(ex, -7).c_str(), P(ex + 8, 2).c_str(), kLine, 4.2 * s));
      // Closed eyes have no pupil or highlights, so only Sad and Surprised get past here.
      continue;
    }
    const double ry = mood == Mood::Surprised ? 11 : 10;
    d.add(fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"#3A2414\"/>",
              cx + ex * s, cy, 8.4 * s, ry * s));
    // The highlight offsets are not multiplied by side, so both eyes catch the light at upper left
    // instead of mirroring each other.
    d.add(
        fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"#FFFFFF\"/>"
            "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"#FFFFFF\"/>",
            cx + (ex - 3) * s, cy - 4 * s, 3.4 * s, cx + (ex + 3) * s, cy + 4 * s, 1.6 * s));
    if (mood == Mood::Sad) {
      // Worried brows and a tear.
      d.add(
          fmt("<path d=\"M%s L%s\" stroke=\"%s\" stroke-width=\"%.2f\" stroke-linecap=\"round\"/>",
              P(ex - 9 * side, -16).c_str(), P(ex + 6 * side, -20).c_str(), kLine, 3 * s));
      d.add(fmt(
          "<path d=\"M%s C%s %s %s C%s %s %s\" fill=\"#7CCBFF\" stroke=\"#2F7DC0\" "
          "stroke-width=\"%.2f\"/>",
          P(ex + 4 * side, 8).c_str(), P(ex + 10 * side, 16).c_str(), P(ex + 9 * side, 22).c_str(),
          P(ex + 4 * side, 22).c_str(), P(ex - 1 * side, 22).c_str(), P(ex - 1 * side, 16).c_str(),
          P(ex + 4 * side, 8).c_str(), 1.2 * s));
    }
  }
}

// parts is a bit mask. No position depends on it, so parts drawn separately with the same cx, cy
// and w still line up. The mood changes just the eyes and the mouth.
void kittenHead(SvgDoc& d, double cx, double cy, double w, Mood mood, int parts) {
  const double s = w / 100;
  const auto X = [&](double x) { return cx + x * s; };
  const auto Y = [&](double y) { return cy + y * s; };
  const double lw = 3.2 * s;
  const std::string fur = d.radial(0.4, 0.3, 0.8, {{0, kFurLight}, {0.5, kFur}, {1, kFurDark}});
  // Ears behind the head.
  for (int side = -1; side <= 1 && (parts & kKittenEars); side += 2) {
    // side mirrors x only. Ears go in first so that the face ellipse covers their lower corners,
    // while the tips at -40 stay clear of its top at -34.
    d.add(polygon({{X(30 * side), Y(-40)}, {X(44 * side), Y(-6)}, {X(10 * side), Y(-24)}},
                  fmt("fill=\"%s\" stroke=\"%s\" stroke-width=\"%.2f\" stroke-linejoin=\"round\"",
                      kFur, kLine, lw)));
    d.add(polygon({{X(30 * side), Y(-32)}, {X(38 * side), Y(-10)}, {X(17 * side), Y(-22)}},
                  "fill=\"#FF9EB8\""));
  }
  if (parts & kKittenFace) {
    d.add(
        fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"%s\" stroke=\"%s\" "
            "stroke-width=\"%.2f\"/>",
            X(0), Y(4), 47 * s, 38 * s, fur.c_str(), kLine, lw));
    // Tabby stripes on the forehead.
    d.add(
        fmt("<path d=\"M%.2f %.2f L%.2f %.2f M%.2f %.2f L%.2f %.2f M%.2f %.2f L%.2f %.2f\" "
            "stroke=\"%s\" stroke-width=\"%.2f\" stroke-linecap=\"round\"/>",
            X(0), Y(-32), X(0), Y(-20), X(-10), Y(-30), X(-8), Y(-21), X(10), Y(-30), X(8), Y(-21),
            kFurDark, 4 * s));
    d.add(fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"%s\"/>", X(0), Y(20),
              24 * s, 16 * s, kMuzzle));
  }
  // The eyes must follow the fur, which would otherwise hide them. They sit 2 units below the
  // head's centre but take the same w, so the scales match.
  if (parts & kKittenEyes) kittenEyes(d, cx, Y(2), w, mood);
  // Cheeks, nose, whiskers.
  if (parts & kKittenFace) {
    for (int side = -1; side <= 1; side += 2) {
      d.add(
          fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"#FF8FB0\" "
              "fill-opacity=\"0.6\"/>",
              X(32 * side), Y(16), 7 * s, 4.5 * s));
      d.add(
          fmt("<path d=\"M%.2f %.2f L%.2f %.2f M%.2f %.2f L%.2f %.2f\" stroke=\"%s\" "
              "stroke-width=\"%.2f\" stroke-linecap=\"round\" stroke-opacity=\"0.7\"/>",
              X(22 * side), Y(18), X(46 * side), Y(14), X(22 * side), Y(23), X(45 * side), Y(25),
              kLine, 1.6 * s));
    }
    d.add(
        fmt("<path d=\"M%.2f %.2f L%.2f %.2f L%.2f %.2f Z\" fill=\"#FF7A9C\" stroke=\"%s\" "
            "stroke-width=\"%.2f\" stroke-linejoin=\"round\"/>",
            X(-4), Y(12), X(4), Y(12), X(0), Y(17), kLine, 1.4 * s));
    d.add(
        fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"#FFFFFF\" "
            "fill-opacity=\"0.55\" transform=\"rotate(-20 %.2f %.2f)\"/>",
            X(-24), Y(-16), 11 * s, 6 * s, X(-24), Y(-16)));
  }
  if (!(parts & kKittenMouth)) return;
  // The control point at 21 lies above the ends at 27, so the curve peaks at 24 and reads as a
  // frown.
  if (mood == Mood::Sad) {
    d.add(
        fmt("<path d=\"M%.2f %.2f Q%.2f %.2f %.2f %.2f\" fill=\"none\" stroke=\"%s\" "
            "stroke-width=\"%.2f\" stroke-linecap=\"round\"/>",
            X(-7), Y(27), X(0), Y(21), X(7), Y(27), kLine, 2.4 * s));
  } else if (mood == Mood::Surprised) {
    d.add(fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"#C2456A\"/>", X(0),
              Y(25), 4 * s, 5 * s));
  } else {
    // Happy and Blink share this mouth: two dips, each 3 units deep, meeting under the nose.
    d.add(
        fmt("<path d=\"M%.2f %.2f Q%.2f %.2f %.2f %.2f Q%.2f %.2f %.2f %.2f\" fill=\"none\" "
            "stroke=\"%s\" stroke-width=\"%.2f\" stroke-linecap=\"round\"/>",
            X(-8), Y(19), X(-4), Y(25), X(0), Y(19), X(4), Y(25), X(8), Y(19), kLine, 2.2 * s));
  }
}

// The shapes are placed upright and the enclosing group turns them about (cx, cy), so no
// coordinate below involves the angle. A positive rotationDeg turns the paw clockwise.
void kittenPaw(SvgDoc& d, double cx, double cy, double w, double rotationDeg) {
  const double s = w / 100;
  std::string g = fmt("<g transform=\"rotate(%.2f %.2f %.2f)\">", rotationDeg, cx, cy);
  g +=
      fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"%s\" stroke=\"%s\" "
          "stroke-width=\"%.2f\"/>",
          cx, cy, 40 * s, 46 * s, kFur, kLine, 6 * s);
  g += fmt("<ellipse cx=\"%.2f\" cy=\"%.2f\" rx=\"%.2f\" ry=\"%.2f\" fill=\"#FF9EB8\"/>", cx,
           cy + 10 * s, 16 * s, 13 * s);
  // The middle toe sits 5 units higher than its neighbours. With w = 50 the toes have x offsets of
  // -8, 0 and 8 and y offsets of -8, -10.5 and -8.
  for (int i = -1; i <= 1; ++i)
    g += fmt("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"#FF9EB8\"/>", cx + i * 16 * s,
             cy - 16 * s + (i == 0 ? -5 : 0) * s, 7 * s);
  g += "</g>";
  d.add(g);
}

}  // namespace artgen
