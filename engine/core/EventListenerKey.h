#pragma once

#include <functional>
#include <memory>

namespace engine {

enum class KeyCode { Back };

// Gets keys on release. Every enabled key listener of a live node gets the key, front-most
// first, unless one in front swallows it (an overlay that owns the back key while it shows).
class EventListenerKey final {
 public:
  static std::shared_ptr<EventListenerKey> create() { return std::make_shared<EventListenerKey>(); }

  std::function<void(KeyCode)> onKeyReleased;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setSwallowKeys(bool swallow) { swallow_ = swallow; }
  bool isSwallowKeys() const { return swallow_; }

 private:
  bool enabled_ = true;
  bool swallow_ = false;
};

}  // namespace engine
