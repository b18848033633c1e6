/*
 * Resolves the running screen's dialog host through the weak scene link.
 */
#include "Common/scenes/ScreenLayer.h"

#include "Common/run/SceneGlobals.h"

DlgHost* currentDlgHost() {
  auto scene = gCurrentScene.lock();
  return scene ? scene->ui() : nullptr;
}
