/*
 * Drives the ad service against a recording host and reads back which platform calls went out and
 * with which arguments. Level, payments and odds are set straight on the fixture's user, and a
 * fixed seed and a hand-moved clock make draws and cool-downs repeatable. An interstitial is one
 * call gated by a draw. A reward video also leaves a callback with the bridge, which a test runs
 * by its number to play the host's answer.
 */
#include <gtest/gtest.h>

#include "Common/services/Ad.h"
#include "Common/services/HostBridge.h"
#include "HostTestSupport.h"

namespace hosttest {
namespace {

class AdTest : public ::testing::Test {
 protected:
  // Declaration order matters: the bridge points at native, and ad is built from the bridge and
  // the fixture, so these must exist first.
  UserFixture f;
  RecordingHost native;
  HostBridge bridge{host::Platform::Android, &native};
  Ad ad{bridge, f.user, f.config, f.clock, 2024};

  // Counts how many of the trials reached the host. The record is cleared first, so calls seen
  // before this must be checked before it runs.
  int shownOutOf(int trials, bool win) {
    native.calls.clear();
    for (int i = 0; i < trials; ++i) ad.displayAdmobInterstitialAd(win);
    return static_cast<int>(native.calls.size());
  }
};

// Below level 7 there are no odds at all. A win rises in steps, 30 at level 8, 50 at 21 and 100 at
// 36, while a loss stays at 70 unless the user's own value changes it at level 7.
TEST_F(AdTest, InterstitialOddsByPlayerLevel) {
  struct Case {
    int level;
    bool win;
    std::optional<int> odds;
  };
  const Case cases[] = {
      {6, true, std::nullopt}, {6, false, std::nullopt}, {7, true, 30},  {7, false, 70},
      {8, true, 30},           {20, false, 70},          {21, true, 50}, {35, true, 50},
      {36, true, 100},         {40, false, 70},
  };
  for (const auto& c : cases) {
    f.user.Level = c.level;
    EXPECT_EQ(ad.interstitialOdds(c.win), c.odds) << c.level << (c.win ? " won" : " lost");
  }
  // The fail odds below level 8 come from the remote configuration, above it they are fixed.
  f.user.FailAdmobProbability = 20;
  f.user.Level = 7;
  EXPECT_EQ(ad.interstitialOdds(false), 20);
  f.user.Level = 8;
  EXPECT_EQ(ad.interstitialOdds(false), 70);
}

TEST_F(AdTest, NoInterstitialForPayersWhenSwitchedOffOrBelowTheStartLevel) {
  f.user.Level = 40;
  f.user.MoneyPayed = 0.99;
  EXPECT_EQ(ad.interstitialOdds(true), std::nullopt);
  // Each condition is put back before the next one is set, so each empty answer has a single
  // cause.
  f.user.MoneyPayed = 0;
  f.user.ShowAdmobInterstitialAd = false;
  EXPECT_EQ(ad.interstitialOdds(true), std::nullopt);
  f.user.ShowAdmobInterstitialAd = true;
  f.user.AdStartLevel = 41;
  EXPECT_EQ(ad.interstitialOdds(true), std::nullopt);
  f.user.AdStartLevel = 7;
  ConfigTable off = f.config;
  off.DISPLAY_AD = false;
  Ad offAd(bridge, f.user, off, f.clock, 1);
  EXPECT_EQ(offAd.interstitialOdds(true), std::nullopt);
  // The fixture's own ad still has advertising on, and a win at level 40 has odds of 100, so all
  // 20 show. This proves that the empty answers above came from the switches.
  EXPECT_EQ(shownOutOf(20, true), 20);
}

TEST_F(AdTest, DrawsMatchTheOddsFromASourceOfItsOwn) {
  f.user.Level = 10;
  f.user.WinAdmobProbability1 = 0;
  EXPECT_EQ(shownOutOf(500, true), 0);
  f.user.WinAdmobProbability1 = 100;
  EXPECT_EQ(shownOutOf(500, true), 500);
  f.user.WinAdmobProbability1 = 30;
  const int shown = shownOutOf(2000, true);
  // About 600 of 2000 are expected at 30 percent. The bounds of 500 and 700 leave room for chance
  // but would catch odds read from the wrong field.
  EXPECT_GT(shown, 2000 * 25 / 100);
  EXPECT_LT(shown, 2000 * 35 / 100);

  // The same seed gives the same decisions, whatever the clock says: nothing re-seeds it.
  Ad twin(bridge, f.user, f.config, f.clock, 2024);
  Ad again(bridge, f.user, f.config, f.clock, 2024);
  std::vector<size_t> a, b;
  for (int i = 0; i < 50; ++i) {
    native.calls.clear();
    twin.displayAdmobInterstitialAd(true);
    a.push_back(native.calls.size());
    // Time passes between the two draws of a pair, so a generator seeded from the clock would make
    // the lists differ.
    f.clock.advance(1.0);
    native.calls.clear();
    again.displayAdmobInterstitialAd(true);
    b.push_back(native.calls.size());
  }
  EXPECT_EQ(a, b);
}

// After a win the user's level has already moved on, so 21 is reported as 20. A loss leaves the
// level alone and reports 21.
TEST_F(AdTest, TheHostIsToldTheLevelBeforeAWinAndTheLevelItselfAfterALoss) {
  f.user.Level = 21;  // after a first pass of level 20
  f.user.WinAdmobProbability2 = 100;
  LogCapture log;
  ad.displayAdmobInterstitialAd(true);
  ad.displayAdmobInterstitialAd(false);  // 70 percent: try until one shows
  // Stops at the second recorded call, which keeps the exact count below valid however many draws
  // miss.
  for (int i = 0; i < 50 && native.calls.size() < 2; ++i) ad.displayAdmobInterstitialAd(false);
  ASSERT_EQ(native.calls.size(), 2u);
  EXPECT_EQ(native.calls[0].method, "showAdmobInterstitial");
  EXPECT_EQ(native.calls[0].signature, "(IZ)V");
  EXPECT_EQ(native.calls[0].arguments, nlohmann::json::array({20, true}));
  EXPECT_EQ(native.calls[1].arguments, nlohmann::json::array({21, false}));
  EXPECT_TRUE(log.has("display admob interstitial AD"));
}

TEST(AdInterstitialIos, IosAsksTheAdHelperAndResumesOnFailure) {
  UserFixture f;
  f.user.Level = 40;
  RecordingHost native;
  // A failing call is still recorded, so the test can see both that it was made and that the
  // engine was resumed after it.
  native.failing = {"AdMobHelper.showAdMobInterstitial"};
  HostBridge bridge(host::Platform::IPad, &native);
  int resumed = 0;
  bridge.setEngineControl({}, [&resumed] { ++resumed; });
  Ad ad(bridge, f.user, f.config, f.clock, 1);
  LogCapture log;
  ad.displayAdmobInterstitialAd(true);
  EXPECT_EQ(native.methods(), std::vector<std::string>{"AdMobHelper.showAdMobInterstitial"});
  EXPECT_TRUE(log.has("failed to display admob interstitial AD"));
  EXPECT_EQ(resumed, 1);
}

TEST_F(AdTest, VideoAvailabilityAnswers) {
  struct Case {
    std::optional<std::string> answer;  // nothing: the call fails
    bool available;
    const char* logLine;
  };
  const Case cases[] = {
      {"yes", true, nullptr},
      {"no", false, nullptr},
      {"maybe", false, "isVideoAdAvailable return unknow value"},
      {std::nullopt, false, "call callback error"},
  };
  for (const auto& c : cases) {
    // Failures stay set on the host until cleared, so each case starts without them and the table
    // order does not matter.
    native.failing.clear();
    if (c.answer) {
      native.answers["AppActivity.isVideoAdAvailable"] = *c.answer;
    } else {
      native.failing = {"AppActivity.isVideoAdAvailable"};
    }
    LogCapture log;
    EXPECT_EQ(ad.isVideoAdAvailable(), c.available);
    if (c.logLine) {
      EXPECT_TRUE(log.has(c.logLine)) << c.logLine;
    }
  }
  EXPECT_EQ(native.last("AppActivity.isVideoAdAvailable")->signature, "()Ljava/lang/String;");

  RecordingHost iosNative;
  HostBridge ios(host::Platform::IPhone, &iosNative);
  Ad iosAd(ios, f.user, f.config, f.clock, 1);
  // On iOS the question is answered with false and showing a video does nothing, both without a
  // call to the host.
  EXPECT_FALSE(iosAd.isVideoAdAvailable());
  iosAd.displayRewardVideoAd(Ad::Placement::Lottery, [] {});
  EXPECT_TRUE(iosNative.calls.empty());
}

// The wait ends exactly on the limit: 600 seconds for Lottery and 1800 for LifeUseup, with one
// second less refused. A stamp of -1 counts as reached for these two. GamePlay passes even with a
// stamp of now, and Unkown is refused even at -1.
TEST_F(AdTest, CoolDownsPerPlacement) {
  const int64_t now = f.clock.epochSeconds();
  struct Case {
    Ad::Placement placement;
    int64_t stamp;
    bool reached;
  };
  const Case cases[] = {
      {Ad::Placement::Lottery, -1, true},           {Ad::Placement::Lottery, now - 600, true},
      {Ad::Placement::Lottery, now - 599, false},   {Ad::Placement::LifeUseup, -1, true},
      {Ad::Placement::LifeUseup, now - 1800, true}, {Ad::Placement::LifeUseup, now - 1799, false},
      {Ad::Placement::GamePlay, now, true},         {Ad::Placement::Unkown, -1, false},
  };
  for (const auto& c : cases) {
    f.user.LotteryRewardVideoPlayTM = c.stamp;
    f.user.LifeUseupRewardVideoPlayTM = c.stamp;
    EXPECT_EQ(ad.isRewardVideoCDTimeReached(c.placement), c.reached)
        << static_cast<int>(c.placement) << " at " << c.stamp;
  }
}

TEST_F(AdTest, AVideoRewardsOnceAndStampsItsPlacementWhateverTheAnswer) {
  f.user.Level = 18;
  std::vector<std::string> codes;
  bridge.setEntryPoint("nativeBuyDiamondSuccess", [&codes](const nlohmann::json& c) {
    codes.push_back(c.get<std::string>());
  });
  // The second argument of the host call is the callback number. Running it plays the answer to
  // the video requested last.
  auto answerLast = [this](const std::string& text) {
    const auto* call = native.last("AppActivity.showVideoAd");
    bridge.runCallback(call->arguments.at(1).get<int>(), text);
  };

  int spins = 0;
  ad.displayRewardVideoAd(Ad::Placement::Lottery, [&spins] { ++spins; });
  EXPECT_EQ(native.last("AppActivity.showVideoAd")->arguments.at(0), 18);
  // Moving the clock between request and answer shows that the stamp is taken when the answer
  // arrives. A cancelled video starts the wait too, though it gives no reward.
  f.clock.advance(10);
  answerLast("cancelled");
  EXPECT_EQ(spins, 0);
  EXPECT_EQ(f.user.LotteryRewardVideoPlayTM, f.clock.epochSeconds());
  // The wait has only just begun, yet this video plays: displaying does not check the cool-down,
  // so callers have to ask isRewardVideoCDTimeReached themselves.
  ad.displayRewardVideoAd(Ad::Placement::Lottery, [&spins] { ++spins; });
  answerLast("success");
  EXPECT_EQ(spins, 1);
  EXPECT_TRUE(codes.empty());

  // Without a callback of the game the reward goes through the purchase entry point.
  f.clock.advance(10);
  ad.displayRewardVideoAd(Ad::Placement::LifeUseup);
  answerLast("success");
  EXPECT_EQ(codes, std::vector<std::string>{"1000"});
  EXPECT_EQ(f.user.LifeUseupRewardVideoPlayTM, f.clock.epochSeconds());
  // The stamp is also written to the save, not just kept on the user.
  EXPECT_EQ(f.saver.readInt("LifeUseupRewardVideoPlayTM"), f.clock.epochSeconds());

  ad.displayRewardVideoAd(Ad::Placement::GamePlay);
  answerLast("closed");
  EXPECT_EQ(codes.size(), 1u);
  // Each answer used up its callback, including the ones that gave nothing.
  EXPECT_EQ(bridge.pendingCallbacks(), 0u);
}

TEST_F(AdTest, AFailedVideoCallLogsAndKeepsNoCallback) {
  native.failing = {"AppActivity.showVideoAd"};
  LogCapture log;
  ad.displayRewardVideoAd(Ad::Placement::Lottery, [] {});
  EXPECT_TRUE(log.has("callback showVideoAd error"));
  EXPECT_EQ(bridge.pendingCallbacks(), 0u);
  // The stamp is untouched, so a call that failed does not start the cool-down.
  EXPECT_EQ(f.user.LotteryRewardVideoPlayTM, -1);
}

}  // namespace
}  // namespace hosttest
