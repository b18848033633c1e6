#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/SaveFlags.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "level_screen/LevelRoad.h"
#include "level_screen/LevelRunFixture.h"
#include "support/BinaryRun.h"
#include "support/ShortLevels.h"

namespace level_test {
namespace {

namespace fs = std::filesystem;

class LevelLossRun : public LevelRun {};

// Level 1 with a single shot: the shot misses, the out-of-bubbles offer opens; its Close
// gives the level up for the retry dialog, whose Retry starts the level again. Both starts
// took a life and the exit between them gave none back.
TEST_F(LevelLossRun, ALostLevelsOfferRefusedLeadsToARetryThatTakesALife) {
  const auto run = play(std::string(kFreshStartToLevelOne) + kLevelOneOpening + kShotAside +
                            "screenshot offer.png\n"
                            "tap 642 932\n"  // Close of the offer
                            "wait 1.5\n"
                            "screenshot retry.png\n"
                            "tap 360 498\n"  // Retry
                            "wait 3\n" +
                            // A shot in the new start: ending the run in a level before its
                            // first shot would give that start's life back.
                            kLevelOneOpening + kShotAside,
                        1);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t offer = traceLine(run.out, "dialog GameFailDlg");
  ASSERT_NE(offer, std::string::npos) << run.out;
  EXPECT_EQ(countLines(run.out.substr(0, offer), "shot"), 1u) << run.out;
  const size_t retry = traceLine(run.out, "dialog RetryDlg", offer);
  ASSERT_NE(retry, std::string::npos) << run.out;
  EXPECT_NE(traceLine(run.out, "scene GameScene", retry), std::string::npos)
      << "Retry starts the level again\n"
      << run.out;
  EXPECT_EQ(traceLine(run.out, "scene WorldScene", offer), std::string::npos) << run.out;
  EXPECT_EQ(savedInt("Life"), 5 - 2) << "a fresh start has five lives";
}

// The last lives lost by play, level 1 giving one shot: a player with two lives loses the
// level twice, retrying it, and the Retry that finds no life left sends the player to the
// map, which opens the buy-lives dialog. An hour later the game credits the two periods
// that have passed.
TEST_F(LevelLossRun, LosingTheLastLivesLeadsToBuyLivesAndAnHourLaterTwoAreBack) {
  ASSERT_NO_FATAL_FAILURE(playedUpTo(1));
  {
    auto store = engine::openSqliteStore((dir / "data" / "save.db").string());
    GameSaver saver(*store, Config.TEA_KEY);
    saver.saveInt("Life", 2, SaveFlags::localOnly());
    saver.saveInt("LifeConsumeTime", 1767225600, SaveFlags::localOnly());
  }
  std::string script =
      "wait 3\n"
      "tap 360 400\n"  // Start
      "wait 3\n"
      "tap 557 128\n"  // level 1 on the map
      "wait 1.5\n"
      "tap 360 513\n";  // Play
  for (int start = 1; start <= 2; ++start) {
    script += std::string(kLevelOneOpening) + kShotAside +
              "tap 642 932\n"  // Close of the offer
              "wait 1.5\n"
              "tap 360 498\n"  // Retry
              "wait 1.5\n";
  }
  script += "wait 3\nscreenshot buy-lives.png\n";
  const auto run = play(script, 1);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(countLines(run.out, "dialog GameFailDlg"), 2u) << run.out;
  const size_t lastRetry = run.out.rfind("dialog RetryDlg\n");
  ASSERT_NE(lastRetry, std::string::npos) << run.out;
  const size_t map = traceLine(run.out, "scene WorldScene", lastRetry);
  ASSERT_NE(map, std::string::npos) << "the last Retry finds no life and goes to the map\n"
                                    << run.out;
  EXPECT_NE(traceLine(run.out, "dialog BuyLifeDlg", map), std::string::npos) << run.out;
  EXPECT_EQ(savedInt("Life"), 0);
  const std::optional<int64_t> periodStart = savedInt("LifeConsumeTime");
  ASSERT_TRUE(periodStart.has_value());

  // Two whole periods after the period's start, and a minute.
  const int64_t later = *periodStart + 2 * 1800 + 60;
  std::ofstream(dir / "s.txt") << "wait 3\ntap 360 400\nwait 3\nscreenshot lives-back.png\n";
  const auto second = support::runIn(dir, std::string("'") + PLINKORA_BINARY +
                                              "' --headless --trace --data-dir data --clock " +
                                              std::to_string(later) + " --script s.txt");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_NE(traceLine(second.out, "scene WorldScene"), std::string::npos) << second.out;
  EXPECT_EQ(savedInt("Life"), 2);
  EXPECT_EQ(savedInt("LifeConsumeTime"), *periodStart + 2 * 1800)
      << "the period moves on by the two credited, its next life 29:00 away";
}

// A level lost with too few diamonds for the offer, on a save at level 2 with 5 diamonds
// and the +5 start booster unlocked but spent: the offer's Buy opens the diamond shop and a
// pack is bought there. Approved, the connecting and success popups lead back to the offer;
// declined, the failure popup leads back to the diamond shop, whose Close brings the offer
// back. Its Close leads to the retry dialog, whose empty tray opens the pack shop and comes
// back when it closes. Screenshots of each, over the level.
struct StoreRoad {
  friend void PrintTo(const StoreRoad& road, std::ostream* os) { *os << road.answer; }
  const char* answer;         // host.store.answer
  const char* afterThePopup;  // the taps from the result popup back to the offer
  const char* popup;          // the result popup's dialog
  int diamondsGranted;
};

class LevelShopRun : public LevelLossRun, public ::testing::WithParamInterface<StoreRoad> {};

TEST_P(LevelShopRun, AShortOfferGoesThroughTheDiamondShopAndTheRetryTrayThroughThePackShop) {
  const StoreRoad& road = GetParam();
  ASSERT_NO_FATAL_FAILURE(playedUpTo(2));
  {
    auto store = engine::openSqliteStore((dir / "data" / "save.db").string());
    GameSaver saver(*store, Config.TEA_KEY);
    const SaveFlags local = SaveFlags::localOnly();
    saver.saveInt("Gold", 5, local);
    saver.saveBool("Add5BallUnlocked", true, local);
    saver.saveInt("Add5Ball", 0, local);
  }
  std::string error;
  const fs::path res =
      support::resourcesWithShots(PLINKORA_RES_DIR_FOR_TESTS, dir / "res", {{2, 1}}, error);
  ASSERT_FALSE(res.empty()) << error;
  support::useResources(
      dir / "data", res,
      std::string("\"host\": {\"store\": {\"answer\": \"") + road.answer + "\"}}");
  const auto run = play(std::string("wait 3\n"
                                    "tap 360 400\n"  // Start
                                    "wait 3\n"
                                    "tap 482 150\n"  // level 2 on the map
                                    "wait 1.5\n"
                                    "tap 360 513\n"  // Play
                                    "wait 3\n"
                                    "tap 360 700\n"  // ends the goal banner
                                    "wait 2\n"
                                    "back\n"
                                    "wait 0.8\n"
                                    "screenshot quit.png\n"
                                    "tap 228 518\n"  // Continue
                                    "wait 1\n") +
                            kShotAside +
                            "screenshot offer.png\n"
                            "tap 360 414\n"  // Buy, with 5 diamonds
                            "wait 1\n"
                            "screenshot diamond-shop.png\n"
                            "tap 212 775\n"  // the first pack
                            "wait 0.8\n"
                            "screenshot purchase-connect.png\n"
                            "wait 2.5\n"
                            "screenshot purchase-" +
                            road.answer + ".png\n" + road.afterThePopup +
                            "wait 1\n"
                            "screenshot offer-again.png\n"
                            "tap 642 932\n"  // Close of the offer
                            "wait 1.5\n"
                            "tap 264 642\n"  // the empty +5 tray
                            "wait 1.5\n"
                            "screenshot pack-shop.png\n"
                            "tap 662 1052\n"  // Close of the pack shop
                            "wait 1.5\n"
                            "screenshot retry.png\n"
                            "tap 642 1020\n"  // Close of the retry dialog
                            "wait 3\n",
                        0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  size_t at = traceLine(run.out, "scene GameScene");
  ASSERT_NE(at, std::string::npos) << run.out;
  for (const char* dialog :
       {"QuitLevelDlg", "GameFailDlg", "BuyDiamondDlg", "PurchaseConnectDlg", road.popup,
        "GameFailDlg", "RetryDlg", "BuyMultiBoosterDlg", "RetryDlg"}) {
    at = traceLine(run.out, std::string("dialog ") + dialog, at);
    ASSERT_NE(at, std::string::npos) << dialog << "\n" << run.out;
    ++at;
  }
  EXPECT_NE(traceLine(run.out, "scene WorldScene", at), std::string::npos) << run.out;
  EXPECT_EQ(savedInt("Gold"), 5 + road.diamondsGranted);
  EXPECT_EQ(savedInt("Add5Ball"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Store, LevelShopRun,
    ::testing::Values(StoreRoad{"approve", "tap 360 514\n", "PurchaseSuccessDlg", 10},
                      // The failure popup's Ok, then the diamond shop's Close.
                      StoreRoad{"decline", "tap 360 514\nwait 1\ntap 662 1052\n", "PurchaseFailDlg",
                                0}),
    [](const ::testing::TestParamInfo<StoreRoad>& info) { return std::string(info.param.answer); });

// The quit road's lives: a level started with five lives and left by the back key's quit
// dialog. Leaving before the first shot gives the start's life back, unless the level is
// left through Retry, whose new start takes one of its own.
struct QuitRoad {
  friend void PrintTo(const QuitRoad& road, std::ostream* os) { *os << road.name; }
  const char* name;
  bool shotFirst;
  const char* retryDialogButton;  // what is tapped in the retry dialog after Quit
  bool restarts;
  int livesAfter;
};

class LevelQuitRoad : public LevelLossRun, public ::testing::WithParamInterface<QuitRoad> {};

TEST_P(LevelQuitRoad, CostsALifeOnlyWhenTheLevelWasPlayedOrRetried) {
  const QuitRoad& road = GetParam();
  const auto run = play(std::string(kFreshStartToLevelOne) + kLevelOneOpening +
                            (road.shotFirst ? kShotAside : "") +
                            "back\n"
                            "wait 1\n"
                            "tap 492 518\n"  // Quit
                            "wait 1.5\n" +
                            road.retryDialogButton + "wait 5\n" +
                            // A shot in the new start: ending the run in a level before its
                            // first shot would give that start's life back.
                            (road.restarts ? std::string(kLevelOneOpening) + kShotAside : ""),
                        0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t retry = traceLine(run.out, "dialog RetryDlg");
  ASSERT_NE(retry, std::string::npos) << run.out;
  EXPECT_LT(traceLine(run.out, "dialog QuitLevelDlg"), retry);
  const size_t next =
      traceLine(run.out, road.restarts ? "scene GameScene" : "scene WorldScene", retry);
  EXPECT_NE(next, std::string::npos) << run.out;
  EXPECT_EQ(savedInt("Life"), road.livesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Lives, LevelQuitRoad,
    ::testing::Values(QuitRoad{"BeforeAShotThenClose", false, "tap 642 1020\n", false, 5},
                      QuitRoad{"BeforeAShotThenRetry", false, "tap 360 498\n", true, 3},
                      QuitRoad{"AfterAShotThenClose", true, "tap 642 1020\n", false, 4},
                      QuitRoad{"AfterAShotThenRetry", true, "tap 360 498\n", true, 3}),
    [](const ::testing::TestParamInfo<QuitRoad>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
