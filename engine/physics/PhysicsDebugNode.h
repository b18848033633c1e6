#pragma once

#include <memory>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Draws the shapes of a physics world as outlines (circles with a spoke showing their turn,
// edges and polygon sides as lines), for a debug overlay. Shapes are in world coordinates:
// put the node where its world coordinates are the design surface's (a scene, or a layer
// at the origin). Draws nothing once the world is gone.
class PhysicsDebugNode final : public Node {
 public:
  static std::shared_ptr<PhysicsDebugNode> create(std::weak_ptr<PhysicsWorld> world,
                                                  Color4B color = {0, 255, 0, 200});
  PhysicsDebugNode(std::weak_ptr<PhysicsWorld> world, Color4B color);

  void setLineWidth(float points) { lineWidth_ = points > 0 ? points : 1; }
  void draw(Renderer& renderer, const Affine& toWorld, float opacity, Color3B tint) override;

 private:
  void line(Renderer& renderer, const Affine& toWorld, Vec2 a, Vec2 b, float width,
            Color4B color) const;

  std::weak_ptr<PhysicsWorld> world_;
  Color4B color_;
  float lineWidth_ = 2;
};

}  // namespace engine
