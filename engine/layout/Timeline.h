#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// The keyframed animation of a layout: tracks of node properties by node name, in frames
// at 60 a second, and named frame ranges ("open" 0..30). Position, scale, rotation and
// opacity move linearly between their keyframes; visibility and the sprite frame change
// at their keyframe. Before a track's first keyframe its value is the first one's, after
// its last the last one's. A property without keyframes is never touched.
class Timeline final {
 public:
  static constexpr float kFramesPerSecond = 60;

  template <class T>
  struct Key {
    int frame = 0;
    T value{};
  };

  struct Track {
    std::string node;                  // name of the node it moves (first one in pre-order)
    std::vector<Key<Vec2>> position;   // each list sorted by frame, one key per frame
    std::vector<Key<Vec2>> scale;      // x and y
    std::vector<Key<float>> rotation;  // degrees, clockwise
    std::vector<Key<float>> opacity;   // 0..255
    std::vector<Key<bool>> visible;
    std::vector<Key<std::string>> frame;  // sprite frame (or picture file) of a Sprite
    bool empty() const;
  };

  // What a track sets at one frame.
  struct Sample {
    std::optional<Vec2> position;
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    std::optional<float> opacity;
    std::optional<bool> visible;
    std::optional<std::string> frame;
  };

  struct Range {
    int from = 0;
    int to = 0;
  };

  int duration = 0;  // frames; the last keyframe when not given
  std::map<std::string, Range> animations;
  std::vector<Track> tracks;

  std::optional<Range> animation(const std::string& name) const;
  static Sample sample(const Track& track, float frame);
  // Sets the sampled values on `node`.
  static void apply(const Sample& sample, Node& node);
};

}  // namespace engine
