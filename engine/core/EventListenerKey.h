#pragma once

#include <functional>
#include <memory>

namespace engine {

enum class KeyCode { Back };

// Gets keys on release. Every enabled key listener of a live node gets the key.
class EventListenerKey final {
 public:
  static std::shared_ptr<EventListenerKey> create() { return std::make_shared<EventListenerKey>(); }

  std::function<void(KeyCode)> onKeyReleased;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace engine
