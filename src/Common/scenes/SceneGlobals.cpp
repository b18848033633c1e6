/*
 * Holds starting values for the shared screen geometry and scene state, and looks up the running
 * screen's dialog host.
 */
#include "Common/scenes/SceneGlobals.h"

#include "Common/scenes/ScreenLayer.h"

std::vector<std::string> gSwitchScene;

engine::Size gDesignSize{720, 1280};
engine::Vec2 gVisibleOrigin{0, 0};
engine::Size gVisibleSize{720, 1280};
float gVisibleOffsetX = 0;
float gWidthRate = 1;
engine::Vec2 gUpDlgPos{360, 1920};
engine::Vec2 gLeftDlgPos{-360, 640};
engine::Size gGameRectSize{720, 1280};

std::weak_ptr<ScreenLayer> gCurrentScene;
std::weak_ptr<WorldSceneApi> gWorldSceneHandler;
std::weak_ptr<GameSceneApi> gGameSceneHandler;
int gCurrentLevel = 1;
std::string gOpenDlg;
bool gButtonTouchable = true;

// The lock ends with the call, so the raw pointer returned does not keep the screen alive.
DlgHost* currentDlgHost() {
  auto scene = gCurrentScene.lock();
  return scene ? scene->ui() : nullptr;
}
