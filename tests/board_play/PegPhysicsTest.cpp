#include <gtest/gtest.h>

#include <map>

#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Pegs/BouncePegs.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsNode.h"
#include "engine/physics/PhysicsScene.h"
#include "support/HeadlessScreenTest.h"

namespace {

// The pegs in a headless physics scene stepped by hand, with falling balls dropped on them.
class PegPhysicsTest : public support::HeadlessScreenTest {
 protected:
  void SetUp() override {
    paths.add(PLINKORA_RES_DIR_FOR_TESTS);
    ASSERT_NO_FATAL_FAILURE(openScreen(360, 640));
    frames->addSpriteFramesWithFile("Tex/gamesceneui.json");
    physicsScene = engine::PhysicsScene::create("PegPhysicsTest");
    world = physicsScene->getPhysicsWorld();
    world->setGravity({0, static_cast<float>(Config.GRAVITY)});
    world->setAutoStep(false);
    engine::director().runWithScene(physicsScene);
    pegs = BouncePegs::create(world, false);
    physicsScene->addChild(pegs);
    world->setContactBeginHandler([this](const engine::PhysicsContact& c) {
      for (const auto* body : {c.a.get(), c.b.get()}) {
        const int tag = body->tag();
        if (tag > GameConfig::ABSTUCT_TAG && tag <= GameConfig::ABSTUCT_TAG + 6) ++hits[tag];
      }
      return true;
    });
    engine::director().tick(engine::Director::kFrameInterval);
  }
  void TearDown() override {
    pegs.reset();
    engine::director().reset();
    world.reset();
    physicsScene.reset();
    closeScreen();
  }

  // A falling ball as the board lets one go, just above the point.
  void dropBall(engine::Vec2 above) {
    auto body = engine::PhysicsBody::createCircle(GameConfig::BubbleRadius, {1, 0.5f, 0.2f});
    body->setMasks(
        {dropBubble_CategoryBitmask, dropBubble_CollisionBitmask, dropBubble_ContactTestBitmask});
    body->setTag(GameConfig::DROP_BUBBLE_TAG);
    auto ball = engine::PhysicsNode::create(body, world);
    ball->setTag(GameConfig::DROP_BUBBLE_TAG);
    ball->setPosition(above + engine::Vec2{0, 60});
    physicsScene->addChild(ball);
    balls.push_back(ball);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      world->stepManual();
      engine::director().tick(engine::Director::kFrameInterval);
    }
  }

  std::shared_ptr<engine::PhysicsScene> physicsScene;
  std::shared_ptr<engine::PhysicsWorld> world;
  std::shared_ptr<BouncePegs> pegs;
  std::vector<std::shared_ptr<engine::PhysicsNode>> balls;
  std::map<int, int> hits;
};

TEST_F(PegPhysicsTest, OnlyARaisedPegStopsAndReportsAFallingBall) {
  engine::Random random(3);
  // All start down: a ball falls straight through peg 1's place.
  dropBall(pegs->pegPosition(1));
  run(60);
  EXPECT_TRUE(hits.empty());
  EXPECT_LT(balls.back()->getPosition().y, pegs->pegPosition(1).y - 100);

  for (int i = 0; i < 6; ++i) ASSERT_TRUE(pegs->raiseOne(random));
  EXPECT_EQ(pegs->upCount(), 6);
  EXPECT_FALSE(pegs->raiseOne(random));
  run(30);  // the fade-in ends
  EXPECT_EQ(pegs->pegNode(1).getOpacity(), 255);

  for (int peg = 1; peg <= 6; ++peg) dropBall(pegs->pegPosition(peg));
  run(40);
  // Each ball struck its own peg (and may bounce on it more than once).
  for (int peg = 1; peg <= 6; ++peg) EXPECT_GE(hits[GameConfig::ABSTUCT_TAG + peg], 1) << peg;
  // A ball that hit a peg bounced off it instead of falling through.
  for (size_t i = 1; i < balls.size(); ++i) {
    const engine::Vec2 p = balls[i]->getPosition();
    const engine::Vec2 peg = pegs->pegPosition(static_cast<int>(i));
    EXPECT_TRUE(p.y > peg.y - 100 || std::abs(p.x - peg.x) > 20) << i;
  }
}

TEST_F(PegPhysicsTest, ALoweredPegLetsBallsThroughAgain) {
  engine::Random random(5);
  const int peg = *pegs->raiseOne(random);
  ASSERT_EQ(*pegs->lowerOne(random), peg);
  EXPECT_EQ(pegs->upCount(), 0);
  dropBall(pegs->pegPosition(peg));
  run(40);
  EXPECT_TRUE(hits.empty());
}

TEST_F(PegPhysicsTest, AHitPopsThePegAndOnlyTheFirstOfAQuickPairBursts) {
  EXPECT_TRUE(pegs->hit(2));
  EXPECT_FALSE(pegs->hit(2));  // within the 0.06 s pop
  run(6);
  EXPECT_FALSE(pegs->shaking(2));
  EXPECT_TRUE(pegs->hit(2));
}

}  // namespace
