/*
 * Forwards a node's enter, exit and frame update to its PhysicsBinding, which does the work of
 * tying the body to the node.
 */
#include "engine/physics/PhysicsNode.h"

#include "engine/physics/PhysicsBody.h"

namespace engine {

std::shared_ptr<PhysicsNode> PhysicsNode::create(std::shared_ptr<PhysicsBody> body,
                                                 std::weak_ptr<PhysicsWorld> world) {
  return std::make_shared<PhysicsNode>(Passkey{}, std::move(body), std::move(world));
}

PhysicsNode::PhysicsNode(Passkey, std::shared_ptr<PhysicsBody> body,
                         std::weak_ptr<PhysicsWorld> world)
    : binding_(*this, std::move(body), std::move(world)) {}

std::shared_ptr<PhysicsNode> PhysicsNode::fromBody(const PhysicsBody& body) {
  // The owner may be some other node class that holds a binding; the cast then gives nullptr.
  return std::dynamic_pointer_cast<PhysicsNode>(PhysicsBinding::nodeOf(body));
}

void PhysicsNode::onEnter() {
  Node::onEnter();
  binding_.enter();
  // Only a static body needs the update each frame, as a dynamic one moves the node through its
  // callback.
  if (body() && !body()->isDynamic()) scheduleUpdate();
}

void PhysicsNode::onExit() {
  unscheduleUpdate();
  binding_.exit();
  Node::onExit();
}

void PhysicsNode::update(float) {
  binding_.followNode();
}

}  // namespace engine
