#pragma once

#include <optional>
#include <string>

namespace engine::base64 {

// Standard alphabet, "=" padding, no line breaks.
std::string encode(const std::string& bytes);
// Strict: a character outside the alphabet or bad padding gives nullopt.
std::optional<std::string> decode(const std::string& text);

}  // namespace engine::base64
