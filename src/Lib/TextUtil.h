#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Splits `text` at every `separator`, matched literally. Pieces are not trimmed; empty
// pieces are kept (leading, trailing and doubled separators), and the list is never empty.
std::vector<std::string> script_string_split(const std::string& text, char separator);
// The same splitter under the name the screens use.
std::vector<std::string> splitString(const std::string& text, char separator);

// Reads characters `first`..`last` (1-based, both included) of the value's text as a
// whole number; nullopt when the slice is empty, out of range or not a numeral.
std::optional<int64_t> subString(const std::string& value, int first, int last);
std::optional<int64_t> subString(int64_t value, int first, int last);

// A whole decimal number with an optional leading minus and nothing else; nullopt otherwise.
std::optional<int64_t> parseWholeNumber(const std::string& text);
