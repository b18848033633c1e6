#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Layer.h"

namespace engine {
class ColorLayer;
class EventListenerTouch;
}  // namespace engine

// The dim mask under a screen's dialogs: black at the given alpha over the whole visible
// area in either screen mode. It claims every touch that reaches it; a `touchable` mask lets
// the touch go on to what lies below, any other swallows it. On the map a touch on the mask
// also closes the side panel when it is out.
class MaskLayer final : public engine::Layer {
 public:
  // `alpha` 0..255.
  static std::shared_ptr<MaskLayer> create(uint8_t alpha, bool touchable);

  MaskLayer() = default;
  bool touchable() const { return touchable_; }
  uint8_t alpha() const { return alpha_; }

  void onEnter() override;
  void onExit() override;

 private:
  void init(uint8_t alpha, bool touchable);
  bool onTouchBegan();

  uint8_t alpha_ = 0;
  bool touchable_ = true;
  std::shared_ptr<engine::ColorLayer> dim_;
  std::shared_ptr<engine::EventListenerTouch> listener_;
};
