#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// The two screen modes over the 720 x 1280 design surface. Both take the screen size the
// director has now; the mode stays in force until the next call.

// Every screen but the level: the design surface covers the screen, what overflows is cut
// equally on both sides. Re-reads gVisibleSize; leaves the level's globals alone.
void SwitchToNoBorderMode();
// The level: the full design height shows, the width follows the screen. Sets
// gVisibleSize, gVisibleOffsetX, gWidthRate, gUpDlgPos, gLeftDlgPos and gGameRectSize.
void SwitchToFixedHeightMode();

// The world position of the node's own origin (0, 0).
engine::Vec2 changePointToWorldPoint(const engine::Node& node);
// Moves the node right by (visible width - 720) / 2: centres the level's 720-wide play area.
void AdaptFixHeightScreen(engine::Node& node);
// Moves the node up by the visible origin's y: keeps a widget placed at the bottom of the
// design surface on screen.
void AdaptNoBorderBottomPos(engine::Node& node);
