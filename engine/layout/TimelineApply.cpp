// Timeline::apply lives apart from the sampling so the timeline data can be used (and
// fuzzed) without the node and render layers.
#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

void Timeline::apply(const Sample& s, Node& node) {
  if (s.position) node.setPosition(*s.position);
  if (s.scale) node.setScale(s.scale->x, s.scale->y);
  if (s.rotation) node.setRotation(*s.rotation);
  if (s.opacity)
    node.setOpacity(static_cast<uint8_t>(std::clamp(std::lround(*s.opacity), 0L, 255L)));
  if (s.visible) node.setVisible(*s.visible);
  if (s.frame) {
    auto* sprite = dynamic_cast<Sprite*>(&node);
    if (!sprite) return;
    const auto& current = sprite->getSpriteFrame();
    if (current && current->name == *s.frame) return;
    SpriteFrameCache* frames = director().spriteFrameCache();
    if (frames && frames->hasSpriteFrame(*s.frame))
      sprite->setSpriteFrame(*s.frame);
    else
      sprite->setTexture(*s.frame);
  }
}

}  // namespace engine
