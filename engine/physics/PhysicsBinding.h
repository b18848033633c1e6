#pragma once

#include <memory>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class PhysicsBody;
class PhysicsWorld;

// Ties a body to a node, for any node class that carries one (PhysicsNode, or a sprite
// subclass that holds a binding and calls enter()/exit() from its onEnter()/onExit()):
//
// - while the node is in a running tree, its body is in the world; leaving the tree (or
//   the node being destroyed) takes the body out, after the step when inside one;
// - a dynamic body moves and turns the node after every step;
// - a static body is put where the node is on entering and on each followNode().
//
// Poses are converted through the node's parents, so the world's coordinates are those of
// the design surface. The body's owner is set to the node (see nodeOf).
class PhysicsBinding final {
 public:
  PhysicsBinding(Node& node, std::shared_ptr<PhysicsBody> body, std::weak_ptr<PhysicsWorld> world);
  ~PhysicsBinding();
  PhysicsBinding(const PhysicsBinding&) = delete;
  PhysicsBinding& operator=(const PhysicsBinding&) = delete;

  void enter();
  void exit();
  // Puts the body where the node is now, if the node moved since the last time.
  void followNode();

  const std::shared_ptr<PhysicsBody>& body() const { return body_; }
  // The node tied to `body`; nullptr when there is none (or it is gone).
  static std::shared_ptr<Node> nodeOf(const PhysicsBody& body);

 private:
  void moveNode(Vec2 worldPosition, float bodyRotationDegrees);

  Node& node_;
  std::shared_ptr<PhysicsBody> body_;
  std::weak_ptr<PhysicsWorld> world_;
  bool pushedOnce_ = false;
  Vec2 pushedPosition_;
  float pushedRotation_ = 0;
};

}  // namespace engine
