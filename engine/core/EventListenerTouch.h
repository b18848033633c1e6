#pragma once

#include <functional>
#include <memory>

#include "engine/core/Touch.h"

namespace engine {

// A single-touch listener. It claims a touch by answering true on began, and then gets
// moved, ended or cancelled of that touch. A swallowing listener that claims keeps the
// began from the listeners behind it.
class EventListenerTouch final {
 public:
  static std::shared_ptr<EventListenerTouch> create() {
    return std::make_shared<EventListenerTouch>();
  }

  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;
  std::function<void(const Touch&)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 private:
  bool swallow_ = false;
  bool enabled_ = true;
};

}  // namespace engine
