/*
 * Keeps the map's position within the screen and turns a release into a glide that slows down; the
 * functions hold no state, so the caller passes positions, speeds and bounds each time.
 */
#include "WorldScene/Map/MapScroll.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDragThreshold = 20;
}

engine::Vec2 clampDrag(engine::Vec2 p, const MapBounds& b) {
  // With a visible height of 1280 and origin 0, a map 8800 high moves between -7520 and 0.
  const float lowY = b.visibleOrigin.y - b.mapHeight + b.visibleSize.height;
  const float highY = b.visibleOrigin.y;
  const float lowX = b.visibleSize.width - b.mapWidth;
  const float highX = b.visibleOrigin.x;
  return {std::clamp(p.x, std::min(lowX, highX), highX), std::clamp(p.y, lowY, highY)};
}

engine::Vec2 clampGlide(engine::Vec2 p, const MapBounds& b) {
  return clampDrag(p, b);
}

float glideSpeedStep(float displacement, float speed) {
  if (displacement > 0 && speed > 0) return speed - 2;
  if (displacement < 0 && speed < 0) return speed + 2;
  return 0;
}

float releaseSpeed(float displacement, double seconds) {
  if (seconds <= 0) return 0;
  return static_cast<float>(displacement / seconds / 100.0);
}

bool isDrag(engine::Vec2 down, engine::Vec2 now) {
  return std::abs(now.x - down.x) >= kDragThreshold || std::abs(now.y - down.y) >= kDragThreshold;
}
