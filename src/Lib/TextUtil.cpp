/*
 * Splits strings and reads whole numbers out of them. The slice readers end in the strict number
 * parser, so a bad range and a bad numeral both come back as nullopt.
 */
#include "Lib/TextUtil.h"

#include <charconv>

// "a,,b" split at a comma gives "a", "" and "b"; an empty text gives one empty piece.
std::vector<std::string> script_string_split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<std::string> splitString(const std::string& text, char separator) {
  return script_string_split(text, separator);
}

std::optional<int64_t> parseWholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Parsing stops quietly at the first foreign character, so "12x" is caught only by the end
  // check; a value too big for 64 bits sets the error code.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<int64_t> subString(const std::string& value, int first, int last) {
  if (first < 1 || last < first || static_cast<size_t>(first) > value.size()) {
    return std::nullopt;
  }
  // A last position beyond the text is cut off by substr: "123" from 2 to 9 reads 23.
  const size_t count = static_cast<size_t>(last - first + 1);
  return parseWholeNumber(value.substr(static_cast<size_t>(first - 1), count));
}

std::optional<int64_t> subString(int64_t value, int first, int last) {
  return subString(std::to_string(value), first, last);
}
