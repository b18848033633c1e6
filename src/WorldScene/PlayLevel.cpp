/*
 * Records the chosen level in gCurrentLevel on both paths, then switches to GameScene if it is
 * registered, or else logs and traces the request.
 */
#include "WorldScene/PlayLevel.h"

#include "Common/run/Globals.h"
#include "Common/scenes/SceneRegistry.h"
#include "Lib/Log.h"
#include "LoadingScene/SwitchScene.h"
#include "engine/runner/Trace.h"

void playLevel(int level) {
  gCurrentLevel = level;
  if (!SceneRegistry::has("GameScene")) {
    Log::i("map: level %d would start here; the level screen is not in the game yet", level);
    engine::traceLine("play " + std::to_string(level));
    return;
  }
  SwitchScene("GameScene");
}
