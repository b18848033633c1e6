#pragma once

#include <optional>
#include <string>
#include <vector>

// A comma-separated table as spreadsheets export it: fields holding a comma, a quote or a
// line break are in double quotes, a quote inside them is doubled. Line ends may be LF or
// CRLF.
struct CsvTable {
  std::vector<std::vector<std::string>> rows;
  // Set when the text is malformed (an unterminated quote): what and on which line.
  std::optional<std::string> error;

  static CsvTable parse(const std::string& text);
};
