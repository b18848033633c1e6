/*
 * Pairs an action with a named curve and returns the ActionEase that joins them. The structs hold
 * no state and serve only as names for create(); the result takes its duration from the wrapped
 * action, so easing changes the pace but not the length.
 */
#pragma once

#include <memory>

#include "engine/core/actions/ActionEase.h"
#include "engine/core/actions/Easing.h"

namespace engine {

// Easing factories: each wraps an action in an ActionEase with its curve.

struct EaseIn final {
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a, float rate) {
    // The rate is captured by value because the curve outlives this call. At rate 2, half the time
    // gives a quarter of the way.
    return ActionEase::create(std::move(a), [rate](float t) { return easing::easeIn(t, rate); });
  }
};

struct EaseOut final {
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a, float rate) {
    // At rate 2, a quarter of the time already gives half the way.
    return ActionEase::create(std::move(a), [rate](float t) { return easing::easeOut(t, rate); });
  }
};

struct EaseInOut final {
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a, float rate) {
    return ActionEase::create(std::move(a), [rate](float t) { return easing::easeInOut(t, rate); });
  }
};

struct EaseBackIn final {
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a) {
    // Progress dips below 0 early on, so the wrapped action first moves backwards.
    return ActionEase::create(std::move(a), easing::backIn);
  }
};

struct EaseBackOut final {
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a) {
    // Progress passes 1 before settling, so the wrapped action overshoots its end.
    return ActionEase::create(std::move(a), easing::backOut);
  }
};

struct EaseElasticOut final {
  // The period is the length of one swing in progress units; a smaller one swings faster.
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a,
                                            float period = 0.3f) {
    return ActionEase::create(std::move(a),
                              [period](float t) { return easing::elasticOut(t, period); });
  }
};

struct EaseBounceOut final {
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a) {
    // Touches 1 several times but does not pass it.
    return ActionEase::create(std::move(a), easing::bounceOut);
  }
};

struct EaseSineIn final {
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a) {
    // Half the time gives about 0.29 of the way.
    return ActionEase::create(std::move(a), easing::sineIn);
  }
};

struct EaseSineOut final {
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a) {
    // Half the time gives about 0.71 of the way.
    return ActionEase::create(std::move(a), easing::sineOut);
  }
};

struct EaseExponentialIn final {
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a) {
    // Half the time gives only about 0.03 of the way.
    return ActionEase::create(std::move(a), easing::exponentialIn);
  }
};

struct EaseExponentialOut final {
  static std::shared_ptr<ActionEase> create(std::shared_ptr<FiniteTimeAction> a) {
    // Half the time gives about 0.97 of the way.
    return ActionEase::create(std::move(a), easing::exponentialOut);
  }
};

}  // namespace engine
