#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/Palette.h"
#include "tools/artgen/Svg.h"

namespace artgen {

using Points = std::vector<std::pair<double, double>>;

// Content drawn in a 100 x 100 box, placed with its top-left at (x, y) and `size` px wide.
std::string inBox(double x, double y, double size, const std::string& content);
std::string polygon(const Points& pts, const std::string& attrs);
std::string starPoints(double cx, double cy, double outer, double inner, int points,
                       double rotationDeg = -90);
std::string roundRect(double x, double y, double w, double h, double r, const std::string& attrs);

// The four colour marks, in a 100 x 100 box: 1 flame, 2 bolt, 3 snowflake, 4 leaf.
// Drawn as a light silhouette with an outline of `lineWidth` px at the given size.
void colourMark(SvgDoc& doc, int colour, double cx, double cy, double size, const std::string& fill,
                const std::string& line, double lineWidth);

// A glossy ball: body gradient, outline, reflected light at the bottom and a highlight.
void glossyBall(SvgDoc& doc, double cx, double cy, double r, const Tone& t, double lineWidth = -1);
// Only the highlight and the sparkle of a glossy ball, for shells drawn over a ball.
void gloss(SvgDoc& doc, double cx, double cy, double r, double strength = 1.0);
// A coloured bubble of the board: glossy ball plus its colour mark.
void colourBubble(SvgDoc& doc, int colour, double cx, double cy, double r, bool withMark = true,
                  double markScale = 1.0);

// Icon shapes in a 100 x 100 box (paths only, no paint).
std::string heartPath();
std::string flamePath();
std::string boltPath();
std::string leafPath();
std::string snowflakeStrokes();

// A soft shadow ellipse under an object.
void softShadow(SvgDoc& doc, double cx, double cy, double rx, double ry, double opacity = 0.3);
// A five-point star with rounded tips, filled with a vertical gradient of the tone.
void roundStar(SvgDoc& doc, double cx, double cy, double r, const Tone& t, double lineWidth,
               double rotationDeg = -90);
// A faceted gem (the diamond currency).
void gem(SvgDoc& doc, double x, double y, double size, const Tone& t);
// A glossy heart.
void glossyHeart(SvgDoc& doc, double x, double y, double size, const Tone& t);
// A paw print.
void paw(SvgDoc& doc, double x, double y, double size, const std::string& fill,
         const std::string& line, double lineWidth);
// A padlock.
void padlock(SvgDoc& doc, double x, double y, double size, const Tone& body, const Tone& shackle);
// A sparkle: four-point star.
void sparkle(SvgDoc& doc, double cx, double cy, double r, const std::string& color,
             double opacity = 1.0);

}  // namespace artgen

namespace artgen {

enum class ButtonState { Normal, Pressed, Disabled };

// A candy button: a darker lip under a glossy body. Fills the whole w x h box.
void candyButton(SvgDoc& doc, double x, double y, double w, double h, const Tone& t,
                 ButtonState state);
// A dialog panel: a thick coloured frame around a cream sheet.
void candyPanel(SvgDoc& doc, double x, double y, double w, double h, double radius,
                const Tone& frame);
// An inset box inside a panel.
void insetBox(SvgDoc& doc, double x, double y, double w, double h, double radius);

}  // namespace artgen
