/*
 * Turns a save value into the text the store holds, with one visitor overload for each kind the
 * variant can have.
 */
#include "Common/progress/SaveValue.h"

#include <charconv>
#include <cmath>

namespace {

std::string numberText(double d) {
  // Whole numbers print like integers so 30.0 is saved as "30", not "30.0".
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) {
    // The bound tested above lies just under the int64_t maximum of about 9.22e18, so this cast
    // cannot overflow.
    return std::to_string(static_cast<int64_t>(d));
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  // std::to_chars writes no terminating zero, so the length comes from result.ptr.
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string SaveValue::text() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "nil"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const { return numberText(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value_);
}
