// The game's `Action`: button handling and stock motions (gAction). Not engine::Action, the
// engine's node action, which the stock motions return.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Common/ui/Res.h"
#include "engine/core/actions/Action.h"
#include "engine/ui/TouchEventType.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// The pending re-enable timer of the button lock (0: none). The lock itself is
// gButtonTouchable (Common/run/SceneGlobals.h).
extern uint64_t gOpenTouchSchedulerEntry;

// The game's kit for buttons and motion. It keeps no state of its own: every method is
// static, and gAction is its one instance for code that prefers to call through it.
//
// The button lock lets one click happen at a time in the whole game: a press takes it, and
// the lock opens again 0.4 seconds after that button's release or cancel. A press that finds
// the lock closed is dropped: no sound, no bounce, no action.
class Action final {
 public:
  using Func = std::function<void()>;

  static constexpr float kReopenDelay = 0.4f;  // seconds from a release to the next press
  static constexpr float kBounceStep = 0.1f;   // each of the five scale steps of a bounce
  static constexpr int kBounceTag = 0x4255;    // the running bounce of a button

  // One touch phase of a bouncing button: the press takes the lock, bounces the button
  // around the scale it had at its first touch and plays `sound`; the release bounces it
  // again, starts the re-enable and calls `func` at once; a cancel bounces softly and
  // starts the re-enable without calling `func`. `func` runs after the lock bookkeeping, so
  // it may switch screens or remove the button.
  static void buttonClick(engine::Node& sender, engine::TouchEventType type, const Func& func,
                          const std::string& sound = Res::CLICK_EFFECT);
  // The same lock, sound and action without any bounce (buttons that animate themselves).
  static void buttonClickStatic(engine::Node& sender, engine::TouchEventType type, const Func& func,
                                const std::string& sound = Res::CLICK_EFFECT);

  // Sends every touch phase of `button` through buttonClick (or buttonClickStatic). The
  // button keeps `func`: capture the button's owners weakly in it.
  static void onClick(engine::Button& button, Func func,
                      const std::string& sound = Res::CLICK_EFFECT);
  static void onClickStatic(engine::Button& button, Func func,
                            const std::string& sound = Res::CLICK_EFFECT);

  // A screen's entry: the lock opens whatever its state, and a re-enable still pending from
  // the last screen is cancelled so it cannot open the lock under a later press.
  static void openButtonLock();

  // ---- Stock animations: each call gives a new, not yet started action. ----
  // Dialog drop-in from the park point above the screen to the centre, and back out to
  // (360, 1920); their lengths are in Conf/MotionTimes.h. `callback` runs once when the
  // motion ends.
  static std::shared_ptr<engine::FiniteTimeAction> getUpDlgInAction(Func callback = {});
  static std::shared_ptr<engine::FiniteTimeAction> getUpDlgOutAction(Func callback = {});
  // Slide-in from the left to the centre, and out past the visible left edge.
  static std::shared_ptr<engine::FiniteTimeAction> getLeftDlgInAction(Func callback = {});
  static std::shared_ptr<engine::FiniteTimeAction> getLeftDlgOutAction(Func callback = {});
  // Breathing of call-to-action buttons (absolute scales 0.96 and 1), forever.
  static std::shared_ptr<engine::Action> getButtonStandbyAction();
  // Score labels: over removed bubbles (0.7 s), in a bucket slot (1.0 s), on a peg (0.7 s).
  static std::shared_ptr<engine::FiniteTimeAction> getBubbleRemoveScoreAction();
  static std::shared_ptr<engine::FiniteTimeAction> getBubbleInBucketScoreAction();
  static std::shared_ptr<engine::FiniteTimeAction> getBubbleHitScorePegAction();
  // The teaching arrow: 30 points that way and back, 0.4 s each, forever.
  static std::shared_ptr<engine::Action> getAimUpAction();
  static std::shared_ptr<engine::Action> getAimDownAction();
  static std::shared_ptr<engine::Action> getAimLeftAction();
  static std::shared_ptr<engine::Action> getAimRightAction();
  // Glow over a charged skill button, forever.
  static std::shared_ptr<engine::Action> getSkillFullAction();
  // The win banner (kWinBannerSeconds; the caller removes the sprite) and the pop of a won
  // star.
  static std::shared_ptr<engine::FiniteTimeAction> getWinSpriteAction();
  static std::shared_ptr<engine::FiniteTimeAction> getShowWinStarAction();
};
