#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/Animation.h"

namespace engine {

// Named frame animations, filled at start-up.
class AnimationCache final {
 public:
  void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& name);
  // A missing name logs one line (once per name) and gives null.
  std::shared_ptr<Animation> animation(const std::string& name) const;
  bool hasAnimation(const std::string& name) const { return animations_.count(name) > 0; }
  void removeAnimation(const std::string& name) { animations_.erase(name); }
  void removeAll() { animations_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<Animation>> animations_;
  mutable std::set<std::string> reportedMissing_;
};

}  // namespace engine
