#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

// The screens the scene switch can open, by name ("MainScene", "WorldScene", "GameScene").
// Each screen's factory is registered at start-up by the entry point, so the switch never
// needs to know the screens themselves.
class SceneRegistry final {
 public:
  using Factory = std::function<std::shared_ptr<engine::Scene>()>;

  // A second factory under the same name replaces the first.
  static void add(const std::string& name, Factory factory);
  static bool has(const std::string& name);
  // A new scene of that name; nullptr (and one log line) when none is registered or the
  // factory made none.
  static std::shared_ptr<engine::Scene> create(const std::string& name);
  // Forgets every factory (tests).
  static void clear();
};
