/*
 * Picks the next scene from the place the player record says the player came from: a level leads
 * to the title, and anything else, a null player record included, opens a level.
 */
#include "GameScene/Scene/MapStandIn.h"

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "GameScene/Scene/GameScene.h"
#include "MainScene/MainScene.h"
#include "engine/core/Scene.h"

std::shared_ptr<engine::Scene> createMapStandInScene() {
  if (gUser && gUser->from == GameScene::kSceneName) return MainScene::createScene();
  // Set before the scene is created, since the level layer is built for this global; without a
  // player record it is level 1.
  gCurrentLevel = gUser ? gUser->Level : 1;
  return GameScene::createScene();
}
