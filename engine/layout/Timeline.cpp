/*
 * Works out what a track sets at a given frame, which may lie between whole frames. Numeric
 * properties are blended between neighbouring keys, while visibility and sprite frame hold the
 * last key reached. Both ways need keys sorted by frame, with no frame twice.
 */
#include "engine/layout/Timeline.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

// Index of the last key at or before `frame` (0 when the frame is before the first).
template <class T>
size_t keyAtOrBefore(const std::vector<Timeline::Key<T>>& keys, float frame) {
  // With keys at 0, 10 and 20, frame 10 finds the key at 20 and steps back to index 1.
  auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                [](float f, const Timeline::Key<T>& k) { return f < k.frame; });
  return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

template <class T>
std::optional<T> linear(const std::vector<Timeline::Key<T>>& keys, float frame) {
  if (keys.empty()) return std::nullopt;
  // Past these two returns the frame lies between the first and last key, so keys[i + 1] exists.
  if (frame <= keys.front().frame) return keys.front().value;
  if (frame >= keys.back().frame) return keys.back().value;
  const size_t i = keyAtOrBefore(keys, frame);
  const auto& a = keys[i];
  const auto& b = keys[i + 1];
  // From value 10 at frame 0 to 50 at frame 20, frame 5 gives t = 0.25 and the value 20.
  return lerp(a.value, b.value, (frame - a.frame) / static_cast<float>(b.frame - a.frame));
}

template <class T>
std::optional<T> stepped(const std::vector<Timeline::Key<T>>& keys, float frame) {
  if (keys.empty()) return std::nullopt;
  return keys[keyAtOrBefore(keys, frame)].value;
}

}  // namespace

bool Timeline::Track::empty() const {
  return position.empty() && scale.empty() && rotation.empty() && opacity.empty() &&
         visible.empty() && frame.empty();
}

std::optional<Timeline::Range> Timeline::animation(const std::string& name) const {
  auto it = animations.find(name);
  if (it == animations.end()) return std::nullopt;
  return it->second;
}

// Properties without keys stay empty in the sample, which tells them apart from a real zero or
// false.
Timeline::Sample Timeline::sample(const Track& track, float frame) {
  Sample s;
  s.position = linear(track.position, frame);
  s.scale = linear(track.scale, frame);
  s.rotation = linear(track.rotation, frame);
  s.opacity = linear(track.opacity, frame);
  s.visible = stepped(track.visible, frame);
  s.frame = stepped(track.frame, frame);
  return s;
}

}  // namespace engine
