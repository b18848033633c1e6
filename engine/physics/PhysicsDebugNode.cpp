/*
 * Draws a physics world's debug shapes as thin filled rectangles. Each draw() fetches the shapes
 * afresh and sends every segment, circle side and spoke through line(), using a transform that
 * cancels the node's own placement. The world is held weakly, so the overlay does not prolong its
 * life.
 */
#include "engine/physics/PhysicsDebugNode.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr int kCircleSides = 24;
}  // namespace

std::shared_ptr<PhysicsDebugNode> PhysicsDebugNode::create(std::weak_ptr<PhysicsWorld> world,
                                                           Color4B color) {
  return std::make_shared<PhysicsDebugNode>(std::move(world), color);
}

PhysicsDebugNode::PhysicsDebugNode(std::weak_ptr<PhysicsWorld> world, Color4B color)
    : world_(std::move(world)), color_(color) {}

void PhysicsDebugNode::line(Renderer& renderer, const Affine& toWorld, Vec2 a, Vec2 b, float width,
                            Color4B color) const {
  const Vec2 d = b - a;
  const float length = d.length();
  // Two equal points have no direction, and the division below would be by zero.
  if (length <= 0) return;
  const Vec2 u = d / length;
  // The normal shifts the rectangle by half its width: from (0,0) to (10,0) with width 2, it
  // covers y from -1 to 1.
  const Vec2 n{-u.y, u.x};
  // The rectangle (0, -w/2)..(length, w/2) laid along a -> b.
  const Affine along{u.x, u.y, n.x, n.y, a.x - n.x * width / 2, a.y - n.y * width / 2};
  renderer.fillRect({{0, 0}, {length, width}}, toWorld * along, color);
}

void PhysicsDebugNode::draw(Renderer& renderer, const Affine& toWorld, float opacity,
                            Color3B tint) {
  auto world = world_.lock();
  if (!world || opacity <= 0) return;
  const Color4B c{static_cast<uint8_t>(color_.r * tint.r / 255),
                  static_cast<uint8_t>(color_.g * tint.g / 255),
                  static_cast<uint8_t>(color_.b * tint.b / 255),
                  static_cast<uint8_t>(color_.a * opacity + 0.5f)};
  // The node's own placement is undone: shapes are already in world coordinates.
  const Affine fromWorld = toWorld * nodeToWorldTransform().inverse();
  const PhysicsDebugShapes shapes = world->debugShapes();
  // A thick edge shows its true width, so radius 3 draws 6 wide, but never thinner than the line
  // width.
  for (const auto& s : shapes.segments)
    line(renderer, fromWorld, s.a, s.b, std::max(lineWidth_, 2 * s.radius), c);
  for (const auto& circle : shapes.circles) {
    Vec2 prev = circle.center + Vec2{circle.radius, 0};
    // Each side spans 15 degrees, and the last step lands on the full turn to close the outline.
    for (int i = 1; i <= kCircleSides; ++i) {
      const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSides;
      const Vec2 next = circle.center + Vec2{std::cos(t), std::sin(t)} * circle.radius;
      line(renderer, fromWorld, prev, next, lineWidth_, c);
      prev = next;
    }
    const float turn = circle.rotationDegrees * std::numbers::pi_v<float> / 180;
    line(renderer, fromWorld, circle.center,
         circle.center + Vec2{std::cos(turn), std::sin(turn)} * circle.radius, lineWidth_, c);
  }
}

}  // namespace engine
