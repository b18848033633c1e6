#include <gtest/gtest.h>

#include <memory>

#include "ExtrasFixture.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/physics/PhysicsDebugNode.h"
#include "engine/render/ImageFile.h"

using namespace engine;

namespace {

class PhysicsDebugNodeTest : public extras::ExtrasTest {};

// A ball of radius 100 at (360, 640) and an edge along y = 200: outlines where the shapes
// are, nothing inside the ball, nothing once the world is gone.
TEST_F(PhysicsDebugNodeTest, OutlinesTheWorldsShapesWhereTheyAre) {
  const Color4B sky{0, 0, 0, 255};
  scene->addChild(ColorLayer::create(sky));
  auto world = std::make_shared<PhysicsWorld>();
  world->setGravity({0, 0});
  auto ball = PhysicsBody::createCircle(100);
  ball->setPosition({360, 640});
  world->addBody(ball);
  world->addBody(PhysicsBody::createEdgeSegment({100, 200}, {620, 200}));
  auto overlay = PhysicsDebugNode::create(world, {0, 255, 0, 255});
  overlay->setLineWidth(6);
  overlay->setPosition(50, 50);  // where it hangs does not move the shapes
  scene->addChild(overlay);

  auto draw = [&] {
    director().render(*renderer);
    return renderer->readPixels();
  };
  auto at = [](const PixelImage& image, float x, float y) {
    return pixelAt(image, static_cast<int>(x / 2), kHeight - 1 - static_cast<int>(y / 2));
  };
  PixelImage image = draw();
  EXPECT_GT(at(image, 360, 740).g, 200) << "top of the ball";
  EXPECT_GT(at(image, 260, 640).g, 200) << "left of the ball";
  EXPECT_EQ(at(image, 360, 600), sky) << "inside the ball";
  EXPECT_GT(at(image, 400, 200).g, 200) << "the edge";
  EXPECT_EQ(at(image, 400, 260), sky) << "above the edge";

  world.reset();
  image = draw();
  EXPECT_EQ(at(image, 360, 740), sky);
}

}  // namespace
