#pragma once

#include <memory>
#include <string>

#include "Common/scenes/ScreenLayer.h"
#include "engine/core/Layer.h"

namespace engine {
class EventListenerKey;
class Scene;
}  // namespace engine

class MainSceneUI;

// The title: the title art with Start (to the world map) and the Facebook button. Its UI
// object is the title's dialog host. The back key ends the game, unless a dialog is open.
class MainScene final : public engine::Layer, public ScreenLayer {
 public:
  static constexpr const char* kSceneName = "MainScene";

  // A new scene holding one title layer.
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<MainScene> create();
  MainScene();
  ~MainScene() override;

  // The title keeps no stack of dialogs to reopen.
  int restoreCount() const { return 0; }
  void processDlgOut();

  // The Facebook connect dialog calls these after a login and after a logout.
  void processFacebookConnection();
  void processFacebookDisconnection();

  // The back key, on release.
  void onBackKey();

  // ScreenLayer
  std::string name() const override { return {}; }
  DlgHost* ui() override;
  void enableKeyboard() override { keyboardEnabled_ = true; }
  void disableKeyboard() override { keyboardEnabled_ = false; }
  bool keyboardEnabled() const override { return keyboardEnabled_; }

  MainSceneUI* host() const { return ui_.get(); }

  void onEnter() override;
  void onExit() override;

 private:
  std::shared_ptr<MainSceneUI> ui_;
  std::shared_ptr<engine::EventListenerKey> keyListener_;
  bool keyboardEnabled_ = false;
};
