#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache;

// A frame animation: frames shown `delayPerUnit` seconds each, `loops` times over.
// With restoreOriginalFrame the sprite gets back the frame it had before the animation.
struct Animation {
  std::vector<std::shared_ptr<SpriteFrame>> frames;
  float delayPerUnit = 0.1f;
  bool restoreOriginalFrame = false;
  int loops = 1;

  float duration() const { return delayPerUnit * static_cast<float>(frames.size()) * loops; }

  // Frames by name from the cache; names it lacks are left out (the cache logs them).
  static std::shared_ptr<Animation> fromFrameNames(const SpriteFrameCache& cache,
                                                   const std::vector<std::string>& names,
                                                   float delayPerUnit,
                                                   bool restoreOriginalFrame = false);
};

}  // namespace engine
