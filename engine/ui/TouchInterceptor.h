#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Touch.h"
#include "engine/ui/TouchEventType.h"

namespace engine {

class Node;

// A container (a scroll view) that watches the touches of the widgets inside it, so a
// drag that starts on a button can still move the container. Widgets find the nearest
// interceptor among their ancestors and report every phase of their touch to it.
class TouchInterceptor {
 public:
  virtual ~TouchInterceptor() = default;
  virtual void interceptTouch(TouchEventType phase, Node& sender, const Touch& touch) = 0;
  // False where the container hides its content (outside its clipped view): widgets do
  // not take touches there.
  virtual bool showsWorldPoint(Vec2 worldPoint) const = 0;
};

}  // namespace engine
