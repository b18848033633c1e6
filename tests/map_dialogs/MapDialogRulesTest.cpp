// The map dialogs' plain rules, as tables.
#include <gtest/gtest.h>

#include <map>

#include "Conf/Config.h"
#include "WorldScene/Dialogs/BuyLifeView.h"
#include "WorldScene/Dialogs/EntryTrays.h"
#include "WorldScene/Dialogs/EpisodeUnlock.h"
#include "WorldScene/Dialogs/LotteryRules.h"
#include "WorldScene/Timers/LotteryCount.h"
#include "WorldScene/Timers/TimeTexts.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "host/HostTestSupport.h"

namespace {

using hosttest::kStartEpoch;

// The record is a date and the spins used on it. Spins left are 5 less the used ones, but not
// below 0; a record that can't be read counts as a fresh day, so damage costs the player nothing.
TEST(LotteryDailyCount, SpinsLeftAcrossDatesAndDamagedRecords) {
  struct Case {
    const char* record;
    int left;
    // The record to go on with: unchanged when it is valid for today or a later day, otherwise
    // today with a count of 0.
    const char* kept;
  };
  const std::string today = "2026-12-27";
  const Case cases[] = {
      {"", 5, "2026-12-27,0"},                        // first run
      {"2026-12-27,0", 5, "2026-12-27,0"},            // today, nothing used
      {"2026-12-27,4", 1, "2026-12-27,4"},            // one left
      {"2026-12-27,5", 0, "2026-12-27,5"},            // all used
      {"2026-12-27,9", 0, "2026-12-27,9"},            // more than allowed: none, never negative
      {"2026-12-26,5", 5, "2026-12-27,0"},            // yesterday: a new day
      {"2025-12-31,3", 5, "2026-12-27,0"},            // last year
      {"2026-12-28,0", 0, "2026-12-28,0"},            // dated after today: none
      {"garbage", 5, "2026-12-27,0"},                 // damaged: no spin used today
      {"2026-12-27", 5, "2026-12-27,0"},              // no count
      {"2026-12-27,", 5, "2026-12-27,0"},             // empty count
      {"2026-12-27,-1", 5, "2026-12-27,0"},           // negative count
      {"2026-12-27,x", 5, "2026-12-27,0"},            // count not a number
      {"27-12-2026,1", 5, "2026-12-27,0"},            // other date order
      {"2026-12-27,1,2", 5, "2026-12-27,0"},          // trailing field
      {"2026-12-27,99999999999", 5, "2026-12-27,0"},  // count out of range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    // A record dated after today keeps its date and gives no spins, even with a count of 0, so
    // setting the clock back brings no new ones.
    const LotteryDay day = lotterySpinsLeft(c.record, today, 5);
    EXPECT_EQ(day.spinsLeft, c.left);
    EXPECT_EQ(day.record, c.kept);
  }
}

// The claim adds one to the count that holds for today. Yesterday's 3 no longer counts, so the
// result is 1 and not 4.
TEST(LotteryDailyCount, AClaimCountsOnTodayEvenAfterMidnightOrADamagedRecord) {
  struct Case {
    const char* record;
    const char* after;
  };
  const Case cases[] = {
      {"2026-12-27,0", "2026-12-27,1"},
      {"2026-12-27,4", "2026-12-27,5"},
      {"2026-12-26,3", "2026-12-27,1"},  // the map stayed open across midnight
      {"", "2026-12-27,1"},
      {"2026-12-27,abc", "2026-12-27,1"},  // damaged: rewritten at this claim
      {"2026-12-28,1", "2026-12-28,2"},    // dated after today keeps its date
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    // The daily limit is not passed in: whether a spin is allowed has to be settled before this
    // call, which just counts it.
    EXPECT_EQ(lotteryRecordAfterSpin(c.record, "2026-12-27"), c.after);
  }
}

TEST(LotteryDailyCount, TheDateComesFromTheClocksCalendar) {
  // 1700000000 is 2023-11-14 22:13:20 UTC; the virtual clock dates in UTC.
  engine::Clock clock = engine::Clock::makeVirtual(kStartEpoch);
  EXPECT_EQ(lotteryDateText(clock.localDate()), "2023-11-14");
  // Two hours after 22:13:20 it is 00:13:20 on the next day, so the date changes although far less
  // than a day has passed.
  clock.advance(2 * 3600);
  EXPECT_EQ(lotteryDateText(clock.localDate()), "2023-11-15");
  const std::string today = lotteryDateText(clock.localDate());
  // Yesterday's record had all five spins used; under the new date they are all back.
  EXPECT_EQ(lotterySpinsLeft("2023-11-14,5", today, 5).spinsLeft, 5);
}

TEST(LotterySectors, BoundsAndDrawsFollowTheShares) {
  std::vector<LotteryGiftRecord> gifts;
  // Only the middle value, the share, matters to the bounds. The eight add up to 100.
  for (int p : {30, 10, 20, 5, 15, 5, 10, 5}) gifts.push_back({1, p, "x.png"});
  const auto bounds = lotteryBounds(gifts);
  // Running sums with a leading 0, so nine bounds for eight sectors. Sector k takes the draws
  // above bounds[k-1] up to and including bounds[k]: 30 is still sector 1, 31 is sector 2.
  EXPECT_EQ(bounds, (std::array<int, 9>{0, 30, 40, 60, 65, 80, 85, 95, 100}));
  struct Case {
    int r, sector;
    double stop;
  };
  // Eight sectors of 45 degrees, stopped at their middle and counted backwards from 360: sector 1
  // at 360 - 22.5 = 337.5, sector 2 at 292.5, down to 22.5 for sector 8.
  const Case cases[] = {{1, 1, 337.5},  {30, 1, 337.5}, {31, 2, 292.5}, {40, 2, 292.5},
                        {41, 3, 247.5}, {65, 4, 202.5}, {66, 5, 157.5}, {85, 6, 112.5},
                        {95, 7, 67.5},  {96, 8, 22.5},  {100, 8, 22.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(lotterySectorOf(bounds, c.r), c.sector);
    EXPECT_DOUBLE_EQ(lotteryStopAngle(c.sector), c.stop);
    // The spin is three full turns, 1080 degrees, before the stop angle.
    EXPECT_DOUBLE_EQ(lotterySpinAngle(c.sector), 1080 + c.stop);
  }
  // Shares adding up to less than 100: a draw past them gives sector 1.
  gifts[7].Probability = 0;
  // The sums now end at 95, so 97 lies above the last bound and no sector claims it.
  EXPECT_EQ(lotterySectorOf(lotteryBounds(gifts), 97), 1);
}

TEST(LotterySectors, TheShippedSharesAddUpToAHundred) {
  const ConfigTable c = makeDefaultConfig();
  ASSERT_EQ(c.LotteryGift.size(), 8u);
  // A last bound of 100 means that no draw from 1 to 100 can fall past the shares and land on
  // sector 1 by default.
  EXPECT_EQ(lotteryBounds(c.LotteryGift)[8], 100);
}

TEST(LotteryCoolDown, TimeLeftAsMinutesAndSeconds) {
  struct Case {
    int64_t since;
    const char* text;
  };
  const Case cases[] = {{1, "09:59"}, {100, "08:20"}, {599, "00:01"}, {0, "10:00"}};
  for (const auto& c : cases) {
    // The current time comes first and the start of the cool-down second. 100 seconds into 600
    // leaves 500, which is 08:20.
    const int64_t left = lotteryCoolDownLeft(kStartEpoch + c.since, kStartEpoch, 600);
    EXPECT_EQ(minutesSeconds(left), c.text) << c.since;
  }
  // When the cool-down ends the result is zero or below, so callers have to test for that and not
  // for equality with zero.
  EXPECT_LE(lotteryCoolDownLeft(kStartEpoch + 600, kStartEpoch, 600), 0);
}

TEST(EpisodeUnlockChoices, UnlockNowAndTheAskButton) {
  // The missing lock is decided before the money: 100 diamonds would pay the price of 15, yet
  // nothing may be bought. Having exactly the price is enough.
  EXPECT_EQ(unlockNowChoice(-1, 100, 15), UnlockNowChoice::NoLockWaiting);
  EXPECT_EQ(unlockNowChoice(2, 15, 15), UnlockNowChoice::Pay);
  EXPECT_EQ(unlockNowChoice(2, 14, 15), UnlockNowChoice::ShortOfDiamonds);
  struct Case {
    int lock;
    bool android, network, session, canUnlock;
    AskFriendsChoice choice;
  };
  // Conditions are tested in the order of the columns and the first one that fails decides. In the
  // first row all the others hold, but without a waiting lock nothing happens.
  const Case cases[] = {
      {-1, true, true, true, true, AskFriendsChoice::Nothing},
      {1, false, true, true, true, AskFriendsChoice::Nothing},
      {1, true, false, true, true, AskFriendsChoice::NoNetwork},
      {1, true, true, false, true, AskFriendsChoice::Login},
      {1, true, true, true, true, AskFriendsChoice::OpenByHelp},
      {1, true, true, true, false, AskFriendsChoice::AskFriends},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(askFriendsChoice(c.lock, c.android, c.network, c.session, c.canUnlock), c.choice);
  }
  // Three helping friends turn the button from asking into unlocking.
  EXPECT_STREQ(askFriendsLabelKey(2), "AskFriends");
  EXPECT_STREQ(askFriendsLabelKey(3), "Unlock");
}

TEST(EpisodeUnlockOpening, OpeningSavesEveryStepAndNeedsAWait) {
  hosttest::UserFixture f;
  // A fresh user has no lock waiting, so there is nothing to open.
  EXPECT_FALSE(openEpisodeLock(f.user, nullptr));
  f.user.Level = 45;
  f.user.saveInt("CurrentLock", 1);
  f.user.saveInt("UnlockStartTime", kStartEpoch);
  // Help gathered for this lock must be cleared when it opens, or it would count towards the next
  // one.
  f.saver.saveInt("UnlockFriendsNumber", 2);
  ASSERT_EQ(openEpisodeLock(f.user, nullptr), 1);
  EXPECT_EQ(f.saver.readBool("MapLock1Unlocked"), true);
  EXPECT_EQ(f.saver.readInt("CurrentLock"), -1);
  EXPECT_EQ(f.saver.readInt("UnlockStartTime"), -1);
  EXPECT_EQ(f.saver.readInt("UnlockFriendsNumber"), 0);
  EXPECT_EQ(f.saver.readInt("Level"), 46);
  EXPECT_EQ(f.saver.readBool("L46Locked"), false);
  EXPECT_FALSE(f.user.levels().at(46).locked);
  // The first opening set CurrentLock back to -1, so this call finds no wait; otherwise a repeated
  // call would lift the level to 47.
  EXPECT_FALSE(openEpisodeLock(f.user, nullptr)) << "a second opening raises nothing";
  EXPECT_EQ(f.user.Level, 46);
}

// trayTap decides what a tap means, trayAfter applies it to the state and trayLook picks the
// picture. The free flag goes to trayTap alone, so the tap it returns has to tell a free choice
// from a paid one.
TEST(EntryTrays, EveryTapOfTheTrayTable) {
  struct Case {
    const char* what;
    TrayState before;
    bool free;
    TrayTap tap;
    TrayState after;
    TrayLook look;
  };
  // A free choice leaves the stock alone even when there is some: 2 stays 2. Its undo has to be
  // the free one as well, since a plain undo would add a ball that was never taken.
  const Case cases[] = {
      {"stock 3, tap", {false, 3}, false, TrayTap::Choose, {true, 2}, TrayLook::Chosen},
      {"stock 0, tap", {false, 0}, false, TrayTap::OpenShop, {false, 0}, TrayLook::StockAdd},
      {"stock 0, free level", {false, 0}, true, TrayTap::ChooseFree, {true, 0}, TrayLook::Chosen},
      {"stock 2, free level", {false, 2}, true, TrayTap::ChooseFree, {true, 2}, TrayLook::Chosen},
      {"chosen, undo", {true, 2}, false, TrayTap::Undo, {false, 3}, TrayLook::StockCount},
      {"chosen free, undo", {true, 0}, true, TrayTap::UndoFree, {false, 0}, TrayLook::StockAdd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(trayTap(c.before, c.free), c.tap);
    const TrayState after = trayAfter(c.before, c.tap);
    EXPECT_EQ(after.chosen, c.after.chosen);
    EXPECT_EQ(after.stock, c.after.stock);
    EXPECT_EQ(trayLook(after), c.look);
  }
  // Any one of three is enough: the first flag, a level above 30, or the last flag. Level 30
  // itself does not open the tray.
  EXPECT_TRUE(trayUnlocked(true, 1, 30, false));
  EXPECT_TRUE(trayUnlocked(false, 31, 30, false));
  EXPECT_FALSE(trayUnlocked(false, 30, 30, false));
  EXPECT_TRUE(trayUnlocked(false, 1, 30, true));
  // The free level is exactly the one after the unlock level; by 32 it is over.
  EXPECT_TRUE(isFreeLevel(31, 30));
  EXPECT_FALSE(isFreeLevel(32, 30));
}

TEST(BuyLifeViews, TheFirstMatchingView) {
  struct Case {
    const char* what;
    int life;
    bool unlimited, video;
    BuyLifeViewKind kind;
    bool timer, count, sign, refill, videoBtn, tip;
    AskPlace ask;
  };
  // The last two rows both have 5 of 5 lives: unlimited is tested before full, or its sign would
  // not appear. The ask button moves with the others: at the top beside refill and video, in the
  // middle with refill alone.
  const Case cases[] = {
      {"3 lives", 3, false, true, BuyLifeViewKind::SomeLives, true, true, false, false, false, true,
       AskPlace::Lowest},
      {"no life, no video", 0, false, false, BuyLifeViewKind::NoLife, true, true, false, true,
       false, true, AskPlace::Middle},
      {"no life, video", 0, false, true, BuyLifeViewKind::NoLife, true, true, false, true, true,
       false, AskPlace::Top},
      {"unlimited", 5, true, true, BuyLifeViewKind::Unlimited, false, false, true, false, false,
       true, AskPlace::Middle},
      {"full", 5, false, true, BuyLifeViewKind::Full, false, true, false, false, false, true,
       AskPlace::Lowest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The video is passed on only with no life left, so the rows with 3 or 5 lives get false here
    // although their table entry says true.
    const BuyLifeView v = buyLifeViewOf(c.life, 5, c.unlimited, c.video && c.life == 0);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.timerLine, c.timer);
    EXPECT_EQ(v.lifeCount, c.count);
    EXPECT_EQ(v.unlimitedSign, c.sign);
    EXPECT_EQ(v.refill, c.refill);
    EXPECT_EQ(v.video, c.videoBtn);
    EXPECT_EQ(v.tip, c.tip);
    EXPECT_EQ(v.askPlace, c.ask);
  }
  EXPECT_STREQ(buyLifeViewOf(5, 5, true, false).tipKey, "YouHaveUnlimitedLives");
}

}  // namespace
