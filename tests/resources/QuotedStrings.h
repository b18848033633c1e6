#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace restest {

// A quoted string of a source or data file and the line it starts on (from 1).
struct QuotedString {
  std::string text;
  int line = 0;
  std::string call;  // "setName" for setName("x"): the call it is the first argument of
};

// The string literals of C++ source text: comments, character literals, digit separators
// and #include lines are skipped; raw strings and encoding prefixes are understood, escapes
// decoded, and literals that follow each other ("Tex/" "a.png") joined as the compiler
// joins them. JSON text reads the same way.
std::vector<QuotedString> quotedStrings(std::string_view text);

// The words of plain data text (a sheet, a list) that could be file names: runs of letters,
// digits and "_-./%" on each line.
std::vector<QuotedString> nameTokens(std::string_view text);

}  // namespace restest
