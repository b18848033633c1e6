#pragma once

#include <memory>

#include "Conf/DesignSize.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class Node;
}
class GameLogic;

// The walls of the play area: a static edge box tagged EDGEBOX_TAG, 16 wider than the
// play area and three times as high, centred on x = 360 with its bottom at y = 0.
std::shared_ptr<engine::Node> createBoardWalls(const std::weak_ptr<engine::PhysicsWorld>& world,
                                               float playWidth = kDesignWidth,
                                               float playHeight = kDesignHeight);

// The level's contact rules by the tags of the two nodes: walls collide; a peg against a
// falling ball scores the hit; two balls pass through each other; a ball reaching a bucket
// slot (tag above 100) lands; every other pair collides.
bool routeBoardContact(GameLogic& logic, const engine::PhysicsContact& contact);
