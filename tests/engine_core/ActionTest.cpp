/*
 * Checks the engine's actions by numbers, with time moved on by frames(n) at 60 frames a second,
 * so 30 frames are half of a 1-second action. A test usually puts an action on the fixture's node,
 * which hangs in a running scene, steps a set number of frames and compares properties or a log
 * written by callbacks. The first tests cover curves, end values and the timing of combined
 * actions. The later ones cover lifetime: pausing, stopping, nodes destroyed in mid-action, reused
 * or cloned actions, and callbacks that throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Node.h"
#include "engine/core/actions/Actions.h"

using namespace engine;

namespace {

// The base set-up must run before a scene can be started. Each test gets its own scene with one
// node, and some tests drop the fixture's reference to that node to see whether it is really
// freed.
class ActionTest : public coretest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    scene = runScene();
    node = Node::create();
    scene->addChild(node);
  }
  std::shared_ptr<Scene> scene;
  std::shared_ptr<Node> node;
};

TEST(EasingCurves, ValuesAtChosenTimes) {
  struct Case {
    const char* name;
    std::function<float(float)> f;
    float at;
    float expected;
  };
  // The power curves can be checked by hand: in is t^rate, 0.5^2 = 0.25; out is t^(1/rate),
  // 0.5^0.5 = 0.7071; in-out does each half at half height, so 0.25 gives 0.5 * 0.5^2 = 0.125.
  // Back in and back out mirror each other, which is why -0.0877 and 1.0877 add up to 1, and both
  // leave the range 0 to 1 on the way.
  const Case cases[] = {
      {"in 2", [](float t) { return easing::easeIn(t, 2); }, 0.5f, 0.25f},
      {"in 1.08", [](float t) { return easing::easeIn(t, 1.08f); }, 0.5f, 0.473029f},
      {"out 2", [](float t) { return easing::easeOut(t, 2); }, 0.5f, 0.707107f},
      {"out 1.06", [](float t) { return easing::easeOut(t, 1.06f); }, 0.25f, 0.270408f},
      {"in-out 2, first half", [](float t) { return easing::easeInOut(t, 2); }, 0.25f, 0.125f},
      {"in-out 2, second half", [](float t) { return easing::easeInOut(t, 2); }, 0.75f, 0.875f},
      {"back in", easing::backIn, 0.5f, -0.0876975f},
      {"back out", easing::backOut, 0.5f, 1.0876975f},
      {"elastic out", [](float t) { return easing::elasticOut(t, 0.3f); }, 0.5f, 1.015625f},
      {"bounce out", easing::bounceOut, 0.5f, 0.765625f},
      {"bounce out, last bounce", easing::bounceOut, 0.95f, 0.984531f},
      {"sine in", easing::sineIn, 0.5f, 0.292893f},
      {"sine out", easing::sineOut, 0.5f, 0.707107f},
      {"exponential in", easing::exponentialIn, 0.5f, 0.03125f},
      {"exponential out", easing::exponentialOut, 0.5f, 0.96875f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.f(c.at), c.expected, 1e-5) << c.name;
    // The ends need care in the code: the bare formula 2^(10(t-1)) gives 0.00098 at 0, far outside
    // this tolerance, so an exponential curve has to return its end values exactly.
    EXPECT_NEAR(c.f(0), 0, 1e-6) << c.name << " at 0";
    EXPECT_NEAR(c.f(1), 1, 1e-5) << c.name << " at 1";
  }
}

// A 1-second move from x=0 to x=100, sampled after 30 frames (t = 0.5) and at the end.
TEST_F(ActionTest, EasedMoveValuesHalfWayAndExactEnd) {
  using Wrap = std::function<std::shared_ptr<FiniteTimeAction>(std::shared_ptr<FiniteTimeAction>)>;
  struct Case {
    const char* name;
    Wrap wrap;
    float halfWayX;
  };
  // Each halfway value is 100 times the curve at 0.5, so back out goes past the target to 108.77
  // before it returns. A position must therefore not be clamped to the span of the move.
  const Case cases[] = {
      {"linear", [](auto a) { return a; }, 50},
      {"ease in 2", [](auto a) { return EaseIn::create(a, 2); }, 25},
      {"ease out 2", [](auto a) { return EaseOut::create(a, 2); }, 70.7107f},
      {"ease in-out 3", [](auto a) { return EaseInOut::create(a, 3); }, 50},
      {"back in", [](auto a) { return EaseBackIn::create(a); }, -8.76975f},
      {"back out", [](auto a) { return EaseBackOut::create(a); }, 108.76975f},
      {"elastic out", [](auto a) { return EaseElasticOut::create(a); }, 101.5625f},
      {"bounce out", [](auto a) { return EaseBounceOut::create(a); }, 76.5625f},
      {"sine in", [](auto a) { return EaseSineIn::create(a); }, 29.2893f},
      {"sine out", [](auto a) { return EaseSineOut::create(a); }, 70.7107f},
      {"exponential in", [](auto a) { return EaseExponentialIn::create(a); }, 3.125f},
      {"exponential out", [](auto a) { return EaseExponentialOut::create(a); }, 96.875f},
  };
  for (const auto& c : cases) {
    // The node is shared by all cases and the last one left it at 100.
    node->setPosition(0, 0);
    node->runAction(c.wrap(MoveTo::create(1.0f, {100, 0})));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), c.halfWayX, 2e-3) << c.name;
    frames(30);
    // The comparison is exact: sixty added frame times may be off by a rounding error, yet the
    // action has to land on its target and then leave the manager.
    EXPECT_EQ(node->getPosition(), (Vec2{100, 0})) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

TEST_F(ActionTest, PropertyActionsHalfWayAndAtTheEnd) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<std::shared_ptr<Action>()> make;
    std::function<float()> read;
    float halfWay;
    float end;
  };
  // Halfway values follow from start and change: scale by 1.5 takes 2 to 3 and passes 2.5, rotate
  // by 90 takes 30 to 120 and passes 75. Rotating from 350 to 10 turns 20 degrees forward through
  // 360, not 340 back, and ends as 10 rather than 370. Fade in passes 127.5, which is stored as
  // 128 because opacity is a whole number.
  const Case cases[] = {
      {"move by", [this] { node->setPosition(10, 20); },
       [] {
         return MoveBy::create(1, {-40, 60});
       },
       [this] { return node->getPositionY(); }, 50, 80},
      {"scale to", [this] { node->setScale(1); }, [] { return ScaleTo::create(1, 3); },
       [this] { return node->getScaleY(); }, 2, 3},
      {"scale to per axis", [this] { node->setScale(1); },
       [] { return ScaleTo::create(1, 0.8f, 1.2f); }, [this] { return node->getScaleX(); }, 0.9f,
       0.8f},
      {"scale by", [this] { node->setScale(2); }, [] { return ScaleBy::create(1, 1.5f); },
       [this] { return node->getScaleX(); }, 2.5f, 3},
      {"rotate by", [this] { node->setRotation(30); }, [] { return RotateBy::create(1, 90); },
       [this] { return node->getRotation(); }, 75, 120},
      {"rotate to takes the short way", [this] { node->setRotation(350); },
       [] { return RotateTo::create(1, 10); }, [this] { return node->getRotation(); }, 360, 10},
      {"fade out", [this] { node->setOpacity(200); }, [] { return FadeOut::create(1); },
       [this] { return float(node->getOpacity()); }, 100, 0},
      {"fade in", [this] { node->setOpacity(0); }, [] { return FadeIn::create(1); },
       [this] { return float(node->getOpacity()); }, 128, 255},
      {"tint to (green)",
       [this] {
         node->setColor({255, 0, 0});
       },
       [] {
         return TintTo::create(1, {0, 200, 0});
       },
       [this] { return float(node->getColor().g); }, 100, 200},
      {"bezier by (y)", [this] { node->setPosition(100, 100); },
       [] {
         // The points are offsets from the start at 100. At t = 0.5 the weights are 1/8, 3/8, 3/8,
         // 1/8, so y is 100 + (300 + 300) / 8 = 175, and the last offset of 0 brings it back to
         // 100.
         return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}});
       },
       [this] { return node->getPositionY(); }, 175, 100},
      {"bezier to (x)", [this] { node->setPosition(100, 100); },
       [] {
         // These points are absolute positions: x is (100 + 3 * 100 + 3 * 200 + 200) / 8 = 150
         // halfway.
         return BezierTo::create(1, {{100, 200}, {200, 200}, {200, 100}});
       },
       [this] { return node->getPositionX(); }, 150, 200},
  };
  for (const auto& c : cases) {
    // Several cases change the same property, so each sets its own starting value first.
    c.prepare();
    node->runAction(c.make());
    frames(30);
    EXPECT_NEAR(c.read(), c.halfWay, 0.01f) << c.name;
    frames(30);
    EXPECT_FLOAT_EQ(c.read(), c.end) << c.name;
  }
}

// 0.14 + 0.14 + 0.12 = 0.40 s is 24 frames: each step starts inside the frame in which the
// one before it ended, so the callback runs in frame 24, not later.
TEST_F(ActionTest, SequenceCarriesLeftoverTimeSoDurationsAddUp) {
  int calledAtFrame = -1;
  // The callback reads this by reference, so the loop below must use this variable and not declare
  // its own.
  int frame = 0;
  node->setPosition(0, 0);
  node->runAction(Sequence::create(MoveTo::create(0.14f, {14, 0}), MoveTo::create(0.14f, {28, 0}),
                                   MoveTo::create(0.12f, {40, 0}),
                                   CallFunc::create([&] { calledAtFrame = frame; })));
  // At 100 points a second all the way, the position tells the time the sequence has seen.
  for (frame = 1; frame <= 30; ++frame) {
    frames(1);
    // Frame 9 is 0.15 s: the first move ends at 14 after 0.14 s and the second adds 1 point in the
    // time left over, giving 15. Were that rest dropped, the node would still be at 14.
    if (frame <= 24) {
      ASSERT_NEAR(node->getPositionX(), 100.0f * frame / 60.0f, 1e-3) << "frame " << frame;
    }
  }
  EXPECT_EQ(calledAtFrame, 24);
  EXPECT_EQ(node->getPosition(), (Vec2{40, 0}));
}

TEST_F(ActionTest, CallbackOrderInSequencesSpawnsAndRepeats) {
  std::vector<std::string> log;
  int frame = 0;
  // The text is copied into the callback, which runs long after mark has returned, while log and
  // frame are references to the test's own variables.
  auto mark = [&](std::string what) {
    return CallFunc::create(
        [&log, &frame, what] { log.push_back(what + "@" + std::to_string(frame)); });
  };
  // The frames follow from adding the delays: 0.1 s is frame 6, the short branch ends at 0.15 s in
  // frame 9 and the long one at 0.3 s in frame 18. The spawn is over only with its longest branch,
  // so the rounds come at frames 24 and 30. Actions without duration take no frame of their own: a
  // and b share frame 6, and end runs together with the second round.
  node->runAction(Sequence::create(
      mark("start"), DelayTime::create(0.1f), mark("a"), mark("b"),
      Spawn::create(Sequence::create(DelayTime::create(0.05f), mark("spawn short")),
                    Sequence::create(DelayTime::create(0.2f), mark("spawn long"))),
      Repeat::create(Sequence::create(DelayTime::create(0.1f), mark("round")), 2), mark("end")));
  for (frame = 1; frame <= 40; ++frame) frames(1);
  const std::vector<std::string> expected = {
      "start@1", "a@6", "b@6", "spawn short@9", "spawn long@18", "round@24", "round@30", "end@30"};
  EXPECT_EQ(log, expected);
}

TEST_F(ActionTest, SpawnOfDifferentLengthsEndsEachPartExactly) {
  node->setScale(1);
  node->setOpacity(255);
  // The parts last 12 and 9 frames. After 9 the scale has reached its end while the fade still has
  // a quarter to go, so a finished part must hold its value without cutting the other short.
  node->runAction(Spawn::create(FadeOut::create(0.2f), ScaleTo::create(0.15f, 1.6f)));
  frames(9);  // 0.15 s
  EXPECT_FLOAT_EQ(node->getScale(), 1.6f);
  EXPECT_GT(node->getOpacity(), 0);
  frames(3);  // 0.2 s
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverKeepsTimeAcrossRounds) {
  node->setPosition(0, 0);
  // One round takes 48 frames and ends where it began, so a time loss at the end of each round
  // would build up and show as a distance from 30.
  auto forever = RepeatForever::create(
      Sequence::create(MoveBy::create(0.4f, {30, 0}), MoveBy::create(0.4f, {-30, 0})));
  node->runAction(forever);
  frames(24);  // 0.4 s: the top of the first round
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  frames(48 * 10);  // ten more rounds: the top again, no drift
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  // The repeat does not finish by itself; it has to be stopped by hand.
  node->stopAction(forever);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// An action started by a callback begins on the next frame, wherever its node stands in
// the manager's order, and so does one started right after stopping everything.
TEST_F(ActionTest, ActionsStartedDuringAFrameBeginOnTheNext) {
  auto later = Node::create();
  scene->addChild(later);
  node->runAction(CallFunc::create([&] {
    later->runAction(MoveBy::create(1, {60, 0}));
    // The callback stops the very action it is running in and then starts a new one. Only the old
    // one may go: the move must survive the clean-up of the stopped action.
    node->stopAllActions();
    node->runAction(MoveBy::create(1, {60, 0}));
  }));
  later->runAction(DelayTime::create(5));  // its node comes after `node` in the order
  frames(1);
  EXPECT_EQ(later->getPositionX(), 0);
  EXPECT_EQ(node->getPositionX(), 0);
  frames(1);
  // 60 points a second is 1 point a frame, so exactly one frame has been counted for both.
  EXPECT_NEAR(later->getPositionX(), 1, 1e-4);
  EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
}

TEST_F(ActionTest, CallbackThatRemovesItsNodeEndsTheSequenceSafely) {
  bool after = false;
  std::weak_ptr<Node> weak = node;
  node->runAction(Sequence::create(CallFunc::create([&] {
                                     // These two calls give up the scene's reference and the
                                     // fixture's while the node's own sequence is running. The
                                     // sequence must not touch the node afterwards or go on to its
                                     // second callback, and nothing may keep the node alive.
                                     node->removeFromParent();
                                     node.reset();
                                   }),
                                   CallFunc::create([&] { after = true; })));
  frames(2);
  EXPECT_FALSE(after);
  EXPECT_TRUE(weak.expired());
}

TEST_F(ActionTest, RemoveSelfDropsTheNodeAndWhatFollows) {
  bool after = false;
  std::weak_ptr<Node> weak = node;
  node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                   CallFunc::create([&] { after = true; })));
  // From here on the scene is the only owner, so the node's end shows that RemoveSelf took it out
  // of the tree.
  node.reset();
  // The delay of 0.1 s is 6 frames: after 5 the node is still there, in the sixth it goes, and the
  // callback behind it is dropped with it.
  frames(5);
  EXPECT_FALSE(weak.expired());
  frames(1);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_FALSE(after);
}

TEST_F(ActionTest, ActionsOfPausedOrDetachedNodesWait) {
  node->setPosition(0, 0);
  node->runAction(MoveBy::create(1, {60, 0}));
  frames(10);
  node->pause();
  frames(30);
  // Ten frames of movement are 10 points; the 30 paused frames add nothing, and after resume the
  // move goes on from 10 instead of jumping ahead.
  EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
  node->resume();
  frames(10);
  EXPECT_NEAR(node->getPositionX(), 20, 1e-3);

  // A detached node's actions wait until it joins a running tree.
  auto loose = Node::create();
  loose->runAction(MoveBy::create(1, {60, 0}));
  // Half a second passes while the node is loose. Had it counted, the move would be finished at 60
  // after the next 30 frames, not at 30.
  frames(30);
  EXPECT_EQ(loose->getPositionX(), 0);
  scene->addChild(loose);
  frames(30);
  EXPECT_NEAR(loose->getPositionX(), 30, 1e-3);

  // The director's pause stops every action.
  director().pause();
  frames(30);
  EXPECT_NEAR(loose->getPositionX(), 30, 1e-3);
  director().resume();
  frames(30);
  // The two running halves make up the full second, so the pause cost no progress and the end is
  // exact.
  EXPECT_EQ(loose->getPositionX(), 60);
}

TEST_F(ActionTest, StopByTagAndStopAll) {
  auto a = MoveBy::create(1, {10, 0});
  a->setTag(7);
  node->runAction(a);
  node->runAction(ScaleTo::create(1, 2));
  EXPECT_EQ(node->getActionByTag(7), a);
  node->stopActionByTag(7);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  node->stopAllActions();
  // Both actions were stopped before their first frame, so the scale and the position must still
  // be the starting ones: stopping does not jump to the end value.
  frames(10);
  EXPECT_EQ(node->getScale(), 1);
  EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionTest, ActionsNeverTouchADestroyedNode) {
  int calls = 0;
  auto other = Node::create();
  scene->addChild(other);
  // runAction returns the action, and keeping it here lets it outlive the node and run again
  // below.
  auto blink = other->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++calls; }))));
  frames(3);
  EXPECT_EQ(calls, 1);
  other->removeFromParent(false);  // no cleanup: only the destruction stops it
  other.reset();
  frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(blink->getTarget(), nullptr) << "no pointer to the node that is gone";

  // The action kept by its maker runs again on the next node.
  auto next = Node::create();
  scene->addChild(next);
  EXPECT_EQ(next->runAction(blink)->getTarget(), next.get());
  // The new run starts its 0.05 s delay from the beginning, so three frames add exactly one call.
  frames(3);
  EXPECT_EQ(calls, 2);
}

// A node taken off without cleanup keeps its actions paused; once it is gone, they and
// what their callbacks hold are let go.
TEST_F(ActionTest, WhatTheActionsOfAGoneNodeHoldIsLetGo) {
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  auto other = Node::create();
  scene->addChild(other);
  // The delay is longer than the test, so the callback never runs and its copy of token can go
  // only when the action itself is let go.
  other->runAction(Sequence::create(DelayTime::create(5), CallFunc::create([token] {})));
  // After this the callback holds the last reference, and watch tells when that is gone.
  token.reset();
  other->removeFromParent(false);
  other.reset();
  // The manager gets one frame to notice that the node has ended.
  frames(1);
  EXPECT_TRUE(watch.expired());
}

// Run again before the frame step has noticed the node's end.
TEST_F(ActionTest, AnActionOfANodeJustDestroyedMayRunElsewhereAtOnce) {
  auto gone = Node::create();
  scene->addChild(gone);
  auto move = gone->runAction(MoveBy::create(1, {60, 0}));
  gone->removeFromParent(false);
  gone.reset();
  auto next = Node::create();
  scene->addChild(next);
  // No frame has passed since the old node went. The manager may still have an entry for it, and
  // clearing that entry later must not stop the action on its new node.
  next->runAction(move);
  frames(30);
  EXPECT_NEAR(next->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, AnimateShowsFramesInTimeAndRestores) {
  std::vector<int> shown;
  bool restored = false;
  // Three pictures of 0.1 s, shown twice, make 0.6 s or 36 frames. The first callback gets the
  // picture's index each time it changes, not once a frame, and the second runs when the loops are
  // over.
  node->runAction(Animate::create(
      3, 0.1f, 2, [&](int i) { shown.push_back(i); }, [&] { restored = true; }));
  frames(6);  // 0.1 s
  // Picture 0 appears at the start and picture 1 as soon as its 0.1 s is reached.
  EXPECT_EQ(shown, (std::vector<int>{0, 1}));
  frames(30);  // 0.6 s: both loops done
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_TRUE(restored);
}

TEST_F(ActionTest, FollowKeepsTheTargetCentredWithinBounds) {
  auto layer = Node::create();
  scene->addChild(layer);
  auto avatar = Node::create();
  layer->addChild(avatar);
  // A world 720 wide and 4000 tall, seen through the 720x1280 design surface.
  layer->runAction(Follow::create(avatar, Rect{{0, 0}, {720, 4000}}));
  struct Case {
    Vec2 avatar;
    Vec2 layer;
  };
  // The layer moves to the view's centre minus the target, then is held within the world: 640 -
  // 2000 = -1360 is free, 640 - 300 = 340 is cut to 0, and 640 - 3900 = -3260 is cut to 1280 -
  // 4000 = -2720. In x the world is as wide as the view, so the layer stays at 0 even for a target
  // at 100.
  const Case cases[] = {
      {{360, 2000}, {0, -1360}},  // centred
      {{100, 300}, {0, 0}},       // near the bottom: pinned to the boundary
      {{360, 3900}, {0, -2720}},  // near the top
  };
  for (const auto& c : cases) {
    avatar->setPosition(c.avatar);
    frames(1);
    EXPECT_EQ(layer->getPosition(), c.layer) << c.avatar.x << "," << c.avatar.y;
  }
  avatar->removeFromParent();
  // With the last reference gone the target is destroyed, and the follow has to end on its own
  // instead of reading the node.
  avatar.reset();
  frames(1);
  EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CloneRunsAFreshCopy) {
  auto original = Sequence::create(MoveBy::create(0.5f, {10, 0}), ScaleTo::create(0.5f, 2));
  auto other = Node::create();
  scene->addChild(other);
  node->runAction(original);
  frames(30);
  // The original is half done at this moment, but the copy must start at its beginning and on its
  // own target. The 60 frames below are its full second, while the original needs only 30 of them,
  // and neither may disturb the other.
  other->runAction(original->clone());
  frames(60);
  EXPECT_EQ(node->getPositionX(), 10);
  EXPECT_EQ(other->getPositionX(), 10);
  EXPECT_EQ(other->getScale(), 2);
}

TEST_F(ActionTest, ExceptionInACallbackReachesTheHookAndTheRestGoesOn) {
  std::vector<std::string> messages;
  director().setCallbackErrorHook(
      [&](const std::string& m, const std::string& tb) { messages.push_back(m + " | " + tb); });
  // The name is set so that the report can be checked for the node's path in the tree.
  node->setName("thrower");
  bool after = false;
  // The percent sign shows that the text is passed on as it is and not used as a format string.
  node->runAction(Sequence::create(CallFunc::create([] { throw std::runtime_error("bad 100%s"); }),
                                   CallFunc::create([&] { after = true; })));
  // A single frame is enough for both callbacks: the one that throws counts as done, and the
  // sequence goes straight on to the next.
  frames(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("bad 100%s"), std::string::npos);
  EXPECT_NE(messages[0].find("TestScene/thrower"), std::string::npos);
  EXPECT_TRUE(after);
  EXPECT_EQ(director().getCallbackErrorCount(), 1);
}

}  // namespace
