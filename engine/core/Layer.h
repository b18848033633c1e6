#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

// A full-screen container (design size). Touches are handled by listeners, not here.
class Layer : public Node {
 public:
  static std::shared_ptr<Layer> create();
  Layer();
};

}  // namespace engine
