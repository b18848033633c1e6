#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class ScreenLayer;
class GameSceneApi;
class WorldSceneApi;

// The scene switch: gSwitchScene[0] names the scene the pending switch opens
// ("WorldScene", "GameScene" or "MainScene"); it keeps its last value afterwards.
extern std::vector<std::string> gSwitchScene;

// Screen geometry in design points (the design surface is 720 x 1280).
extern engine::Size gDesignSize;
extern engine::Vec2 gVisibleOrigin;
extern engine::Size gVisibleSize;
extern float gVisibleOffsetX;     // fixed-height mode: (visible width - 720) / 2
extern float gWidthRate;          // fixed-height mode: visible width / 720
extern engine::Vec2 gUpDlgPos;    // park point of drop-in dialogs, above the screen
extern engine::Vec2 gLeftDlgPos;  // park point of slide-in dialogs, left of the screen
extern engine::Size gGameRectSize;

// Scene flow. The scene links are weak: during a switch they may name a screen that has
// already gone, and then read as empty instead of dangling.
extern std::weak_ptr<ScreenLayer> gCurrentScene;
extern std::weak_ptr<WorldSceneApi> gWorldSceneHandler;
extern std::weak_ptr<GameSceneApi> gGameSceneHandler;
extern int gCurrentLevel;
extern std::string gOpenDlg;   // "BuyLifeDlg": the map opens the buy-lives dialog on entry
extern bool gButtonTouchable;  // the one-button lock is free
