#include <gtest/gtest.h>

#include <string>

#include "BotFixture.h"
#include "Bot/LevelBot.h"

namespace {

// The road stays open: the first, a middle and the last level of the first, a middle and the
// last episode are each won by the greedy bot in a few seeds, and every play ends by the rules
// (won or failed, never left with a board that does not come to rest). A change to the board
// rules or to the level generator that makes one of them unwinnable fails here, not in a
// player's hands.
using LevelRoadTest = bot_test::BotTest;

TEST_F(LevelRoadTest, FirstMiddleAndLastLevelsOfEpisodesStayWinnable) {
  constexpr int kSeeds = 8;
  for (const int level : {1, 8, 15, 91, 98, 105, 181, 188, 195}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(bot::levelExists(level));
    int wins = 0;
    std::string plays;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      bot::PlayOptions options;
      options.level = level;
      options.seed = static_cast<uint64_t>(seed);
      const bot::PlayResult r = bot::playLevel(options);
      EXPECT_TRUE(r.ended) << bot::resultLine(r);
      wins += r.won ? 1 : 0;
      plays += bot::resultLine(r) + "\n";
    }
    EXPECT_GT(wins, 0) << "no greedy win in " << kSeeds << " seeds:\n" << plays;
  }
}

}  // namespace
