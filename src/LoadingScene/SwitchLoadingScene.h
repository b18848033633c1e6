#pragma once

#include <memory>

#include "engine/core/Layer.h"

namespace engine {
class Scene;
}

// The in-between screen of every scene switch. It holds only its layout; 0.5 seconds
// after it has entered it builds the scene named by gSwitchScene[0] at that moment (the
// target's construction runs while this scene is still running) and replaces itself with
// it. A target that no screen has registered yet is logged, and the switch scene stays.
class SwitchLoadingScene final : public engine::Layer {
 public:
  static constexpr float kSwitchDelay = 0.5f;

  // A new scene named "SwitchScene" holding a new switch scene layer. Applies the
  // no-border mode.
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<SwitchLoadingScene> create();

  SwitchLoadingScene() = default;
  void onEnter() override;
  void onExit() override;

 private:
  void init();
  void openTarget();
};
