#pragma once

// Registers the screens the game has so far with the scene registry, by their names
// ("MainScene"; the map and the level screen join as they are built). The entry point calls
// it once at start-up; tests that run the loading screen into the title call it too.
void registerGameScenes();
