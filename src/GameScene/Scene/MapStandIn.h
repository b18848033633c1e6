#pragma once

#include <memory>

namespace engine {
class Scene;
}

// Stands for the world map until the map is in the game, registered as "WorldScene": from
// the title it opens the player's current level, from a level it goes back to the title.
// The map replaces its registration (GameScenes.cpp) and nothing else.
std::shared_ptr<engine::Scene> createMapStandInScene();
