#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>

// One value as the save store takes it: nothing, a boolean, a number or a text. The save
// operations store the value's text whatever their name says, so this keeps the kind.
class SaveValue final {
 public:
  // Nothing: stored as "nil".
  SaveValue() = default;
  SaveValue(bool b) : value_(b) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) SaveValue(T n) : value_(static_cast<int64_t>(n)) {}
  SaveValue(double d) : value_(d) {}
  SaveValue(float f) : value_(static_cast<double>(f)) {}
  SaveValue(std::string s) : value_(std::move(s)) {}
  SaveValue(const char* s) : value_(std::string(s)) {}

  bool isNothing() const { return std::holds_alternative<std::monostate>(value_); }
  const auto& variant() const { return value_; }

  // "true"/"false"; whole numbers without a decimal point; other numbers as the shortest
  // decimal that reads back the same; a text unchanged; nothing as "nil".
  std::string text() const;

  bool operator==(const SaveValue&) const = default;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string> value_;
};
