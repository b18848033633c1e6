#include "GameScenes.h"

#include "Common/scenes/SceneRegistry.h"
#include "MainScene/MainScene.h"

void registerGameScenes() {
  SceneRegistry::add("MainScene", [] { return MainScene::createScene(); });
  // SceneRegistry::add("WorldScene", &WorldScene::createScene);
  // SceneRegistry::add("GameScene", &GameScene::createScene);
}
