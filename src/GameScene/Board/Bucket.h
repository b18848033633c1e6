#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {
class PhysicsWorld;
}

// The bucket under the board: five slots that catch falling balls (tags 101 to 105 from
// the left, scoring 100, 300, 500, 300, 100) and six rim circles that part them and only
// deflect. Its bodies are static and follow the node.
class Bucket final : public engine::Node {
 public:
  static std::shared_ptr<Bucket> create(const std::weak_ptr<engine::PhysicsWorld>& world);

 private:
  void init(const std::weak_ptr<engine::PhysicsWorld>& world);
};
