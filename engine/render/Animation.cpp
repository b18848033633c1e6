/*
 * Builds a frame animation from a list of names looked up in a sprite frame cache.
 */
#include "engine/render/Animation.h"

#include "engine/render/SpriteFrameCache.h"

namespace engine {

std::shared_ptr<Animation> Animation::fromFrameNames(const SpriteFrameCache& cache,
                                                     const std::vector<std::string>& names,
                                                     float delayPerUnit,
                                                     bool restoreOriginalFrame) {
  auto animation = std::make_shared<Animation>();
  animation->delayPerUnit = delayPerUnit;
  animation->restoreOriginalFrame = restoreOriginalFrame;
  for (const auto& name : names) {
    // Skipped names shorten the animation: three names with one missing, at 0.1 s each, play for
    // 0.2 s per loop.
    if (auto frame = cache.spriteFrameByName(name)) animation->frames.push_back(frame);
  }
  return animation;
}

}  // namespace engine
