#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger on the design surface (world coordinates, y up).
struct Touch {
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;

  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previousLocation; }
  Vec2 getStartLocation() const { return startLocation; }
  Vec2 getDelta() const { return location - previousLocation; }
};

}  // namespace engine
