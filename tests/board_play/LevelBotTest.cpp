/*
 * Plays whole levels with the level bot and checks the plain functions it decides and reports
 * with. The fixture prepares the resources, playLevel turns a set of options into a result, and
 * resultLine makes the text that is compared and shown on failure. The aim and summary tests need
 * no board and build their input by hand. The command line tests run the built bot as a process of
 * its own and judge it by exit code and output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "BotFixture.h"
#include "Bot/LevelBot.h"
#include "support/BinaryRun.h"

namespace {

using LevelBotTest = bot_test::BotTest;

TEST_F(LevelBotTest, PlaysLevelsOneToTenEachToItsEndWithinItsShots) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    bot::PlayOptions options;
    options.level = level;
    options.seed = 7;
    const bot::PlayResult r = bot::playLevel(options);
    EXPECT_TRUE(r.ended) << bot::resultLine(r);
    EXPECT_GT(r.shotsFired, 0);
    EXPECT_LE(r.shotsFired, r.shotsGiven) << bot::resultLine(r);
    // A loss is a valid end here, so the score is checked for wins only.
    if (r.won) {
      EXPECT_GT(r.score, 0);
    }
  }
}

// The results are compared as text, so everything that resultLine prints has to repeat.
TEST_F(LevelBotTest, ALevelAndASeedRepeatExactly) {
  bot::PlayOptions options;
  options.level = 3;
  options.seed = 11;
  const std::string first = bot::resultLine(bot::playLevel(options));
  std::string error;
  // The first play followed the prepare of SetUp. Preparing again gives the second one the same
  // start.
  ASSERT_TRUE(bot::prepare(PLINKORA_RES_DIR_FOR_TESTS, error)) << error;
  EXPECT_EQ(bot::resultLine(bot::playLevel(options)), first);
  // The random policy only has to reach an end. Its result is not compared.
  options.policy = bot::Policy::Random;
  EXPECT_TRUE(bot::playLevel(options).ended);
}

TEST_F(LevelBotTest, UsesSkillsOnlyWhenAskedTo) {
  bot::PlayOptions options;
  options.level = 5;  // offers the Fire skill
  options.seed = 3;
  // Same level and seed in both plays, so the boosters option is the only difference.
  EXPECT_EQ(bot::playLevel(options).skillsUsed, 0);
  options.boosters = true;
  const bot::PlayResult r = bot::playLevel(options);
  EXPECT_GT(r.skillsUsed, 0);
  EXPECT_TRUE(r.ended);
}

// The one-star score is also the least winning score: a real win meets the goal with at least
// that score, while with the floor away the same play is won no later than the real one.
TEST_F(LevelBotTest, FloorAwayWinsAtTheGoalAndRecordsTheScoreThere) {
  for (const uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    bot::PlayOptions options;
    options.level = 5;  // one star at 10000
    options.seed = seed;
    // Both plays of a pair share level and seed and differ only in floorAway, which makes their
    // shots and scores comparable.
    const bot::PlayResult real = bot::playLevel(options);
    options.floorAway = true;
    const bot::PlayResult away = bot::playLevel(options);
    ASSERT_TRUE(real.won) << bot::resultLine(real);
    EXPECT_GE(real.goalScore, 10000) << bot::resultLine(real);
    EXPECT_LT(real.goalScore, real.score) << "the board drop and the bonus balls score after it";
    ASSERT_TRUE(away.won) << bot::resultLine(away);
    // Without the floor the win comes as soon as the goal is met. The real play may have to go on
    // for score, so it can't be the shorter one.
    EXPECT_LE(away.shotsFired, real.shotsFired);
    EXPECT_LE(away.goalScore, real.goalScore);
    // Level 5 has no plus or minus bubbles: the win cost the sheet the shots fired.
    EXPECT_EQ(away.shotsSpent, away.shotsFired);
  }
}

TEST(LevelBotAim, GreedyTakesTheMostWorthButNeverALosingShotWhileAnotherIsOpen) {
  using bot::Candidate;
  // The first pair is left at zero because the choice is checked by the landing cell. Then come
  // the landing, the worth and whether the shot loses the level.
  const Candidate high{{0, 0}, {2, 3}, 4, false};
  const Candidate low{{0, 0}, {6, 3}, 4, false};
  const Candidate worthless{{0, 0}, {1, 5}, 0, false};
  // Worth more than all the others, so a choice by worth alone would take it.
  const Candidate deadly{{0, 0}, {2, 8}, 9, true};
  const Candidate deadlyLess{{0, 0}, {2, 9}, 2, true};
  struct Case {
    const char* name;
    std::vector<Candidate> candidates;
    board::GridCell chosen;
  };
  // The right candidate stands last in three of the four lists, so taking the first one found
  // would fail.
  const Case cases[] = {
      {"most worth", {worthless, low, deadlyLess}, low.landing},
      {"a tie goes to the higher cell", {low, high}, high.landing},
      {"worth nothing beats losing at once", {deadly, worthless}, worthless.landing},
      {"only losing shots: the most worth", {deadlyLess, deadly}, deadly.landing},
  };
  engine::Random random(1);
  for (const auto& c : cases) {
    const auto aim = bot::chooseAim(c.candidates, bot::Policy::Greedy, random);
    ASSERT_TRUE(aim) << c.name;
    EXPECT_EQ(aim->landing, c.chosen) << c.name;
  }
  // With no candidates there is no aim, and the caller gets an empty result.
  EXPECT_FALSE(bot::chooseAim({}, bot::Policy::Greedy, random));
}

TEST(LevelBotSummary, WinRateAndNearestRankPercentiles) {
  std::vector<bot::PlayResult> plays;
  for (int i = 1; i <= 10; ++i) {
    bot::PlayResult r;
    r.score = i * 100;
    // The even plays win, 5 of 10.
    r.won = i % 2 == 0;
    plays.push_back(r);
  }
  const bot::Summary s = bot::summarize(plays);
  EXPECT_EQ(s.wins, 5);
  // Nearest rank takes a score that was really played, with nothing in between: 20% of 10 plays is
  // rank 2, so 200, and 90% is rank 9, so 900.
  EXPECT_EQ(s.p20, 200);
  EXPECT_EQ(s.p50, 500);
  EXPECT_EQ(s.p90, 900);
  EXPECT_EQ(bot::summaryLine(s),
            "summary plays 10 won 5 win rate 50.0% score p20 200 p50 500 p90 900");
}

// The bot's command line with `args`, quoted for the shell.
std::string botCommand(const std::string& args) {
  std::string command = "'";
  // The bot is looked for in the folder of the game's binary. The single quotes keep a path with
  // spaces in one piece, while the arguments stay outside them so that the shell splits them.
  command += (std::filesystem::path(PLINKORA_BINARY).parent_path() / "plinkora-bot").string();
  command += "' ";
  command += args;
  return command;
}

TEST(LevelBotCli, PrintsOneLinePerPlayAndASummary) {
  const auto dir = support::freshTestFolder("levelbot");
  const auto r = support::runIn(dir, botCommand("--level 2 --plays 2 --seed 4"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // Two plays from seed 4 use seeds 4 and 5. The pattern leaves win, score and stars open, since
  // only the form of the line is tested.
  const std::regex play(R"(level 2 seed [45] (won|lost) score \d+ stars [0-3] shots \d+/\d+)");
  std::istringstream lines(r.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_EQ(all.size(), 3u) << r.out;
  EXPECT_TRUE(std::regex_match(all[0], play)) << all[0];
  EXPECT_TRUE(std::regex_match(all[1], play)) << all[1];
  // rfind from position 0 finds the text only at the start of the line.
  EXPECT_EQ(all[2].rfind("summary plays 2 won ", 0), 0u) << all[2];
}

TEST(LevelBotCli, AMissingLevelOrABadNumberExitsTwoWithOneLine) {
  const auto dir = support::freshTestFolder("levelbot");
  // In order: a level that doesn't exist, a level that is no number, no plays, a negative seed, an
  // unknown policy and no level at all.
  for (const char* args : {"--level 999 --plays 1", "--level x", "--level 3 --plays 0",
                           "--level 3 --seed -4", "--level 3 --policy smart", "--plays 2"}) {
    SCOPED_TRACE(args);
    const auto r = support::runIn(dir, botCommand(args));
    EXPECT_EQ(r.exitCode, 2);
    // Counting line ends also requires the message to close with one, and any further output would
    // fail.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_EQ(r.out.rfind("plinkora-bot: ", 0), 0u) << r.out;
  }
}

}  // namespace
