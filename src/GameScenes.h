#pragma once

// Registers the screens the game has so far with the scene registry, by their names
// ("MainScene", "WorldScene"; the level screen joins when it is built), and the start-up
// factory of the world map node. The entry point calls
// it once at start-up; tests that run the loading screen into the title call it too.
void registerGameScenes();
