/*
 * Runs tables of inputs through the string splitter and the digit slicer, and spot-checks the
 * calendar day count around leap years.
 */
#include <gtest/gtest.h>

#include "Lib/Date.h"
#include "Lib/TextUtil.h"

namespace {

using Pieces = std::vector<std::string>;

// Text with n separators gives n + 1 pieces, so empty text still gives one empty piece. Blanks are
// not trimmed.
TEST(SplitterTest, PiecesKeepEveryEmptyAndBlankPiece) {
  const std::vector<std::pair<std::string, Pieces>> cases = {
      {"1,3,2", {"1", "3", "2"}},
      {"1,,2", {"1", "", "2"}},
      {"1,2,", {"1", "2", ""}},
      {",1", {"", "1"}},
      {"", {""}},
      {"1, 2", {"1", " 2"}},
      {"401", {"401"}},
      {",", {"", ""}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(script_string_split(text, ','), expected) << '"' << text << '"';
  }
  EXPECT_EQ(splitString("a-b", '-'), (Pieces{"a", "b"}));
}

// Positions count from 1 at the left and include both ends: 3 to 4 of 21210399 is 21.
TEST(SubStringTest, ReadsDigitSlicesOfCodes) {
  struct Case {
    long long value;
    int first, last;
    std::optional<int64_t> expected;
  };
  const Case cases[] = {
      {21210399, 2, 2, 1},
      {21210399, 3, 4, 21},
      {21210399, 7, 8, 99},
      {21210399, 1, 1, 2},
      {21210399, 9, 10, std::nullopt},
      {21210399, 8, 12, 9},  // a slice running past the end keeps what is there
      {21210399, 4, 3, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(subString(c.value, c.first, c.last), c.expected)
        << c.value << " [" << c.first << ", " << c.last << "]";
  }
  EXPECT_EQ(subString("12ab", 1, 2), 12);
  // The slice is "2b"; one character that is no digit voids the whole slice.
  EXPECT_EQ(subString("12ab", 2, 3), std::nullopt);
  EXPECT_EQ(subString("", 1, 1), std::nullopt);
}

TEST(DaysFromCivilTest, CountsCalendarDaysAcrossLeapRules) {
  EXPECT_EQ(days_from_civil(1970, 1, 1), 0);
  EXPECT_EQ(days_from_civil(1969, 12, 31), -1);
  // Two years of 365 days, 31 days of January and 28 of February make 789.
  EXPECT_EQ(days_from_civil(1972, 2, 29), 789);
  EXPECT_EQ(days_from_civil(1972, 3, 1), 790);
  EXPECT_EQ(days_from_civil(1900, 3, 1) - days_from_civil(1900, 2, 28), 1);
  EXPECT_EQ(days_from_civil(2000, 3, 1) - days_from_civil(2000, 2, 28), 2);
}

}  // namespace
