#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// A character made of part pictures on a tree of bones, with named keyframed animations
// (docs/formats/skeleton.md). Skeleton space has y up, the origin where the character
// stands; rotations are degrees anticlockwise. Animations key offsets from the rest pose:
// translation adds, rotation adds, scale multiplies; slot opacity and frame are absolute.
struct SkeletonData {
  enum class Curve { Linear, Smooth, Stepped };  // from a key to the next

  template <class T>
  struct Key {
    float time = 0;  // seconds
    T value{};
    Curve curve = Curve::Linear;
  };

  struct Bone {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  };

  // A picture on a bone; slots draw in their order.
  struct Slot {
    std::string name;
    int bone = 0;
    std::string frame;   // sprite frame; empty shows nothing
    float x = 0, y = 0;  // where the picture's centre sits on the bone
    float rotation = 0;
    float opacity = 255;
  };

  struct BoneTimeline {
    int bone = 0;
    std::vector<Key<Vec2>> translate;
    std::vector<Key<float>> rotate;
    std::vector<Key<Vec2>> scale;
  };
  struct SlotTimeline {
    int slot = 0;
    std::vector<Key<std::string>> frame;
    std::vector<Key<float>> opacity;
  };
  struct Animation {
    std::string name;
    float duration = 0;  // seconds; the last key when not given
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
  };

  std::string atlas;  // atlas description holding the frames
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::map<std::string, Animation> animations;

  const Animation* findAnimation(const std::string& name) const;
  int findBone(const std::string& name) const;
  int findSlot(const std::string& name) const;
  // Every frame a slot shows at rest or in an animation.
  std::vector<std::string> frameNames() const;
};

inline constexpr int kMaxSkeletonBones = 512;
inline constexpr int kMaxSkeletonKeys = 100000;

// Bad fields keep their defaults, bad keys and unknown bones or slots are dropped; each
// problem is one log line naming `source` (and is added to `problems` when given).
// Nullopt when the text is no skeleton at all.
std::optional<SkeletonData> parseSkeleton(std::string_view text, const std::string& source,
                                          std::vector<std::string>* problems = nullptr);

}  // namespace engine
