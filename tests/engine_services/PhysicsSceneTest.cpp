/*
 * Follows a physics scene through director frames: when its world steps, when it stands still and
 * when its shapes are drawn. Ticks of the director drive the stepping tests, and a second world or
 * a remembered height shows how far the bodies should have come. The drawing test renders into a
 * recorder that keeps colours instead of pixels, so the order of fills can be read off a list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/physics/PhysicsNode.h"
#include "engine/physics/PhysicsScene.h"

namespace {

using engine::Color4B;
using engine::director;
using engine::PhysicsBody;
using engine::PhysicsNode;
using engine::PhysicsScene;
using engine::Vec2;

// Remembers the colour of every filled rectangle, in drawing order.
class FillRecorder final : public engine::Renderer {
 public:
  // No texture is needed, as the drawn scene consists of filled rectangles.
  std::shared_ptr<engine::Texture> createTexture(const engine::PixelImage&) override {
    return nullptr;
  }
  void drawTexture(const engine::Texture&, const engine::Rect&, engine::Size, const engine::Affine&,
                   Color4B, engine::BlendMode, bool, bool) override {}
  void fillRect(const engine::Rect&, const engine::Affine&, Color4B color,
                engine::BlendMode) override {
    fills.push_back(color);
  }
  void beginStencil(float) override {}
  void beginClipped(bool) override {}
  void endClip() override {}
  // Clearing here leaves the fills of the latest frame alone in the list. Without it the counts
  // below would add up over the three renders.
  void beginFrame(Color4B) override { fills.clear(); }
  void endFrame() override {}
  engine::PixelImage readPixels() override { return {}; }

  std::vector<Color4B> fills;
};

class PhysicsSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    director().reset();
    scene = PhysicsScene::create("GameScene");
    scene->getPhysicsWorld()->setGravity({0, -1000});
    director().runWithScene(scene);
  }
  void TearDown() override { director().reset(); }

  // Runs whole frames at the director's own interval, so the number of frames equals the number of
  // automatic steps expected.
  static void frames(int count) {
    for (int i = 0; i < count; ++i) director().tick(engine::Director::kFrameInterval);
  }

  std::shared_ptr<PhysicsScene> scene;
};

// The level's pattern: the world steps itself for a while, then only by hand. A reference
// world stepped by hand once a frame shows that each 1/60 frame is exactly one step.
TEST_F(PhysicsSceneTest, StepsItselfEachFrameUntilItsAutoSteppingIsOff) {
  const auto& world = scene->getPhysicsWorld();
  auto ball = PhysicsNode::create(PhysicsBody::createCircle(25), world);
  ball->setPosition({360, 1000});
  scene->addChild(ball);

  // The director does not know this world, so it moves when stepManual is called and at no other
  // time.
  engine::PhysicsWorld reference;
  reference.setGravity({0, -1000});
  auto twin = PhysicsBody::createCircle(25);
  twin->setPosition({360, 1000});
  reference.addBody(twin);
  auto expectTwin = [&](const char* when) {
    EXPECT_NEAR(ball->getPositionY(), twin->position().y, 1e-3) << when;
  };

  frames(60);
  for (int i = 0; i < 60; ++i) reference.stepManual();
  // Keeps the comparison from passing with two balls that both stand still; a second of falling
  // covers about 500 px.
  EXPECT_LT(ball->getPositionY(), 600);
  expectTwin("after a second of automatic stepping");

  world->setAutoStep(false);
  // The reference is not stepped along, so a match means these 30 frames moved nothing.
  frames(30);
  expectTwin("automatic stepping off: frames move nothing");
  world->stepManual();
  reference.stepManual();
  expectTwin("one manual step");

  world->setAutoStep(true);
  director().pause();
  frames(10);
  expectTwin("the director paused");
  director().resume();
  // A single reference step has to match, so the ten paused frames must not be caught up on.
  frames(1);
  reference.stepManual();
  expectTwin("resumed");
}

TEST_F(PhysicsSceneTest, AWorldOfASceneThatLeftStandsStill) {
  // A body without a node, so nothing but the stepping of its world can move it.
  auto loose = PhysicsBody::createCircle(25);
  loose->setPosition({100, 1000});
  scene->getPhysicsWorld()->addBody(loose);
  frames(2);
  const float fallen = loose->position().y;
  EXPECT_LT(fallen, 1000);

  // The fixture's pointer keeps the old scene and its world alive, so the ball stands still
  // because stepping stopped and not because the world is gone.
  director().replaceScene(engine::Scene::create("WorldScene"));
  frames(30);
  EXPECT_EQ(loose->position().y, fallen);
}

// The debug-draw switch of the world shows its shapes, over everything the scene draws.
TEST_F(PhysicsSceneTest, DebugDrawingFollowsTheWorldsSwitch) {
  const Color4B background{10, 20, 30, 255};
  // The background gets a high order, which makes it a real test that the outline is still drawn
  // after it.
  scene->addChild(engine::ColorLayer::create(background), 100);
  scene->getPhysicsWorld()->addBody(PhysicsBody::createEdgeSegment({0, 100}, {720, 100}));
  FillRecorder renderer;

  director().render(renderer);
  ASSERT_EQ(renderer.fills.size(), 1u) << "only the background while the switch is off";

  scene->getPhysicsWorld()->setDebugDrawEnabled(true);
  director().render(renderer);
  ASSERT_EQ(renderer.fills.size(), 2u);
  EXPECT_EQ(renderer.fills.front(), background);
  EXPECT_NE(renderer.fills.back(), background) << "the outline comes last";
  EXPECT_EQ(scene->getChildrenCount(), 1u) << "the overlay is no child of the scene";

  // Hiding the scene must take the overlay along, even with the switch still on.
  scene->setVisible(false);
  director().render(renderer);
  EXPECT_TRUE(renderer.fills.empty());
}

}  // namespace
