#pragma once

#include <string>

// Starts a switch to "WorldScene", "GameScene" or "MainScene" through the switch scene:
// records the target in gSwitchScene, builds the switch scene (while the calling scene still
// runs) and asks the director to show it. The replacement happens after the calling code
// returns, so code after this call still runs in the old scene, with gCurrentScene naming
// it; 0.5 seconds after the switch scene has entered it builds the target and replaces
// itself with it.
void SwitchScene(const std::string& name);
