/*
 * Runs the title screen: entering it makes the UI and the back-key listener, publishes the scene
 * as the current one and reveals the buttons. Facebook changes and closed dialogs reach the scene
 * first and are passed on to the UI, which exists only after the first onEnter().
 */
#include "MainScene/MainScene.h"

#include "Common/progress/User.h"
#include "Common/run/GameExit.h"
#include "Common/run/Globals.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "MainScene/MainSceneUI.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/EventListenerKey.h"
#include "engine/core/Scene.h"

MainScene::MainScene() = default;
MainScene::~MainScene() = default;

std::shared_ptr<engine::Scene> MainScene::createScene() {
  auto scene = engine::Scene::create(kSceneName);
  scene->addChild(create());
  return scene;
}

std::shared_ptr<MainScene> MainScene::create() {
  Log::d("Create MainScene");
  if (gUser) gUser->from = "MainScene";
  return std::make_shared<MainScene>();
}

DlgHost* MainScene::ui() {
  return ui_.get();
}

void MainScene::onEnter() {
  engine::Layer::onEnter();
  Action::openButtonLock();
  // Needs a shared_ptr that already owns the layer, which create() provides.
  gCurrentScene = std::static_pointer_cast<MainScene>(shared_from_this());

  // The UI and the key listener are each made once, so entering again does not add a second set.
  if (!ui_) {
    ui_ = MainSceneUI::create(*this);
    addChild(ui_, Config.UI_ZORDER);
  }

  if (!keyListener_) {
    keyListener_ = engine::EventListenerKey::create();
    keyListener_->onKeyReleased = [this](engine::KeyCode key) {
      if (key == engine::KeyCode::Back) onBackKey();
    };
    engine::director().eventDispatcher().addListenerWithSceneGraphPriority(keyListener_, *this);
  }
  enableKeyboard();

  ui_->showStartGameBtn();
}

void MainScene::onExit() {
  Log::d("MainScene OnExit");
  if (engine::Audio* audio = engine::director().audio()) audio->stopMusic();
  engine::Layer::onExit();
}

void MainScene::onBackKey() {
  // An open dialog blocks the key, so pressing back there does not end the game.
  if (!keyboardEnabled_ || (ui_ && ui_->dlgNest() > 0)) return;
  endGame();
}

void MainScene::processDlgOut() {
  // The UI may still be null before the first entry, hence the check.
  if (restoreCount() == 0 && ui_) {
    ui_->removeDlgNest();
    ui_->removeBlackMask();
  }
}

void MainScene::processFacebookConnection() {
  if (ui_) ui_->setFacebookLabel(true);
}

void MainScene::processFacebookDisconnection() {
  if (ui_) ui_->setFacebookLabel(false);
}
