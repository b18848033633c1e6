/*
 * Checks the stage helpers: calls delayed as actions of a node, edge widgets shifted by the
 * visible origin, and the handler that gameExit runs.
 */
#include "Common/run/GameExit.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "UiFixture.h"
#include "engine/core/Node.h"

namespace fui {
namespace {

using StageUtilTest = UiTest;

// A delayed call runs once when its time is up, and never once its node has dropped its
// actions.
TEST_F(StageUtilTest, DelayCallRunsOnceAsAnActionOfItsNode) {
  auto kept = engine::Node::create();
  auto stopped = engine::Node::create();
  scene->addChild(kept);
  scene->addChild(stopped);
  int keptCalls = 0;
  int stoppedCalls = 0;
  delayCall(
      0.3f, [&] { ++keptCalls; }, *kept);
  delayCall(
      0.3f, [&] { ++stoppedCalls; }, *stopped);
  // This is 15 frames, short of the 0.3 s delay. The 6 frames that follow the stop bring the total
  // to 0.35 s, so the kept call has run and the stopped one has not.
  stepSeconds(0.25);
  EXPECT_EQ(keptCalls, 0);
  stopped->stopAllActions();
  stepSeconds(0.1);
  EXPECT_EQ(keptCalls, 1);
  stepSeconds(1.0);
  EXPECT_EQ(keptCalls, 1);
  EXPECT_EQ(stoppedCalls, 0);
}

TEST_F(StageUtilTest, NoBorderEdgesFollowTheVisibleOriginAndGameExitEndsTheGame) {
  // Widgets move inwards by the origin's y: the top one goes down, 1200 - 160 = 1040, and the
  // bottom one up, 40 + 160 = 200.
  gVisibleOrigin = {0, 160};
  auto top = engine::Node::create();
  auto bottom = engine::Node::create();
  top->setPosition(360, 1200);
  bottom->setPosition(360, 40);
  AdjustNoBorderTopPosition(*top);
  AdjustNoBorderBottomPosition(*bottom);
  EXPECT_FLOAT_EQ(top->getPositionY(), 1040);
  EXPECT_FLOAT_EQ(bottom->getPositionY(), 200);

  int ends = 0;
  setEndGameHandler([&] { ++ends; });
  gameExit();
  // The handler refers to the local counter, so it is taken out before the test returns.
  setEndGameHandler({});
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace fui
