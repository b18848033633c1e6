#include "LoadingScene/SwitchLoadingScene.h"

#include "Common/run/GameTimer.h"
#include "Common/run/Globals.h"
#include "Common/scenes/SceneRegistry.h"
#include "Common/scenes/ScreenMode.h"
#include "Common/ui/GameLayout.h"
#include "Common/ui/Res.h"
#include "Lib/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

constexpr const char* kSceneName = "SwitchScene";

}  // namespace

std::shared_ptr<engine::Scene> SwitchLoadingScene::createScene() {
  auto scene = engine::Scene::create(kSceneName);
  scene->addChild(create());
  return scene;
}

std::shared_ptr<SwitchLoadingScene> SwitchLoadingScene::create() {
  auto layer = std::make_shared<SwitchLoadingScene>();
  layer->init();
  return layer;
}

void SwitchLoadingScene::init() {
  SwitchToNoBorderMode();
  addChild(loadGameLayout(Res::SwitchLoadingSceneUI_csb).root);
}

void SwitchLoadingScene::onEnter() {
  engine::Layer::onEnter();
  std::weak_ptr<SwitchLoadingScene> weak =
      std::static_pointer_cast<SwitchLoadingScene>(shared_from_this());
  // A game timer, not a node timer: it belongs to no scene. It still must not reach this
  // layer once it has gone, nor switch again from a switch scene that is no longer shown.
  gameScheduleOnce(
      [weak] {
        if (auto self = weak.lock(); self && self->isRunning()) self->openTarget();
      },
      kSwitchDelay);
}

void SwitchLoadingScene::onExit() {
  Log::d("SwitchLoadingScene onExit");
  engine::Layer::onExit();
}

void SwitchLoadingScene::openTarget() {
  const std::string target = gSwitchScene.empty() ? std::string() : gSwitchScene.front();
  auto scene = SceneRegistry::create(target);
  if (!scene) return;
  gDirector->replaceScene(std::move(scene));
}
