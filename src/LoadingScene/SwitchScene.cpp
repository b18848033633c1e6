/*
 * Replaces the whole target list before the switch scene is built, so no earlier target remains.
 */
#include "LoadingScene/SwitchScene.h"

#include "Common/run/Globals.h"
#include "LoadingScene/SwitchLoadingScene.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

void SwitchScene(const std::string& name) {
  gSwitchScene = {name};
  gDirector->replaceScene(SwitchLoadingScene::createScene());
}
