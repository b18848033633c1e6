#pragma once

#include <string>
#include <utility>
#include <vector>

namespace artgen {

// printf into a std::string; every number in the art goes through here.
std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

struct Stop {
  double at;  // 0..1
  std::string color;
  double opacity = 1.0;
};

// One SVG picture of a fixed pixel size: a defs section for gradients and filters, and a body.
class SvgDoc final {
 public:
  SvgDoc(int width, int height, std::string idPrefix = "")
      : width_(width), height_(height), prefix_(std::move(idPrefix)) {}

  int width() const { return width_; }
  int height() const { return height_; }

  // A new id, unique inside this picture.
  std::string newId(const char* prefix);

  // Gradients return "url(#id)" for fill or stroke.
  std::string linear(double x1, double y1, double x2, double y2, const std::vector<Stop>& stops,
                     bool userSpace = false);
  std::string radial(double cx, double cy, double r, const std::vector<Stop>& stops, double fx = -1,
                     double fy = -1, bool userSpace = false);
  // A gaussian blur filter; returns "url(#id)".
  std::string blur(double deviation);
  // Drains the colour (for the grey look of locked items); returns "url(#id)".
  std::string greyscale();
  // A clip path from the given shapes; returns "url(#id)".
  std::string clip(const std::string& shapes);

  void add(const std::string& element) { body_ += element; }
  void addDef(const std::string& def) { defs_ += def; }

  std::string str() const;
  // This picture as an element of another one, with its top-left corner at (x, y).
  std::string nested(double x, double y) const;
  // The same, scaled about its top-left corner and with its ids renamed, so that pictures that
  // share ids can sit side by side.
  std::string placed(const std::string& idPrefix, double x, double y, double scale) const;

 private:
  int width_;
  int height_;
  std::string prefix_;
  int nextId_ = 0;
  std::string defs_;
  std::string body_;
};

}  // namespace artgen
