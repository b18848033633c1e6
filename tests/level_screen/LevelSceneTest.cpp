#include <gtest/gtest.h>

#include "Common/ui/Res.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Board/Bucket.h"
#include "GameScene/GameConfig.h"
#include "LevelFixture.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsNode.h"
#include "engine/physics/PhysicsWorld.h"

namespace level_test {
namespace {

TEST_F(LevelTest, EntryBuildsTheLevelInOrderAndHoldsInputWhileItOpens) {
  enterLevel(1);
  EXPECT_EQ(gCurrentScene.lock().get(), static_cast<ScreenLayer*>(layer.get()));
  EXPECT_EQ(gGameSceneHandler.lock().get(), static_cast<GameSceneApi*>(layer.get()));
  EXPECT_EQ(user->from, "GameScene");
  EXPECT_FALSE(user->MoveMade);
  EXPECT_TRUE(user->TeachBuyFireSKill);
  EXPECT_EQ(user->Life, 4) << "the start takes one life";
  // The ready bubble stands on the launcher's first slot, the HUD shows the level.
  ASSERT_TRUE(logic().readyBubble);
  EXPECT_EQ(logic().readyBubble->getPosition(), hud().launcherSlotPosition(1));
  ASSERT_TRUE(hud().shootBubbleNum());
  EXPECT_EQ(hud().shootBubbleNum()->getString(), std::to_string(logic().bubbleNum));
  // The goal banner holds the back key and the board; it is on screen.
  EXPECT_FALSE(layer->keyboardEnabled());
  EXPECT_FALSE(layer->updatePhysics()) << "the fixed step starts 3 s after entry";
  ASSERT_TRUE(hud().targetDlg());
  EXPECT_TRUE(hud().targetDlg()->isVisible());
  seconds(3.1);
  EXPECT_TRUE(layer->updatePhysics());
}

TEST_F(LevelTest, ATapOnTheGoalBannerEndsItAndStartsTheTeachingOnce) {
  enterLevel(1);
  const int shots = logic().bubbleNum;
  EXPECT_FALSE(layer->onTouchBegan({360, 700})) << "the banner's tap is not claimed";
  EXPECT_FALSE(hud().targetDlg()->isVisible());
  // Level 1 teaches with the hand: the next tap closes it, and only then may shots leave.
  ASSERT_TRUE(hud().teachOpHand());
  EXPECT_TRUE(hud().teachOpHand()->isVisible());
  seconds(4);  // the banner's own end would have come now: it starts nothing again
  EXPECT_TRUE(logic().teachText);
  EXPECT_TRUE(layer->onTouchBegan({360, 700}));
  EXPECT_FALSE(logic().teachText);
  EXPECT_FALSE(hud().teachOpHand()->isVisible());
  layer->onTouchEnded({360, 700});
  EXPECT_EQ(logic().bubbleNum, shots) << "the tap that closes a teaching has no aim to fire";
}

TEST_F(LevelTest, AimAndFireByDownMoveUp) {
  enterLevel(2);
  seconds(5);  // the banner ends by itself; level 2 has no teaching
  ASSERT_FALSE(logic().statusShowGameGoal);
  const int shots = logic().bubbleNum;
  EXPECT_TRUE(layer->onTouchBegan({300, 900}));
  layer->onTouchMoved({340, 900});
  layer->onTouchEnded({340, 900});
  EXPECT_EQ(logic().bubbleNum, shots - 1);
  EXPECT_TRUE(user->MoveMade);
}

// The life a level's start took comes back when the level is left before its first shot,
// and only then: not after a shot, not through Retry, and none when the start took none.
TEST_F(LevelTest, TheExitGivesALifeBackOnlyIfTheStartTookOne) {
  struct Case {
    const char* what;
    int lifeBefore;
    bool unlimited;
    bool shot;
    bool retry;
    int lifeAfterExit;
  };
  const Case cases[] = {
      {"left before the first shot", 5, false, false, false, 5},
      {"left after a shot", 5, false, true, false, 4},
      {"left through Retry", 5, false, false, true, 4},
      {"unlimited lives: the start took none", 3, true, false, false, 3},
      {"no life left: the start took none", 0, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user->saveInt("Life", c.lifeBefore);
    user->saveBool("UnlimitedLife", c.unlimited);
    user->IsRetry = c.retry;
    enterLevel(2);
    if (c.shot) user->MoveMade = true;
    leaveLevel();
    EXPECT_EQ(user->Life, c.lifeAfterExit);
    EXPECT_EQ(saver->readInt("Life").value_or(-1), c.lifeAfterExit);
    EXPECT_FALSE(gGameSceneHandler.lock());
    user->IsRetry = false;
  }
}

TEST_F(LevelTest, TheBackKeyOpensTheQuitDialogOnlyWhenPlaying) {
  recordDialogs({"QuitLevelDlg"});
  enterLevel(2);
  layer->onBackKey();
  EXPECT_TRUE(dialogLog.empty()) << "the goal banner holds the back key";
  seconds(5);
  ASSERT_TRUE(layer->keyboardEnabled());
  layer->onBackKey();
  ASSERT_EQ(dialogLog, std::vector<std::string>{"show QuitLevelDlg"});
  EXPECT_EQ(hud().dlgNest(), 1);
  EXPECT_FALSE(layer->keyboardEnabled());
  ASSERT_TRUE(hud().maskLayer());
  EXPECT_EQ(hud().maskLayer()->getLocalZOrder(), Config.UI_ZORDER + 5);
  layer->onBackKey();
  EXPECT_EQ(dialogLog.size(), 1u) << "ignored while a dialog is open";
  // While a dialog is open the board behind it neither aims nor fires.
  const int shots = logic().bubbleNum;
  layer->onTouchBegan({300, 900});
  layer->onTouchEnded({300, 900});
  EXPECT_EQ(logic().bubbleNum, shots);
}

// A ball counts into the bucket once: its first slot contact scores, every later one
// (the same slot again, or the slot beside it) is dropped, and its body leaves the world.
TEST_F(LevelTest, ABallCountsIntoASlotOnce) {
  enterLevel(2);
  seconds(3.1);
  auto ball = logic().readyBubble;
  ASSERT_TRUE(ball);
  logic().readyBubble.reset();
  logic().dropBall(*ball);
  ASSERT_EQ(ball->getTag(), GameConfig::DROP_BUBBLE_TAG);
  const int dropping = logic().droppingBubbleCount;
  const long long score = logic().score;
  auto slot = [this](int tag) {
    auto node = std::dynamic_pointer_cast<engine::PhysicsNode>(logic().bucket->getChildByTag(tag));
    EXPECT_TRUE(node) << "slot " << tag;
    return node;
  };
  auto middle = slot(103);
  auto side = slot(104);
  ASSERT_TRUE(middle && side);
  auto touch = [&](const std::shared_ptr<engine::PhysicsNode>& s) {
    engine::PhysicsContact contact;
    contact.a = ball->body;
    contact.b = s->body();
    return layer->onContactBegin(contact);
  };
  EXPECT_TRUE(touch(middle));
  EXPECT_EQ(logic().score, score + 500);
  EXPECT_EQ(logic().droppingBubbleCount, dropping - 1);
  touch(middle);
  touch(side);
  EXPECT_EQ(logic().score, score + 500);
  EXPECT_EQ(logic().droppingBubbleCount, dropping - 1);
  step(2);
  for (const auto& body :
       std::static_pointer_cast<engine::PhysicsScene>(sceneHolder)->getPhysicsWorld()->bodies()) {
    EXPECT_NE(body, ball->body) << "the counted ball's body has left the world";
  }
}

TEST_F(LevelTest, ContactsAreRoutedByTag) {
  enterLevel(2);
  auto world = std::static_pointer_cast<engine::PhysicsScene>(sceneHolder)->getPhysicsWorld();
  auto ballNode = [&](int tag) {
    auto body = engine::PhysicsBody::createCircle(GameConfig::BubbleRadius, {1, 0.5f, 0.2f});
    body->setTag(tag);
    auto node = engine::PhysicsNode::create(body, world);
    node->setTag(tag);
    layer->addChild(node);
    return node;
  };
  auto a = ballNode(GameConfig::DROP_BUBBLE_TAG);
  auto b = ballNode(GameConfig::DROP_BUBBLE_TAG);
  auto wall = ballNode(Config.EDGEBOX_TAG);
  engine::PhysicsContact twoBalls{a->body(), b->body(), {}, {}};
  engine::PhysicsContact ballWall{a->body(), wall->body(), {}, {}};
  EXPECT_FALSE(layer->onContactBegin(twoBalls)) << "two balls pass through each other";
  EXPECT_TRUE(layer->onContactBegin(ballWall));
  auto lone = engine::PhysicsBody::createCircle(10, {1, 0.5f, 0.2f});
  engine::PhysicsContact noNode{lone, a->body(), {}, {}};
  EXPECT_FALSE(layer->onContactBegin(noNode)) << "a body without a node is dropped";
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// Level 4 is taller than the screen: it scrolls up into place before the goal banner.
TEST_F(LevelTest, TouchesDuringTheOpeningScrollSpeedItUpAndNeitherAimNorFire) {
  enterLevel(4);
  GameLogic& g = logic();
  ASSERT_TRUE(g.initMoving);
  ASSERT_TRUE(hud().speedUpNode()) << "a player at level 1 sees the speed-up tip";
  const int shots = g.bubbleNum;
  EXPECT_TRUE(layer->onTouchBegan({360, 800}));
  layer->onTouchEnded({360, 800});
  EXPECT_DOUBLE_EQ(g.bubbleMoveSpeedFactor, 2);
  layer->onTouchBegan({360, 800});
  layer->onTouchEnded({360, 800});
  EXPECT_DOUBLE_EQ(g.bubbleMoveSpeedFactor, 3);
  EXPECT_EQ(g.bubbleNum, shots);
  EXPECT_FALSE(hud().targetDlg()) << "the banner waits for the end of the scroll";
  seconds(8);
  EXPECT_FALSE(g.initMoving);
  EXPECT_TRUE(hud().targetDlg());
}

// A tap in the 0.4 s between the banner's own end and the clearing of its mark does
// nothing: the teaching has started once already.
TEST_F(LevelTest, ATapRightAfterTheBannerEndedByItselfDoesNothing) {
  enterLevel(2);
  seconds(3.7);  // the banner's 0.4 + 3 + 0.2 s have run
  GameLogic& g = logic();
  ASSERT_FALSE(hud().targetDlg()->isVisible());
  ASSERT_TRUE(g.statusShowGameGoal);
  const int shots = g.bubbleNum;
  EXPECT_FALSE(layer->onTouchBegan({300, 900}));
  EXPECT_EQ(g.bubbleNum, shots);
  seconds(0.5);
  EXPECT_FALSE(g.statusShowGameGoal);
  EXPECT_TRUE(layer->keyboardEnabled()) << "level 2 has no teaching: play is on";
}

}  // namespace
}  // namespace level_test
