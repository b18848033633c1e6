/*
 * Keeps a node and a body at one pose, in both directions. followNode() turns the node's place
 * into world coordinates and hands it to the body, while the body's onMoved callback runs
 * moveNode() to place the node. Both record the pose in the pushed fields, which is how
 * followNode() skips a node that has not moved since.
 */
#include "engine/physics/PhysicsBinding.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// Counter-clockwise angle in degrees of a transform's x axis.
float worldAngle(const Affine& m) {
  return std::atan2(m.b, m.a) * kDegreesPerRadian;
}

}  // namespace

PhysicsBinding::PhysicsBinding(Node& node, std::shared_ptr<PhysicsBody> body,
                               std::weak_ptr<PhysicsWorld> world)
    : node_(node), body_(std::move(body)), world_(std::move(world)) {
  if (!body_) return;
  body_->onMoved = [this](Vec2 position, float rotation) { moveNode(position, rotation); };
}

PhysicsBinding::~PhysicsBinding() {
  if (!body_) return;
  // The callback holds a bare this, and the shared body may outlive the binding.
  body_->onMoved = nullptr;
  body_->removeFromWorld();
}

void PhysicsBinding::enter() {
  if (!body_) return;
  body_->setOwner(node_.weak_from_this());
  // Forces the push below even for an unchanged pose, so the body joins the world at the node's
  // place.
  pushedOnce_ = false;
  followNode();
  if (auto world = world_.lock()) world->addBody(body_);
}

void PhysicsBinding::exit() {
  if (body_) body_->removeFromWorld();
}

void PhysicsBinding::followNode() {
  if (!body_) return;
  const Node* parent = node_.getParent();
  Vec2 position = parent ? parent->convertToWorldSpace(node_.getPosition()) : node_.getPosition();
  float rotation = worldAngle(node_.nodeToWorldTransform());
  if (pushedOnce_ && position == pushedPosition_ && rotation == pushedRotation_) return;
  pushedOnce_ = true;
  pushedPosition_ = position;
  pushedRotation_ = rotation;
  body_->setPosition(position);
  body_->setRotation(rotation);
}

void PhysicsBinding::moveNode(Vec2 worldPosition, float bodyRotationDegrees) {
  const Node* parent = node_.getParent();
  if (parent) {
    node_.setPosition(parent->convertToNodeSpace(worldPosition));
    // Body angles grow counter-clockwise, node rotation clockwise, hence the swapped difference:
    // under a parent turned 30 degrees counter-clockwise, a body at 50 gives the node -20.
    node_.setRotation(worldAngle(parent->nodeToWorldTransform()) - bodyRotationDegrees);
  } else {
    node_.setPosition(worldPosition);
    node_.setRotation(-bodyRotationDegrees);
  }
  // What the body did is not a move of the node to be pushed back.
  pushedOnce_ = true;
  pushedPosition_ = worldPosition;
  pushedRotation_ = bodyRotationDegrees;
}

std::shared_ptr<Node> PhysicsBinding::nodeOf(const PhysicsBody& body) {
  return body.owner();
}

}  // namespace engine
