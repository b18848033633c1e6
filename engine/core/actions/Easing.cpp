/*
 * Computes easing curves as pure functions of progress, with guards where a formula would miss its
 * exact end value or leave its domain.
 */
#include "engine/core/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float easeIn(float t, float rate) {
  // The guard keeps a negative base away from pow, which gives NaN for fractional rates.
  return t <= 0 ? 0 : std::pow(t, rate);
}

float easeOut(float t, float rate) {
  return t <= 0 ? 0 : std::pow(t, 1.0f / rate);
}

float easeInOut(float t, float rate) {
  // Doubled so that each half spans 0..1. At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
  // 0.875.
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate);
  return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float backIn(float t) {
  // Negative while the bracket is: t = 0.5 gives about -0.088.
  return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float backOut(float t) {
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float elasticOut(float t, float period) {
  // The decaying sine only comes near 0 and 1, so both ends are set outright.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float bounceOut(float t) {
  // Four parabolas that meet at 1; the later ones bottom out at 0.75, 0.9375 and 0.984375.
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float sineIn(float t) {
  return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
  return std::sin(t * kPi / 2);
}

float exponentialIn(float t) {
  // Without the guard the start would be 2^-10, about 0.001.
  return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t) {
  return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

}  // namespace engine::easing
