#pragma once

#include <optional>
#include <string_view>

namespace synth {

// "A4" = 440 Hz, "C#5", "Bb3", or a plain number of Hz ("600", "87.5"). Nothing for any
// other text.
std::optional<double> parsePitch(std::string_view text);

// A number, or a fraction "3/4".
std::optional<double> parseNumber(std::string_view text);

}  // namespace synth
