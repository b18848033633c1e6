/*
 * Plays animations on one small skeleton, parsed from a string, and checks poses, queueing,
 * blending and reported events at exact frames. SetUp puts the skeleton into the scene, so
 * frames60 moves it on by a sixtieth of a second a frame, and its listeners append to `events`.
 * Each event carries the director's frame number, from which a test subtracts the number it saved
 * before starting an animation. The last test feeds in unknown names and faulty files instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

// One arm on a root. "spin" turns it from 0 to 90 degrees in a second; "up" holds it at 0,
// "down" at 90; "blink" swaps the face's frame half way.
constexpr const char* kSkeleton = R"({
  "skeleton": 1,
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 20}],
  "slots": [{"name": "face", "bone": "root", "frame": "open.png"},
            {"name": "hand", "bone": "arm", "frame": "hand.png", "opacity": 200}],
  "animations": {
    "spin": {"duration": 1, "bones": {"arm": {"rotate": [[0, 0], [1, 90]]}}},
    "up": {"duration": 1, "bones": {"arm": {"rotate": [[0, 0]], "translate": [[0, [0, 0]]]}},
           "slots": {"hand": {"opacity": [[0, 0]]}}},
    "down": {"duration": 1, "bones": {"arm": {"rotate": [[0, 90]], "translate": [[0, [20, 0]]]}},
             "slots": {"hand": {"opacity": [[0, 255]]}}},
    "blink": {"duration": 0.5, "slots": {"face": {"frame": [[0, "open.png"], [0.25, "shut.png"]]}}}
  }
})";

struct Event {
  std::string kind;
  std::string name;
  // Holds the count passed to the complete listener; start and end events carry 0 here.
  int loops;
  uint64_t frame;
};

class SkeletonTest : public extras::ExtrasTest {
 protected:
  // The base set-up runs first because the last step needs its scene. The listeners are in place
  // before a test sets an animation, so the very first start event is recorded too.
  void SetUp() override {
    ExtrasTest::SetUp();
    auto data = parseSkeleton(kSkeleton, "test.json");
    ASSERT_TRUE(data);
    skeleton = SkeletonAnimation::createWithData(std::make_shared<SkeletonData>(std::move(*data)));
    skeleton->setCompleteListener([this](int, const std::string& name, int loops) {
      events.push_back({"complete", name, loops, director().getTotalFrames()});
    });
    skeleton->setStartListener([this](int, const std::string& name) {
      events.push_back({"start", name, 0, director().getTotalFrames()});
    });
    skeleton->setEndListener([this](int, const std::string& name) {
      events.push_back({"end", name, 0, director().getTotalFrames()});
    });
    scene->addChild(skeleton);
  }

  // Returns a copy in the order of arrival. A result saved in a variable does not grow while later
  // frames run, so tests call this again after stepping.
  std::vector<Event> only(const std::string& kind) const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.kind == kind) out.push_back(e);
    return out;
  }

  std::shared_ptr<SkeletonAnimation> skeleton;
  std::vector<Event> events;
};

TEST_F(SkeletonTest, LoopingAnimationReportsEachLoopWithItsCount) {
  const uint64_t start = director().getTotalFrames();
  skeleton->setAnimation(0, "spin", true);
  frames60(30);
  // 30 frames are 0.5 s, half of the turn from 0 to 90 degrees.
  EXPECT_NEAR(skeleton->bonePose("arm").rotation, 45, 0.01);
  frames60(120);  // 2.5 s
  auto done = only("complete");
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].loops, 1);
  // The loop is reported in the very frame that reaches 1 s, not in the one after it.
  EXPECT_EQ(done[0].frame - start, 60u);
  EXPECT_EQ(done[1].loops, 2);
  EXPECT_EQ(done[1].frame - start, 120u);
  EXPECT_NEAR(skeleton->bonePose("arm").rotation, 45, 0.01);  // half way through the third
  EXPECT_EQ(skeleton->getCurrent(0)->completedLoops, 2);
}

TEST_F(SkeletonTest, OneShotReportsItsEndOnceAndHoldsItsLastPose) {
  const uint64_t start = director().getTotalFrames();
  skeleton->setAnimation(0, "spin", false);
  // 59 frames are about 0.983 s, one frame short of the end.
  frames60(59);
  EXPECT_TRUE(only("complete").empty());
  frames60(1);
  ASSERT_EQ(only("complete").size(), 1u);
  EXPECT_EQ(only("complete")[0].loops, 1);
  EXPECT_EQ(only("complete")[0].frame - start, 60u);
  frames60(120);
  EXPECT_EQ(only("complete").size(), 1u);
  EXPECT_FLOAT_EQ(skeleton->bonePose("arm").rotation, 90);
}

TEST_F(SkeletonTest, QueuedAnimationStartsWhenTheFirstHasPlayedThrough) {
  const uint64_t start = director().getTotalFrames();
  skeleton->setAnimation(0, "spin", false);
  // A delay of 0 means "after the current animation has played through", not "at once".
  skeleton->addAnimation(0, "blink", true, 0);
  frames60(59);
  EXPECT_EQ(skeleton->getCurrent(0)->name, "spin");
  frames60(1);
  EXPECT_EQ(skeleton->getCurrent(0)->name, "blink");
  auto starts = only("start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1].name, "blink");
  EXPECT_EQ(starts[1].frame - start, 60u);
  ASSERT_EQ(only("end").size(), 1u);
  EXPECT_EQ(only("end")[0].name, "spin");
  // The queued loop counts its own loops from 1 and shows its own frames.
  frames60(16);
  // "blink" began at frame 60. 16 frames later it stands at about 0.267 s, past the frame key at
  // 0.25 s.
  EXPECT_EQ(skeleton->slotPose("face").frame, "shut.png");
  // 31 frames in all are about 0.517 s, so the 0.5 s loop has completed once.
  frames60(15);
  auto done = only("complete");
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[1].name, "blink");
  EXPECT_EQ(done[1].loops, 1);
  // With a delay, the next one starts that long after the one before it.
  skeleton->setAnimation(0, "blink", true);
  // 0.25 s are 15 frames: after 14 "blink" still plays, and the next frame switches, although the
  // loop itself lasts 0.5 s.
  skeleton->addAnimation(0, "spin", false, 0.25f);
  frames60(14);
  EXPECT_EQ(skeleton->getCurrent(0)->name, "blink");
  frames60(1);
  EXPECT_EQ(skeleton->getCurrent(0)->name, "spin");
}

TEST_F(SkeletonTest, CrossFadeBlendsThePoses) {
  // A mix belongs to one direction, from "up" to "down"; the end of this test relies on the
  // reverse having none.
  skeleton->setMix("up", "down", 0.2f);
  skeleton->setAnimation(0, "up", true);
  frames60(10);
  skeleton->setAnimation(0, "down", true);
  frames60(6);  // half the mix
  auto pose = skeleton->bonePose("arm");
  // 6 frames are 0.1 s of a 0.2 s mix, so both poses weigh one half: rotation (0 + 90) / 2 = 45.
  EXPECT_NEAR(pose.rotation, 45, 0.01);
  EXPECT_NEAR(pose.x, 20, 0.01);  // rest 10, offsets 0 and 20
  // Opacity keys replace the slot's resting 200 instead of adding to it: (0 + 255) / 2 = 127.5.
  EXPECT_NEAR(skeleton->slotPose("hand").opacity, 127.5, 0.1);
  frames60(6);
  EXPECT_NEAR(skeleton->bonePose("arm").rotation, 90, 0.01);
  // After 12 frames the mix is over and the entry lets go of the animation it came from.
  EXPECT_FALSE(skeleton->getCurrent(0)->mixingFrom);
  // No mix set the other way: a cut.
  skeleton->setAnimation(0, "up", true);
  frames60(1);
  EXPECT_NEAR(skeleton->bonePose("arm").rotation, 0, 0.01);
}

// The girl's pattern: a listener that changes the animation when a loop completes.
TEST_F(SkeletonTest, ListenerMaySwitchTheAnimation) {
  // This takes the place of the listener from SetUp, so it has to record the event itself for
  // only() to find it.
  skeleton->setCompleteListener([this](int track, const std::string& name, int loops) {
    events.push_back({"complete", name, loops, director().getTotalFrames()});
    // True at the second completion, when loops is 2. That comes after 1 s, in the last of the 60
    // frames below, so "spin" must still stand at time 0.
    if (name == "blink" && loops + 1 == 3) skeleton->setAnimation(track, "spin", true);
  });
  skeleton->setAnimation(0, "blink", true);
  frames60(60);
  EXPECT_EQ(skeleton->getCurrent(0)->name, "spin");
  EXPECT_NEAR(skeleton->getCurrent(0)->time, 0, 1e-4);
  EXPECT_EQ(only("complete").size(), 2u);
}

TEST_F(SkeletonTest, UnknownNamesAndBrokenFilesChangeNothing) {
  extras::LogCapture log;
  skeleton->setAnimation(0, "spin", true);
  // An unknown name gives null and one log line, and the current animation plays on.
  EXPECT_EQ(skeleton->setAnimation(0, "dance", true), nullptr);
  EXPECT_EQ(skeleton->addAnimation(0, "dance", true), nullptr);
  EXPECT_EQ(skeleton->getCurrent(0)->name, "spin");
  EXPECT_EQ(log.lines.size(), 2u);

  log.lines.clear();
  std::vector<std::string> problems;
  auto data = parseSkeleton(R"({"bones": [{"name": "root"}, {"name": "a", "parent": "nope"}],
      "slots": [{"name": "s", "bone": "missing"}],
      "animations": {"x": {"bones": {"a": {"rotate": [[0, 1], ["late", 2]]}}}}})",
                            "bad.json", &problems);
  ASSERT_TRUE(data);
  EXPECT_EQ(problems.size(), 3u);  // parent, slot's bone, bad key
  EXPECT_EQ(log.lines.size(), 3u);
  // A bone with an unknown parent is kept without one, while a slot with an unknown bone is
  // dropped. Of the two rotate keys only the one with a numeric time survives.
  EXPECT_EQ(data->bones[1].parent, -1);
  EXPECT_TRUE(data->slots.empty());
  EXPECT_EQ(data->animations.at("x").bones[0].rotate.size(), 1u);

  log.lines.clear();
  // A missing file still gives an object, with one log line, and it must bear being in a running
  // scene.
  auto missing = SkeletonAnimation::create("Anim/None/none.json");
  ASSERT_TRUE(missing);
  EXPECT_EQ(log.lines.size(), 1u);
  scene->addChild(missing);
  frames60(2);
}

}  // namespace
