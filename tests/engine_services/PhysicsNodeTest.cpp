/*
 * Ties scene nodes to physics bodies and checks both directions of the link. A node's body joins
 * the world when the node enters the running scene and leaves with it; a dynamic body then moves
 * its node at each step, while a static body is moved by its node at each director tick. The tests
 * step the world by hand, so the two directions can be watched apart.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsNode.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::PhysicsBody;
using engine::PhysicsNode;
using engine::PhysicsWorld;
using engine::Vec2;

class PhysicsNodeTest : public testing::Test {
 protected:
  // The scene must be running before the layer and its children are added, because entering a
  // running scene is what puts a body into the world.
  void SetUp() override {
    engine::director().reset();
    scene = engine::Scene::create("Level");
    engine::director().runWithScene(scene);
    world->setGravity({0, -1000});
    // A shifted layer, as the fixed-height screen mode shifts the level layer.
    layer->setPosition({100, 50});
    scene->addChild(layer);
  }
  void TearDown() override { engine::director().reset(); }

  static void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
  }

  std::shared_ptr<engine::Scene> scene;
  std::shared_ptr<engine::Node> layer = engine::Node::create();
  std::shared_ptr<PhysicsWorld> world = std::make_shared<PhysicsWorld>();
};

TEST_F(PhysicsNodeTest, ABallJoinsOnEnteringAndMovesItsNode) {
  auto ball = PhysicsNode::create(PhysicsBody::createCircle(25, {1, 0.8f, 0.2f}), world);
  ball->setPosition({200, 600});
  EXPECT_EQ(ball->body()->world(), nullptr);
  layer->addChild(ball);
  ASSERT_EQ(ball->body()->world(), world.get());
  expectNear(ball->body()->position(), {300, 650});  // the layer's shift included

  // Half a second at -60 degrees per second turns the body by -30, which the node must show as
  // +30.
  ball->body()->setAngularVelocity(-60);  // clockwise
  for (int i = 0; i < 30; ++i) world->stepManual();
  // The node's position is relative to the shifted layer, so it is converted before it is compared
  // with the body's.
  expectNear(layer->convertToWorldSpace(ball->getPosition()), ball->body()->position());
  EXPECT_LT(ball->getPositionY(), 600);
  EXPECT_NEAR(ball->getRotation(), 30, 0.1);  // node rotation is clockwise
}

TEST_F(PhysicsNodeTest, TakingTheNodeOffRemovesTheBodyAlsoInsideTheHandler) {
  auto slot =
      PhysicsNode::create(PhysicsBody::createEdgeSegment({-100, 0}, {100, 0}, {}, 4), world);
  slot->setTag(103);
  // Both bodies get all contact bits, so that the landing reaches the handler.
  slot->body()->setContactTestBitmask(0xFFFFFFFF);
  layer->addChild(slot);
  auto ball = PhysicsNode::create(PhysicsBody::createCircle(25), world);
  ball->setTag(6);
  ball->body()->setContactTestBitmask(0xFFFFFFFF);
  ball->setPosition({0, 60});
  layer->addChild(ball);

  int landings = 0;
  world->setContactBeginHandler([&](const engine::PhysicsContact& c) {
    auto a = PhysicsNode::fromBody(*c.a);
    auto b = PhysicsNode::fromBody(*c.b);
    if (!a || !b) return true;
    // Either body may come first in a contact, so the tag decides which one was dropped.
    auto dropped = a->getTag() == 6 ? a : b;
    auto into = a->getTag() == 6 ? b : a;
    EXPECT_EQ(into->getTag(), 103);
    ++landings;
    // This runs in the middle of a step. The loop goes on afterwards, so a body that stayed in the
    // world would land again and raise the count.
    dropped->removeFromParent();
    return true;
  });
  for (int i = 0; i < 60; ++i) world->stepManual();
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(ball->getParent(), nullptr);
  EXPECT_EQ(ball->body()->world(), nullptr);
  EXPECT_EQ(world->bodies().size(), 1u);

  // A weak pointer shows whether the world still holds the body once the node, its other owner, is
  // gone.
  std::weak_ptr<PhysicsBody> body = slot->body();
  slot->removeFromParent();
  EXPECT_TRUE(world->bodies().empty());
  slot.reset();
  EXPECT_TRUE(body.expired());
}

TEST_F(PhysicsNodeTest, AStaticBodyFollowsItsNodeEachFrame) {
  auto peg = PhysicsNode::create(PhysicsBody::createEdgeSegment({-10, 0}, {10, 0}), world);
  peg->setPosition({10, 10});
  layer->addChild(peg);
  expectNear(peg->body()->position(), {110, 60});
  layer->setPosition({100, 150});  // the layer moves after the peg entered
  // The peg's own position has not changed, and the world is not stepped. The tick alone must
  // carry the layer's move of 100 px over to the body.
  engine::director().tick(engine::Director::kFrameInterval);
  expectNear(peg->body()->position(), {110, 160});
}

TEST_F(PhysicsNodeTest, ADestroyedNodeTakesItsBodyOut) {
  // Held here so that the body outlives its node, which dies at the end of the inner scope.
  auto body = PhysicsBody::createCircle(10);
  {
    auto node = PhysicsNode::create(body, world);
    layer->addChild(node);
    EXPECT_EQ(world->bodies().size(), 1u);
    node->removeFromParent();
  }
  EXPECT_TRUE(world->bodies().empty());
  EXPECT_EQ(PhysicsNode::fromBody(*body), nullptr);
  world->stepManual();  // the body's old move callback must not run
}

}  // namespace
