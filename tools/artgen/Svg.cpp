/*
 * Builds SVG pictures as plain text. The gradient, filter and clip builders append a definition to
 * one string and hand back a url(#id) reference, which callers place in elements that go into a
 * second string. The output methods join the two strings without changing them, so a picture can
 * be written or embedded repeatedly, but what is added later is missing from text already taken.
 */
#include "tools/artgen/Svg.h"

#include <cstdarg>
#include <cstdio>

namespace artgen {

std::string fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The measuring pass uses up its argument list, so it runs on a copy and leaves the first list
  // for the writing pass.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out(static_cast<size_t>(n), '\0');
  // The extra byte is for the terminator, which lands on the string's own closing null. For "l0" n
  // is 2 and the limit 3; a limit of 2 would lose the "0".
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  va_end(args);
  return out;
}

namespace {

std::string stopsXml(const std::vector<Stop>& stops) {
  std::string s;
  for (const Stop& st : stops)
    s += fmt("<stop offset=\"%.3f\" stop-color=\"%s\" stop-opacity=\"%.3f\"/>", st.at,
             st.color.c_str(), st.opacity);
  return s;
}

}  // namespace

std::string SvgDoc::newId(const char* prefix) {
  // One counter serves all prefixes, so numbers do not restart: with picture prefix "t", linear()
  // then blur() give "tl0" and "tf1".
  return fmt("%s%s%d", prefix_.c_str(), prefix, nextId_++);
}

std::string SvgDoc::linear(double x1, double y1, double x2, double y2,
                           const std::vector<Stop>& stops, bool userSpace) {
  const std::string id = newId("l");
  defs_ +=
      fmt("<linearGradient id=\"%s\" x1=\"%.3f\" y1=\"%.3f\" x2=\"%.3f\" y2=\"%.3f\"%s>%s"
          "</linearGradient>",
          id.c_str(), x1, y1, x2, y2, userSpace ? " gradientUnits=\"userSpaceOnUse\"" : "",
          stopsXml(stops).c_str());
  return "url(#" + id + ")";
}

std::string SvgDoc::radial(double cx, double cy, double r, const std::vector<Stop>& stops,
                           double fx, double fy, bool userSpace) {
  const std::string id = newId("r");
  std::string focus;
  // A negative fx leaves the focus out, and SVG then puts it at the centre; fy is not looked at in
  // that case.
  if (fx >= 0) focus = fmt(" fx=\"%.3f\" fy=\"%.3f\"", fx, fy);
  defs_ +=
      fmt("<radialGradient id=\"%s\" cx=\"%.3f\" cy=\"%.3f\" r=\"%.3f\"%s%s>%s</radialGradient>",
          id.c_str(), cx, cy, r, focus.c_str(),
          userSpace ? " gradientUnits=\"userSpaceOnUse\"" : "", stopsXml(stops).c_str());
  return "url(#" + id + ")";
}

std::string SvgDoc::blur(double deviation) {
  const std::string id = newId("f");
  // The filter area reaches half a box beyond the shape on each side, giving the blur room to fade
  // before it is cut off. The doubled percent signs print as single ones.
  defs_ +=
      fmt("<filter id=\"%s\" x=\"-50%%\" y=\"-50%%\" width=\"200%%\" height=\"200%%\">"
          "<feGaussianBlur stdDeviation=\"%.3f\"/></filter>",
          id.c_str(), deviation);
  return "url(#" + id + ")";
}

std::string SvgDoc::greyscale() {
  const std::string id = newId("g");
  // Slope and intercept squeeze the range: red and green run from 0.12 to 0.97, blue from 0.14 to
  // 0.99, which leaves a slightly cool grey.
  defs_ +=
      fmt("<filter id=\"%s\"><feColorMatrix type=\"saturate\" values=\"0.08\"/>"
          "<feComponentTransfer><feFuncR type=\"linear\" slope=\"0.85\" intercept=\"0.12\"/>"
          "<feFuncG type=\"linear\" slope=\"0.85\" intercept=\"0.12\"/>"
          "<feFuncB type=\"linear\" slope=\"0.85\" intercept=\"0.14\"/></feComponentTransfer>"
          "</filter>",
          id.c_str());
  return "url(#" + id + ")";
}

std::string SvgDoc::clip(const std::string& shapes) {
  const std::string id = newId("c");
  defs_ += fmt("<clipPath id=\"%s\">%s</clipPath>", id.c_str(), shapes.c_str());
  return "url(#" + id + ")";
}

std::string SvgDoc::str() const {
  return fmt(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
      "viewBox=\"0 0 %d %d\">\n<defs>%s</defs>\n%s\n</svg>\n",
      width_, height_, width_, height_, defs_.c_str(), body_.c_str());
}

std::string SvgDoc::nested(double x, double y) const {
  return fmt(
      "<svg x=\"%.2f\" y=\"%.2f\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">"
      "<defs>%s</defs>%s</svg>",
      x, y, width_, height_, width_, height_, defs_.c_str(), body_.c_str());
}

std::string SvgDoc::placed(const std::string& idPrefix, double x, double y, double scale) const {
  std::string inner = nested(0, 0);
  // Definitions and references must be renamed alike or the links break. With idPrefix "t3_",
  // id="l0" becomes id="t3_l0" and url(#l0) becomes url(#t3_l0).
  for (const std::string from : {"id=\"", "url(#"}) {
    const std::string to = from + idPrefix;
    // The search resumes after the inserted text, because the replacement starts with the very
    // string being sought and would otherwise match again without end.
    for (size_t at = inner.find(from); at != std::string::npos;
         at = inner.find(from, at + to.size()))
      inner.replace(at, from.size(), to);
  }
  return fmt("<g transform=\"translate(%.2f %.2f) scale(%.4f)\">%s</g>", x, y, scale,
             inner.c_str());
}

}  // namespace artgen
