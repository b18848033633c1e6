#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/scenes/ScreenLayer.h"
#include "LoadingScene/LoadingCoroutine.h"
#include "engine/core/Layer.h"

namespace engine {
class Label;
class LoadingBar;
class Node;
class Scene;
}  // namespace engine

// The first scene of the game: a loading screen whose coroutine does the start-up work one
// step per frame (preloads, the fresh or loaded save, the run's lasting nodes, audio,
// analytics, remote configuration, the episode-lock fix-up and the login streak), then
// replaces itself with the title scene directly.
//
// A step that fails ends the loading: the failure goes to the game's error handler and a
// message box tells the player that the game has to be restarted; its button ends the game.
class LoadingFailureDlgHost;

class SplashLoadingScene final : public engine::Layer, public ScreenLayer {
 public:
  static constexpr int kResTotal = 65;  // `resTotal`: the steps that make 100 percent
  static constexpr const char* kSceneName = "LoadingScene";
  static constexpr const char* kLayout = "LoadingScene/LoadingScene";
  static constexpr const char* kFailureText = "Plinkora could not load.\nPlease restart the game.";

  using Step = LoadingCoroutine::Step;
  // Changes the step list before the loading starts (tests add a failing step).
  using StepEdit = std::function<void(std::vector<Step>& steps)>;

  static std::shared_ptr<engine::Scene> createScene(StepEdit edit = {});
  static std::shared_ptr<SplashLoadingScene> create(StepEdit edit = {});
  SplashLoadingScene();
  ~SplashLoadingScene() override;

  // `onUpdate`, every frame: resumes the loading once while it is not done.
  void update(float dt) override;

  bool resLoadDone() const { return resLoadDone_; }
  // `yCount`: the steps finished so far.
  int yCount() const { return coroutine_ ? coroutine_->stepsDone() : 0; }
  const std::shared_ptr<engine::Label>& progressLabel() const { return progressLabel_; }
  const std::shared_ptr<engine::LoadingBar>& loadingBar() const { return loadingBar_; }
  // The host of the failure's message box, once shown.
  const std::shared_ptr<LoadingFailureDlgHost>& notice() const { return notice_; }

  // ScreenLayer: the loading screen is never the current screen; it has no back key.
  std::string name() const override { return kSceneName; }
  DlgHost* ui() override;
  void enableKeyboard() override {}
  void disableKeyboard() override {}
  bool keyboardEnabled() const override { return false; }

 private:
  void init(StepEdit edit);
  void buildScreen();
  std::vector<Step> resFramePreload();
  std::vector<Step> saveSteps();
  void afterSave();
  void finishLoading();
  void showProgress(int stepsDone);
  void onLoadingFailed(const std::string& error);

  std::shared_ptr<engine::Node> mainNode_;
  std::shared_ptr<engine::Label> progressLabel_;
  std::shared_ptr<engine::LoadingBar> loadingBar_;
  std::shared_ptr<LoadingFailureDlgHost> notice_;
  std::unique_ptr<LoadingCoroutine> coroutine_;
  bool resLoadDone_ = false;
  bool firstRun_ = false;
};
