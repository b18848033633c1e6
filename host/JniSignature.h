#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The codes of a JNI method descriptor that the bridge uses: 'I' a 32-bit integer (also a
// callback handle), 'Z' a boolean, 'T' a text (Ljava/lang/String;), 'V' no result.
struct JniSignature {
  std::vector<char> arguments;
  char result = 'V';

  static std::optional<JniSignature> parse(std::string_view descriptor);
  // True when `args` is an array whose values have exactly these types.
  bool accepts(const nlohmann::json& args) const;
};

}  // namespace host
