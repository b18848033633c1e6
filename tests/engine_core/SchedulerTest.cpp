/*
 * Steps the scheduler by hand and checks which callbacks run, in what order and on which frame.
 * One group drives a bare Scheduler in fixed steps of 1/60 s and compares a frame counter or a log
 * of strings with the expected firings. The other goes through Node and the director, so it also
 * covers how timers follow a node's attachment, pausing, cleanup and destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class SchedulerTest : public ::testing::Test {
 protected:
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the update, so a callback in the first step sees frame 1.
      ++frame;
      scheduler.update(kDt);
    }
  }
  Scheduler::TimerOptions every(float interval, const std::string& key = "") {
    Scheduler::TimerOptions s;
    s.interval = interval;
    s.key = key;
    return s;
  }

  // Must stay declared before the scheduler, which is constructed from it; members are initialised
  // in declaration order.
  CallbackErrors errors;
  Scheduler scheduler{errors};
  int frame = 0;
  std::vector<std::string> log;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationAndBeforeTimers) {
  auto owner = [] { return std::make_shared<int>(0); };
  auto a = owner(), b = owner(), c = owner(), d = owner();
  // Registered first and without a target, yet expected last: updates of every priority used here
  // come before timers.
  scheduler.schedule([&](float) { log.push_back("timer"); }, {}, every(0));
  scheduler.scheduleUpdate([&](float) { log.push_back("5"); }, a, 5);
  scheduler.scheduleUpdate([&](float) { log.push_back("0 first"); }, b, 0);
  scheduler.scheduleUpdate([&](float) { log.push_back("-1"); }, c, -1);
  scheduler.scheduleUpdate([&](float) { log.push_back("0 second"); }, d, 0);
  steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"-1", "0 first", "0 second", "5", "timer"}));
  // Scheduling a target's update again moves it to its new priority.
  log.clear();
  scheduler.scheduleUpdate([&](float) { log.push_back("5 now -2"); }, a, -2);
  steps(1);
  EXPECT_EQ(log.front(), "5 now -2");
  // Four updates and the timer. A sixth entry would mean the old priority 5 registration was still
  // running beside the new one.
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(SchedulerTest, IntervalsDelaysAndRepeatCountsOnTheFrameClock) {
  struct Case {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> firingFrames;
  };
  // An interval of 0.08 s is 4.8 frames, so firings are due at 4.8, 9.6, 14.4, 19.2 and 24 and
  // land on the next whole frame: 5, 10, 15, 20, 24. Restarting from zero at each firing would
  // give 25 instead. A repeat count excludes the first firing, so a repeat of 2 after a 1 s delay
  // gives three: frames 60, 90 and 120.
  const Case cases[] = {
      {"every second", 1.0f, Scheduler::kRepeatForever, 0, {60, 120, 180}},
      {"every 0.08 s keeps the remainder",
       0.08f,
       Scheduler::kRepeatForever,
       0,
       {5, 10, 15, 20, 24, 29, 34, 39, 44, 48}},
      {"every frame", 0, Scheduler::kRepeatForever, 0, {1, 2, 3}},
      {"delay then two more", 0.5f, 2, 1.0f, {60, 90, 120}},
      {"once after 0.4 s", 0, 0, 0.4f, {24}},
  };
  for (const auto& c : cases) {
    std::vector<int> fired;
    frame = 0;
    Scheduler::TimerOptions options;
    options.interval = c.interval;
    options.repeat = c.repeat;
    options.delay = c.delay;
    scheduler.schedule([&](float) { fired.push_back(frame); }, {}, options);
    // The 40 extra frames would expose a counted timer that fires once too often.
    steps(c.firingFrames.back() + 40);
    auto expected = c.firingFrames;
    // Endless timers do go on firing in the extra frames, so only the expected number is compared.
    // If too few fired, resize pads with zeros and the comparison still fails.
    if (c.repeat == Scheduler::kRepeatForever) fired.resize(expected.size());
    EXPECT_EQ(fired, expected) << c.name;
    // The callback holds a reference to this round's local vector, so it must be gone before the
    // next round.
    scheduler.unscheduleAll();
  }
}

TEST_F(SchedulerTest, ALateTimerFiresOncePerStepAndDropsWholeMissedIntervals) {
  int runs = 0;
  float lastDt = 0;
  scheduler.schedule([&](float dt) { ++runs, lastDt = dt; }, {}, every(1.0f));
  // Three whole intervals pass in one step, but the callback runs once and receives the full 3.5
  // s.
  scheduler.update(3.5f);
  EXPECT_EQ(runs, 1);
  EXPECT_FLOAT_EQ(lastDt, 3.5f);
  steps(29);  // the half interval it overran is kept: due 0.5 s later
  EXPECT_EQ(runs, 1);
  steps(1);
  EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, CallbacksMayScheduleAndCancelDuringAStep) {
  // Captured by reference, because both ids are assigned only after the first callback has been
  // built.
  Scheduler::EntryId self = 0, victim = 0;
  int victimRuns = 0, childRuns = 0, selfRuns = 0;
  self = scheduler.schedule(
      [&](float) {
        ++selfRuns;
        scheduler.unschedule(self);
        scheduler.unschedule(victim);
        scheduler.schedule([&](float) { ++childRuns; }, {}, every(0));
      },
      {}, every(0));
  victim = scheduler.schedule([&](float) { ++victimRuns; }, {}, every(0));
  steps(1);
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(victimRuns, 0);  // cancelled before its turn in the same step
  EXPECT_EQ(childRuns, 0);   // new entries start on the next step
  steps(2);
  EXPECT_EQ(selfRuns, 1);
  // The child was added once, in step 1, and then ran in steps 2 and 3.
  EXPECT_EQ(childRuns, 2);
  EXPECT_FALSE(scheduler.isScheduled(self));
  scheduler.unschedule(0);  // no timer: nothing happens
  // Cancelling an id that is already cancelled is harmless too.
  scheduler.unschedule(self);
}

TEST_F(SchedulerTest, KeysArePerTargetAndANewTimerReplacesTheOld) {
  auto a = std::make_shared<int>(0);
  auto b = std::make_shared<int>(0);
  scheduler.schedule([&](float) { log.push_back("a old"); }, a, every(0, "tick"));
  scheduler.schedule([&](float) { log.push_back("b"); }, b, every(0, "tick"));
  scheduler.schedule([&](float) { log.push_back("a new"); }, a, every(0, "tick"));
  steps(1);
  // The replacement takes a new place at the end instead of the old timer's slot, so b runs first.
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a new"}));
  scheduler.unschedule("tick", a.get());
  EXPECT_FALSE(scheduler.isScheduled("tick", a.get()));
  EXPECT_TRUE(scheduler.isScheduled("tick", b.get()));
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTimeAndGoneTargetsNeverRun) {
  auto owner = std::make_shared<int>(0);
  int runs = 0, goneRuns = 0;
  scheduler.schedule([&](float) { ++runs; }, owner, every(1.0f));
  auto shortLived = std::make_shared<int>(0);
  scheduler.schedule([&](float) { ++goneRuns; }, shortLived, every(0));
  scheduler.scheduleUpdate([&](float) { ++goneRuns; }, shortLived, 0);
  steps(30);
  scheduler.pauseTarget(owner.get());
  // Drops the only strong reference; the test requires that the scheduler does not keep its
  // targets alive.
  shortLived.reset();
  steps(120);
  EXPECT_EQ(runs, 0);
  scheduler.resumeTarget(owner.get());
  // With the 30 frames before the pause this makes 60, one full second; the 120 paused frames
  // count for nothing.
  steps(30);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(goneRuns, 60);  // 30 frames, timer and update; nothing after the owner went
  // The timer of the gone target is removed from the count, not merely skipped.
  EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST_F(SchedulerTest, AnExceptionReachesTheHookAndTheNextCallbackRuns) {
  std::vector<std::string> reports;
  errors.setHook(
      [&](const std::string& m, const std::string& tb) { reports.push_back(m + "|" + tb); });
  bool nextRan = false;
  Scheduler::TimerOptions options = every(0);
  options.where = [] { return std::string("'boom' of Scene/layer"); };
  scheduler.schedule([](float) { throw std::runtime_error("boom"); }, {}, options);
  // Not a std::exception, so there is no message to pass on, and without a where function the
  // report names no place.
  scheduler.schedule([](float) { throw 42; }, {}, every(0));
  scheduler.schedule([&](float) { nextRan = true; }, {}, every(0));
  steps(1);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "boom|timer callback of 'boom' of Scene/layer");
  EXPECT_EQ(reports[1], "unknown exception|timer callback");
  EXPECT_TRUE(nextRan);
  EXPECT_EQ(errors.count(), 2);
}

// Node conveniences go through the director's scheduler.
class NodeTimerTest : public coretest::CoreTest {};

TEST_F(NodeTimerTest, NodeTimersFollowTheNodesLifeAndPause) {
  auto scene = runScene();
  auto node = Node::create();
  int ticks = 0, once = 0;
  node->schedule([&](float) { ++ticks; }, 0.5f, "tick");
  node->scheduleOnce([&](float) { ++once; }, 0.2f, "once");
  frames(60);
  EXPECT_EQ(ticks, 0);  // detached: waiting
  scene->addChild(node);
  // The wait while detached added no time: one second attached gives two ticks at 0.5 s and the
  // single 0.2 s shot.
  frames(60);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(node->isScheduled("once"));
  node->pause();
  frames(60);
  EXPECT_EQ(ticks, 2);
  node->resume();
  frames(30);
  EXPECT_EQ(ticks, 3);
  node->unschedule("tick");
  frames(60);
  EXPECT_EQ(ticks, 3);

  node->schedule([&](float) { ++ticks; }, 0, "again");
  std::weak_ptr<Node> weak = node;
  node->removeFromParent(false);  // no cleanup: only destruction ends the timer
  node.reset();
  // This was the last strong reference, so expiry shows that the pending timer does not own its
  // node.
  EXPECT_TRUE(weak.expired());
  frames(10);
  EXPECT_EQ(ticks, 3);
}

// Sums the time it is given, so a test can tell how much reached update.
struct Counter final : Node {
  void update(float dt) override { total += dt; }
  float total = 0;
};

TEST_F(NodeTimerTest, ScheduleUpdateCallsUpdateUnlessTheDirectorIsPaused) {
  auto scene = runScene();
  auto counter = std::make_shared<Counter>();
  scene->addChild(counter);
  counter->scheduleUpdate();
  frames(30);
  EXPECT_NEAR(counter->total, 0.5f, 1e-4);
  director().pause();
  frames(30);
  EXPECT_NEAR(counter->total, 0.5f, 1e-4);
  director().resume();
  frames(30);
  // The half second spent paused is not delivered on resume; otherwise the total would be 1.5.
  EXPECT_NEAR(counter->total, 1.0f, 1e-4);
  counter->unscheduleUpdate();
  frames(30);
  EXPECT_NEAR(counter->total, 1.0f, 1e-4);
}

TEST_F(NodeTimerTest, RemovalWithCleanupStopsTheSubtreesTimers) {
  auto scene = runScene();
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  scene->addChild(parent);
  int runs = 0;
  child->schedule([&](float) { ++runs; }, 0, "t");
  frames(1);
  // Called on the parent while the timer belongs to the child, so cleanup has to walk down the
  // subtree. Adding the parent back does not revive the timer.
  parent->removeFromParent();
  scene->addChild(parent);
  frames(5);
  EXPECT_EQ(runs, 1);
}

}  // namespace
