#pragma once

#include <stdexcept>
#include <string>

namespace synth {

// A fault in a recipe's text, with the line that holds it (0 when it concerns the whole
// recipe).
class RecipeError final : public std::runtime_error {
 public:
  RecipeError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace synth
