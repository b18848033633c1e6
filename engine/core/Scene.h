#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

// The root of a running tree. Its name ("WorldScene" ...) is what --trace prints.
class Scene : public Node {
 public:
  // Sized to the director's design size at creation.
  static std::shared_ptr<Scene> create(const std::string& name = "");
  Scene();
};

}  // namespace engine
