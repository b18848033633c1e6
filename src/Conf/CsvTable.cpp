/*
 * Splits the text into rows of fields in one pass, character by character. endField closes a field
 * and endRow a whole row; the quoted flag decides whether commas and line ends separate or are
 * kept as text.
 */
#include "Conf/CsvTable.h"

CsvTable CsvTable::parse(const std::string& text) {
  CsvTable table;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  bool rowHasContent = false;
  int line = 1;
  int quoteLine = 0;

  auto endField = [&] {
    row.push_back(field);
    field.clear();
  };
  auto endRow = [&] {
    endField();
    table.rows.push_back(std::move(row));
    row.clear();
    rowHasContent = false;
  };

  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        // A doubled quote stands for one, so "a""b" yields a"b; the extra step skips the second.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    switch (c) {
      case '"':
        quoted = true;
        quoteLine = line;
        // Even an empty pair of quotes counts as content, so a last line holding only that still
        // becomes a row.
        rowHasContent = true;
        break;
      case ',':
        endField();
        rowHasContent = true;
        break;
      case '\r':
        break;
      case '\n':
        endRow();
        ++line;
        break;
      default:
        field += c;
        rowHasContent = true;
    }
  }
  if (quoted) {
    table.error = "a quote opened on line " + std::to_string(quoteLine) + " is never closed";
  }
  // A last line without its line end still counts.
  if (rowHasContent || !field.empty()) endRow();
  return table;
}
