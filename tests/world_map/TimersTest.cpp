/*
 * Pins down the time arithmetic behind lives, countdown texts, sales and lottery spins by passing
 * the current time or date in as an argument, so no test waits for a clock. Times are epoch
 * seconds, and -1 marks a moment that was never recorded. Case tables set a state against the
 * whole expected result, with many rows placed right at a boundary. Results also feed one another:
 * the seconds left in a life credit or from waitLeft go into a text function, and the start time
 * of one credit goes into the next tick.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "WorldScene/Timers/LifeTimers.h"
#include "WorldScene/Timers/LotteryCount.h"
#include "WorldScene/Timers/SaleCycle.h"
#include "WorldScene/Timers/TimeTexts.h"
#include "engine/base/Random.h"

namespace {

constexpr int64_t kNow = 1'767'225'600;  // 2026-01-01 00:00 UTC
constexpr int64_t kPeriod = 1800;

// Whole periods since the start become lives, and the start moves on by just those periods, so the
// remainder still counts. With 2 lives and 3700 s away, two periods (3600 s) give 2 lives and
// leave 100 s spent, hence 1700 s to go. Reaching the cap clears the start to -1, but a count that
// was already full keeps its old start.
TEST(LifeTimers, TimeAwayIsCreditedWhenTheMapIsBuilt) {
  struct Case {
    int life;
    int64_t ago;  // since LifeConsumeTime; -1: none recorded
    // In order: lives added, start of the running period, whether the lives are full, and seconds
    // to the next life (0 when full).
    LifeCredit expected;
    const char* label;
  };
  const Case cases[] = {
      {3, 3700, {2, -1, true, 0}, "Full"},
      {2, 3700, {2, kNow - 3700 + 3600, false, 1700}, "28:20"},
      {4, 100, {0, kNow - 100, false, 1700}, "28:20"},
      {0, 1799, {0, kNow - 1799, false, 1}, "00:01"},
      {0, 1800 * 5, {5, -1, true, 0}, "Full"},
      {1, 1800 * 3 + 1, {3, kNow - 1, false, 1799}, "29:59"},
      {5, 10, {0, kNow - 10, true, 0}, "Full"},
      {2, -1, {3, -1, true, 0}, "Full"},           // no start recorded below the cap: filled
      {2, -600, {0, kNow, false, 1800}, "30:00"},  // a start in the future restarts now
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.life) + " lives, " + std::to_string(c.ago) + " s");
    // Because -1 is taken as "none recorded", a start one second ahead cannot be written in this
    // table; the row for a future start uses -600 instead.
    const int64_t start = c.ago == -1 ? -1 : kNow - c.ago;
    const LifeCredit got = creditLivesAway({c.life, 5, start}, kNow, kPeriod);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(got.full ? std::string("Full") : minutesSeconds(got.secondsLeft), c.label);
  }
}

// Unlike the credit at map building, a tick that finds just one whole period restarts from now and
// drops the excess: 1801 s gives the same result as 1800. From two periods on the remainder is
// kept, so 3700 s leaves the start at kNow - 100. Filling up sets the start to now rather than to
// -1.
TEST(LifeTimers, TickCreditsOneLifeOrEveryWholePeriodThatPassed) {
  struct Case {
    int life;
    int64_t ago;
    LifeCredit expected;
  };
  const Case cases[] = {
      {3, 1799, {0, kNow - 1799, false, 1}},  // 1 s left
      {3, 1800, {1, kNow, false, 1800}},      // ordinary tick: next period from now
      {3, 1801, {1, kNow, false, 1800}},
      {4, 1800, {1, kNow, true, 0}},                  // the last life: Full, time kept
      {1, 3700, {2, kNow - 100, false, 1700}},        // loop stopped for two periods
      {0, 1800 * 4 + 5, {4, kNow - 5, false, 1795}},  // four periods away
      {2, 1800 * 10, {3, kNow, true, 0}},             // more than enough: held at the cap
      {5, 99999, {0, kNow - 99999, true, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.life) + " lives, " + std::to_string(c.ago) + " s");
    EXPECT_EQ(tickLives({c.life, 5, kNow - c.ago}, kNow, kPeriod), c.expected);
  }
}

TEST(LifeTimers, ASecondOfLoopAfterALongPauseLosesNoTime) {
  // The loop stopped 2.5 periods: the first tick credits two lives and keeps the half
  // period, so the third life comes 900 s later, not 1800.
  LifeState lives{0, 5, kNow};
  int64_t now = kNow + 4500;
  LifeCredit c = tickLives(lives, now, kPeriod);
  EXPECT_EQ(c.added, 2);
  EXPECT_EQ(c.secondsLeft, 900);
  // The start returned by the first tick, kNow + 3600, has to go into the next state. Using the
  // time of that tick, kNow + 4500, would put the third life 1800 s away again.
  lives = {lives.life + c.added, 5, c.consumeTime};
  now += 900;
  c = tickLives(lives, now, kPeriod);
  EXPECT_EQ(c.added, 1);
  EXPECT_EQ(c.consumeTime, now);
}

TEST(TimeTexts, CountdownForms) {
  EXPECT_EQ(minutesSeconds(1800), "30:00");
  EXPECT_EQ(minutesSeconds(59), "00:59");
  // Whole hours are dropped from this form, so it suits only times below an hour; saleClock keeps
  // counting hours past 24.
  EXPECT_EQ(minutesSeconds(3600), "00:00");
  EXPECT_EQ(minutesSeconds(1700), "28:20");
  EXPECT_EQ(saleClock(21599), "05:59:59");
  EXPECT_EQ(saleClock(90000), "25:00:00");

  // Units round up: one second over a day already reads "2 Days", while exactly a day is still "24
  // Hours". Hours are used only above 3600 s; at 3600 the minutes form takes over and shows
  // "00:00" for that one second.
  const std::map<int64_t, std::string> unlimited = {
      {90000, "2 Days"}, {86401, "2 Days"}, {86400, "24 Hours"}, {7200, "2 Hours"},
      {7201, "3 Hours"}, {3601, "2 Hours"}, {3600, "00:00"},     {3599, "59:59"},
  };
  for (const auto& [left, text] : unlimited) {
    EXPECT_EQ(unlimitedText(left, "Days", "Hours"), text) << left;
  }

  // Minutes are the whole minutes within the hour plus one, so they run from 1 to 60: 5000 s is
  // one hour and 1400 s, giving 23 + 1 = 24. Hours are the total and are not reduced by the days,
  // which is why 90000 s gives 1 day and 25 hours.
  EXPECT_EQ(episodeParts(86399), (EpisodeParts{0, 23, 60}));
  EXPECT_EQ(episodeParts(120), (EpisodeParts{0, 0, 3}));
  EXPECT_EQ(episodeParts(5000), (EpisodeParts{0, 1, 24}));
  EXPECT_EQ(episodeParts(3600), (EpisodeParts{0, 1, 1}));
  EXPECT_EQ(episodeParts(59), (EpisodeParts{0, 0, 1}));
  EXPECT_EQ(episodeParts(86400 + 3600), (EpisodeParts{1, 25, 1}));
  EXPECT_EQ(episodeParts(86400 - 3600), (EpisodeParts{0, 23, 1}));  // an hour into the wait
}

TEST(LifeTimers, UnlimitedPeriodPhases) {
  EXPECT_EQ(unlimitedPhase({false, -1, -1}, kNow), UnlimitedPhase::None);
  EXPECT_EQ(unlimitedPhase({true, kNow - 100, 7200}, kNow), UnlimitedPhase::Running);
  EXPECT_EQ(unlimitedLeft({true, kNow - 100, 7200}, kNow), 7100);
  // The period is over at the very second its length is used up, not one second later.
  EXPECT_EQ(unlimitedPhase({true, kNow - 7200, 7200}, kNow), UnlimitedPhase::Ended);
  EXPECT_EQ(waitLeft(kNow - 3600, kNow, 86400), 82800);
}

// A running sale is recognised from a level as well as from the title, but a new one starts only
// from the title. The two limits differ: the sale has ended at exactly 21600 s, while the wait
// must exceed 86400 s before another can start.
TEST(SaleCycle, EntryCasesInTheirOrder) {
  constexpr int64_t kSale = 21600;
  constexpr int64_t kWait = 86400;
  struct Case {
    const char* name;
    SaleState sale;
    bool fromTitle;
    SaleAtEntry expected;
  };
  const Case cases[] = {
      {"none, from the title", {-1, -1}, true, SaleAtEntry::Start},
      {"none, from a level", {-1, -1}, false, SaleAtEntry::Nothing},
      {"running, from a level", {kNow - 10, -1}, false, SaleAtEntry::Running},
      {"running, 1 s left", {kNow - kSale + 1, -1}, true, SaleAtEntry::Running},
      {"window over", {kNow - kSale, -1}, false, SaleAtEntry::Ended},
      {"wait of exactly a day", {-1, kNow - 86400}, true, SaleAtEntry::Nothing},
      {"wait a day and a second", {-1, kNow - 86401}, true, SaleAtEntry::Start},
      {"wait over, from a level", {-1, kNow - 86401}, false, SaleAtEntry::Nothing},
      {"still waiting", {-1, kNow - 100}, true, SaleAtEntry::Nothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saleAtEntry(c.sale, kNow, c.fromTitle, kSale, kWait), c.expected) << c.name;
  }
  EXPECT_EQ(saleClock(waitLeft(kNow - 1, kNow, kSale)), "05:59:59");
}

// The first flag forces kind 1. Otherwise the kind is drawn from 1 to 4, and the second flag takes
// kind 1 out of the draw.
TEST(SaleCycle, KindDraw) {
  engine::Random random(7);
  EXPECT_EQ(drawSaleKind(true, false, 4, random), 1);
  std::map<int, int> withStarter, withoutStarter;
  // The fixed seed and 400 draws for each map make every possible kind turn up, so the map sizes
  // show which kinds can occur. The keys are sorted, so begin and rbegin give the lowest and
  // highest kind.
  for (int i = 0; i < 400; ++i) {
    ++withStarter[drawSaleKind(false, false, 4, random)];
    ++withoutStarter[drawSaleKind(false, true, 4, random)];
  }
  EXPECT_EQ(withStarter.size(), 4u);
  EXPECT_EQ(withStarter.begin()->first, 1);
  EXPECT_EQ(withoutStarter.size(), 3u);
  EXPECT_EQ(withoutStarter.begin()->first, 2);
  EXPECT_EQ(withoutStarter.rbegin()->first, 4);
}

// A record is a date and the spins used that day. An older date or a malformed record gives all
// five spins and a fresh record, while overuse is held at 0 left. A later date also gives 0 and
// stays unchanged, so setting the clock back wins no spins. "9999999,1" sorts after today as text,
// yet must count as malformed and not as a later day.
TEST(LotteryCount, SpinsLeftAcrossDaysAndMalformedRecords) {
  const std::string today = "2026-01-01";
  struct Case {
    std::string record;
    LotteryDay expected;
  };
  const Case cases[] = {
      {"", {5, "2026-01-01,0"}},
      {"2025-12-31,5", {5, "2026-01-01,0"}},  // a new day
      {"2026-01-01,2", {3, "2026-01-01,2"}},
      {"2026-01-01,5", {0, "2026-01-01,5"}},
      {"2026-01-01,7", {0, "2026-01-01,7"}},
      {"2026-01-02,0", {0, "2026-01-02,0"}},  // a day later than today
      {"garbage", {5, "2026-01-01,0"}},
      {"2026-01-01,", {5, "2026-01-01,0"}},
      {"2026-01-01,x3", {5, "2026-01-01,0"}},
      {"2026-01-01,-1", {5, "2026-01-01,0"}},
      {"9999999,1", {5, "2026-01-01,0"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lotterySpinsLeft(c.record, today, 5), c.expected) << c.record;
  }
}

}  // namespace
