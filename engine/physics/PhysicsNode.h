#pragma once

#include <memory>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsBinding.h"

namespace engine {

// A node that carries a physics body (see PhysicsBinding): in the world while the node is
// in a running tree, removed with the node. A dynamic body moves the node; a static body
// follows the node, checked every frame.
class PhysicsNode : public Node {
  struct Passkey {};

 public:
  static std::shared_ptr<PhysicsNode> create(std::shared_ptr<PhysicsBody> body,
                                             std::weak_ptr<PhysicsWorld> world);
  PhysicsNode(Passkey, std::shared_ptr<PhysicsBody> body, std::weak_ptr<PhysicsWorld> world);

  const std::shared_ptr<PhysicsBody>& body() const { return binding_.body(); }
  // The PhysicsNode carrying `body`, or nullptr.
  static std::shared_ptr<PhysicsNode> fromBody(const PhysicsBody& body);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

 private:
  PhysicsBinding binding_;
};

}  // namespace engine
