/*
 * Checks the texts built from a number, a name or a flag, and how a remaining time is worded.
 */
#include <gtest/gtest.h>

#include "Lang/LangTexts.h"

namespace {

TEST(LangTextsTest, BuiltTexts) {
  EXPECT_EQ(levelTitleText(12, false), "Level 12");
  EXPECT_EQ(levelTitleText(12, true), "(Hard) Level 12");
  EXPECT_EQ(watchVideoText(3), "Watch video to get 3 extra bubbles!");
  EXPECT_EQ(failDlgTitleText(), "10 Extra bubbles");
  EXPECT_EQ(packDiscountText(20), "Save 20%");
  EXPECT_EQ(requestLineText("Ann", "AskYouForLife"), "Ann asks you for a life.");
}

TEST(LangTextsTest, UnlimitedLivesLeftRoundsUpToTheUnit) {
  // Above a day the time counts in days and above an hour in hours, both rounded up; exactly 3600
  // seconds already shows as minutes and seconds.
  const std::pair<int64_t, const char*> cases[] = {
      {86401, "2 Days"}, {172800, "2 Days"}, {86400, "24 Hours"}, {3601, "2 Hours"},
      {3600, "60:00"},   {125, "02:05"},     {0, "00:00"},        {-5, "00:00"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(unlimitedLivesLeftText(seconds), text) << seconds;
  }
  EXPECT_EQ(unlimitedLivesShopText(125), "Unlimited lives: 02:05");
}

}  // namespace
