#pragma once

// Registers the screens of the game with the scene registry by their names ("MainScene",
// "WorldScene", "GameScene"), and the start-up factory of the world map node. The entry
// point calls it once at start-up; tests that run the loading screen into the title call it
// too.
void registerGameScenes();
