/*
 * Stores shared animations by name and looks them up, logging misses.
 */
#include "engine/render/AnimationCache.h"

#include "engine/base/Log.h"

namespace engine {

void AnimationCache::addAnimation(const std::shared_ptr<Animation>& animation,
                                  const std::string& name) {
  // A null animation is ignored; a name already in use gets the new one.
  if (animation) animations_[name] = animation;
}

std::shared_ptr<Animation> AnimationCache::animation(const std::string& name) const {
  auto found = animations_.find(name);
  if (found != animations_.end()) return found->second;
  // The insert succeeds only on a name's first miss.
  if (reportedMissing_.insert(name).second) {
    ENGINE_LOG_E("animation \"%s\" is not loaded", name.c_str());
  }
  return nullptr;
}

}  // namespace engine
