/*
 * Hands the registries the factories for the game's three scenes, the world map node and the
 * dialogs. The scene and map entries are lambdas around static create functions, so registering
 * them builds no screen here. The scene names are plain strings, and a lookup has to use the same
 * spelling.
 */
#include "GameScenes.h"

#include "Common/scenes/SceneRegistry.h"
#include "GameScene/Scene/GameScene.h"
#include "GameScene/UI/LevelDialogRegistry.h"
#include "LoadingScene/StartupHooks.h"
#include "MainScene/MainScene.h"
#include "SocialDialogRegistry.h"
#include "WorldScene/Dialogs/MapDialogRegistry.h"
#include "WorldScene/Dialogs/MapShopRegistry.h"
#include "WorldScene/Map/MapNode.h"
#include "WorldScene/WorldScene.h"

void registerGameScenes() {
  SceneRegistry::add("MainScene", [] { return MainScene::createScene(); });
  SceneRegistry::add("GameScene", [] { return GameScene::createScene(); });
  registerLevelDialogs();
  SceneRegistry::add("WorldScene", [] { return WorldScene::createScene(); });
  // The world map node the start-up makes once and every map visit re-attaches.
  StartupHooks::setMapFactory([] { return Map::createMap(); });
  registerMapDialogs();
  registerMapShopDialogs();
  registerSocialDialogs();
}
