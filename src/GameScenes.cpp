#include "GameScenes.h"

#include "Common/scenes/SceneRegistry.h"
#include "GameScene/Scene/GameScene.h"
#include "GameScene/Scene/MapStandIn.h"
#include "MainScene/MainScene.h"

void registerGameScenes() {
  SceneRegistry::add("MainScene", [] { return MainScene::createScene(); });
  SceneRegistry::add("GameScene", [] { return GameScene::createScene(); });
  // Until the world map is built: the title's Start opens the current level, and a level's
  // way back returns to the title.
  SceneRegistry::add("WorldScene", [] { return createMapStandInScene(); });
}
