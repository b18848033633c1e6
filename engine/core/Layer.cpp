/*
 * Sizes a layer once, at construction, to the design size then in force.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer::Layer() {
  setContentSize(director().getDesignSize());
}

std::shared_ptr<Layer> Layer::create() {
  return std::make_shared<Layer>();
}

}  // namespace engine
