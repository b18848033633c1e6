/*
 * Plays the stock motions frame by frame at 60 frames a second and checks their lengths, end
 * points, easing and callbacks. Dialog motions and fixed-length effects come from tables of named
 * cases, each holding a factory for its action. The remaining tests put a node in the scene, run
 * one action on it and look at the node after a counted number of frames.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "Common/run/Globals.h"
#include "Common/ui/Action.h"
#include "UiFixture.h"
#include "engine/core/Node.h"

namespace fui {
namespace {

using Make = std::function<std::shared_ptr<engine::FiniteTimeAction>()>;

// Holds a factory and not an action because the test needs two: one to measure and a fresh one to
// run. It also puts the call off until the fixture has set the geometry globals, as the table
// itself is built before any test starts.
struct MotionCase {
  const char* name;
  Make make;
  float seconds;
  engine::Vec2 start;
  engine::Vec2 end;
};

class DialogMotionTest : public UiTest, public ::testing::WithParamInterface<MotionCase> {};

// Each motion lasts its length and ends on its point.
TEST_P(DialogMotionTest, LengthEndPointAndCallback) {
  const MotionCase& c = GetParam();
  EXPECT_NEAR(c.make()->getDuration(), c.seconds, 1e-5) << c.name;

  auto dlg = engine::Node::create();
  dlg->setPosition(c.start);
  scene->addChild(dlg);
  dlg->runAction(c.make());  // started between frames: its first step is the next frame
  // Rounding picks the first frame at or past the end. For 0.28 s, 16.8 becomes 17: after 16
  // frames (0.267 s) the motion must still run, and after 17 (0.283 s) it must be done. For 0.35 s
  // it also absorbs the float error around 21.
  const int frames = static_cast<int>(std::lround(c.seconds * 60));
  step(frames - 1);
  EXPECT_EQ(dlg->getNumberOfRunningActions(), 1u) << c.name << " ended early";
  step();
  EXPECT_EQ(dlg->getNumberOfRunningActions(), 0u) << c.name << " runs too long";
  EXPECT_NEAR(dlg->getPositionX(), c.end.x, 1e-3) << c.name;
  EXPECT_NEAR(dlg->getPositionY(), c.end.y, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Motions, DialogMotionTest,
    ::testing::Values(
        MotionCase{
            "upIn", [] { return Action::getUpDlgInAction(); }, 0.40f, {360, 1920}, {360, 640}},
        MotionCase{
            "upOut", [] { return Action::getUpDlgOutAction(); }, 0.35f, {360, 640}, {360, 1920}},
        MotionCase{
            "leftIn", [] { return Action::getLeftDlgInAction(); }, 0.36f, {-360, 640}, {360, 640}},
        MotionCase{"leftOut",
                   [] { return Action::getLeftDlgOutAction(); },
                   0.28f,
                   {360, 640},
                   {-360, 640}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TheDialogMotionCallbackRunsOnceAfterTheLastStep) {
  auto dlg = engine::Node::create();
  dlg->setPosition(360, 1920);
  scene->addChild(dlg);
  int called = 0;
  dlg->runAction(Action::getUpDlgInAction([&] {
    ++called;
    // Checked inside the callback, so the node must already stand on its end point when the call
    // comes.
    EXPECT_EQ(dlg->getPosition(), (engine::Vec2{360, 640}));
  }));
  // The motion lasts 0.40 s, which is 24 frames, so the callback is due on the very next one.
  step(23);
  EXPECT_EQ(called, 0);
  step();
  EXPECT_EQ(called, 1);
  step(30);
  EXPECT_EQ(called, 1);
}

// The first step of the drop-in is eased in with rate 1.08: progress t shows as t^1.08.
TEST_F(UiTest, TheDropInEasesItsFirstStepIn) {
  auto dlg = engine::Node::create();
  dlg->setPosition(360, 1920);
  scene->addChild(dlg);
  dlg->runAction(Action::getUpDlgInAction());
  step(4);  // 4/60 s into the 0.14 s step to (360, 590)
  // Here t is about 0.476 and t^1.08 about 0.449, which puts the dialog near y = 1323. Without
  // easing it would be near 1287, far outside the 0.05 tolerance.
  const double t = (4.0 / 60) / 0.14;
  const double expected = 1920 + (590 - 1920) * std::pow(t, 1.08);
  EXPECT_NEAR(dlg->getPositionY(), expected, 0.05);
}

TEST_F(UiTest, LeftExitGoesPastTheVisibleLeftEdge) {
  gVisibleOrigin = {36, 0};
  gVisibleSize = {648, 1280};
  auto dlg = engine::Node::create();
  dlg->setPosition(360, 640);
  scene->addChild(dlg);
  dlg->runAction(Action::getLeftDlgOutAction());
  step(20);
  // The end point is half the visible width beyond the left edge: 648 / 2 = 324, so 36 - 324 =
  // -288. With the full screen of the table above the same rule gives 0 - 360 = -360.
  EXPECT_NEAR(dlg->getPositionX(), 36 - 324, 1e-3);
}

struct LengthCase {
  const char* name;
  Make make;
  float seconds;
};

// Uses no screen fixture: a length can be read from an action that has never run on a node.
class StockLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(StockLengthTest, Length) {
  EXPECT_NEAR(GetParam().make()->getDuration(), GetParam().seconds, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Stock, StockLengthTest,
    ::testing::Values(
        LengthCase{"removeScore", [] { return Action::getBubbleRemoveScoreAction(); }, 0.7f},
        LengthCase{"bucketScore", [] { return Action::getBubbleInBucketScoreAction(); }, 1.0f},
        LengthCase{"pegScore", [] { return Action::getBubbleHitScorePegAction(); }, 0.7f},
        LengthCase{"winSprite", [] { return Action::getWinSpriteAction(); }, 2.15f},
        LengthCase{"winStar", [] { return Action::getShowWinStarAction(); }, 0.15f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AScorePopupRisesStretchesAndFades) {
  auto label = engine::Node::create();
  label->setPosition(100, 100);
  label->setScale(0.7f);
  scene->addChild(label);
  label->runAction(Action::getBubbleInBucketScoreAction());
  step(8);  // 0.133 s: in the upward stretch to (1.1, 1.32)
  EXPECT_NEAR(label->getScaleX(), 1.1f, 1e-3);
  EXPECT_GT(label->getScaleY(), 1.1f);
  // Together with the first 8 this makes 60 frames, the full 1.0 s of the action, so its end state
  // is read: 30 points up, both scales at 1.1 and fully faded.
  step(52);  // 1.0 s
  EXPECT_NEAR(label->getPositionY(), 130, 1e-3);
  EXPECT_FLOAT_EQ(label->getScaleY(), 1.1f);
  EXPECT_EQ(label->getOpacity(), 0);
}

TEST_F(UiTest, RepeatingMotionsComeBackToWhereTheyStarted) {
  auto arrow = engine::Node::create();
  arrow->setPosition(200, 200);
  scene->addChild(arrow);
  arrow->runAction(Action::getAimLeftAction());
  step(24);  // 0.4 s: the far point
  EXPECT_NEAR(arrow->getPositionX(), 170, 1e-3);
  step(24);
  EXPECT_NEAR(arrow->getPositionX(), 200, 1e-3);
  // One full cycle of 48 frames is over and the action is still running, which shows that it
  // repeats and does not simply end where it began.
  EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);

  auto button = engine::Node::create();
  scene->addChild(button);
  button->runAction(Action::getButtonStandbyAction());
  // The button shrinks to 0.96 over one second and needs another to return, so each half is read
  // at its turning point.
  step(60);
  EXPECT_NEAR(button->getScale(), 0.96f, 1e-4);
  step(60);
  EXPECT_NEAR(button->getScale(), 1.0f, 1e-4);
}

}  // namespace
}  // namespace fui
