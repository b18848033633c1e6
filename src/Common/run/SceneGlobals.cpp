/*
 * Gives the shared screen geometry and scene-flow state their starting values: until a screen mode
 * writes measured ones, readers see the plain design surface, with the visible size equal to the
 * design size and no offset.
 */
#include "Common/run/SceneGlobals.h"

#include "Conf/DesignSize.h"

std::vector<std::string> gSwitchScene;

engine::Size gDesignSize{kDesignWidth, kDesignHeight};
engine::Vec2 gVisibleOrigin{0, 0};
engine::Size gVisibleSize{kDesignWidth, kDesignHeight};
float gVisibleOffsetX = 0;
float gWidthRate = 1;
engine::Vec2 gUpDlgPos{kDesignWidth / 2, kDesignHeight * 1.5f};
engine::Vec2 gLeftDlgPos{-kDesignWidth / 2, kDesignHeight / 2};
engine::Size gGameRectSize{kDesignWidth, kDesignHeight};

std::weak_ptr<ScreenLayer> gCurrentScene;
std::weak_ptr<WorldSceneApi> gWorldSceneHandler;
std::weak_ptr<GameSceneApi> gGameSceneHandler;
int gCurrentLevel = 1;
std::string gOpenDlg;
bool gButtonTouchable = true;
