/*
 * Checks the friends' score list: reading name, id, score and picture from text, choosing the
 * medal frame by place, joining the ids for a send to all, and finding the level where a friend's
 * head may stand.
 */
#include <gtest/gtest.h>

#include "Social/ScoreRecords.h"

namespace {

TEST(ScoreRecords, KeepTheAnswersOrderAndSkipWhatCannotBeRead) {
  // Three of five records remain: the third has neither name nor id, and Ilse's has only three
  // fields.
  const auto rows =
      parseScoreRecords("Mara#11#12#m.png$Me#1#7#me.png$##3#x$Teo#12#x#t.png$Ilse#13#2");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "Mara");
  EXPECT_EQ(rows[1].id, "1");
  EXPECT_EQ(rows[2].score, "x");  // shown as it came
  EXPECT_TRUE(parseScoreRecords("").empty());
}

TEST(ScoreRecords, MedalsByPlace) {
  EXPECT_EQ(medalFrameForPlace(1), std::string());
  EXPECT_EQ(medalFrameForPlace(2), std::string("cebian_yin.png"));
  EXPECT_EQ(medalFrameForPlace(3), std::string("cebian_tong.png"));
  EXPECT_EQ(medalFrameForPlace(4), std::nullopt);
  EXPECT_EQ(medalFrameForPlace(9), std::nullopt);
}

TEST(ScoreRecords, SendAllIdsLeaveThePlayerOut) {
  const auto rows = parseScoreRecords("Mara#11#12#m$Me#1#7#me$Teo#12#3#t");
  // The player, id 1, is left out, and each remaining id carries its own leading comma.
  EXPECT_EQ(sendAllIdText(listedFriendIds(rows, "1")), ",11,12");
  EXPECT_EQ(sendAllIdText(listedFriendIds(parseScoreRecords("Me#1#7#me"), "1")), "");
}

TEST(ScoreRecords, AHeadStandsOnlyAtALevelWithAButton) {
  struct Case {
    const char* score;
    std::optional<int> level;
  };
  for (const Case& c : std::vector<Case>{{"1", 1},
                                         {"195", 195},
                                         {"0", std::nullopt},
                                         {"196", std::nullopt},
                                         {"-3", std::nullopt},
                                         {"12a", std::nullopt},
                                         {"", std::nullopt}}) {
    // The score doubles as the level here. The whole text must be a number from 1 to 195, so "12a"
    // is refused and not read as 12.
    EXPECT_EQ(headLevel({"n", "id", c.score, ""}, 195), c.level) << c.score;
  }
}

}  // namespace
