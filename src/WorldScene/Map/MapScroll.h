#pragma once

#include "Conf/DesignSize.h"
#include "engine/base/Geometry.h"

// How the map moves under a finger and after it: the clamps of a drag and the glide's
// slowing, as plain functions of positions and speeds (design points; the map node's
// position is the offset of the map's lower left corner on the screen).
struct MapBounds {
  float mapWidth = 720;
  float mapHeight = 8800;
  engine::Vec2 visibleOrigin;
  engine::Size visibleSize{kDesignWidth, kDesignHeight};
};

// A drag's position held so that the map covers the visible part: its top edge no lower
// than the top of the screen and its bottom edge no higher than the bottom.
engine::Vec2 clampDrag(engine::Vec2 position, const MapBounds& bounds);

// The glide's position: vertically as a drag; horizontally held at the left stop, and at
// the right no further than a drag goes.
engine::Vec2 clampGlide(engine::Vec2 position, const MapBounds& bounds);

// One frame of the glide on one axis: the speed falls by 2 towards the direction of the
// release (`displacement`), and stops when it runs out or points the other way.
float glideSpeedStep(float displacement, float speed);

// The speed a release gives: the average speed of the touch in points a second divided by
// 100, used as points a frame. No measurable duration gives no speed.
float releaseSpeed(float displacement, double seconds);

// True when a touch has moved far enough from where it went down to be a drag.
bool isDrag(engine::Vec2 down, engine::Vec2 now);
