// The game's `Action` (button handling and stock motions), not engine::Action.
#include "Common/ui/Action.h"

#include <array>
#include <utility>

#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Conf/DesignSize.h"
#include "Conf/MotionTimes.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/core/actions/Actions.h"
#include "engine/ui/Button.h"

// Declared with the run's other globals; defined here, where Action is whole.
std::unique_ptr<Action> gAction;

// The pending timer that reopens the button lock, or 0 when none is pending. There is one for all
// buttons, because the lock gButtonTouchable is shared too.
uint64_t gOpenTouchSchedulerEntry = 0;

namespace {

using engine::TouchEventType;
using engine::Vec2;

// Where dialogs come to rest: the last step of both the drop-in and the slide-in ends exactly
// here.
constexpr Vec2 kCentre{360, 640};

// The steps of each dialog motion and of the win banner; together each lasts as long as
// Conf/MotionTimes.h says, which is what the rules wait for.
constexpr std::array<float, 3> kDropInSteps{0.14f, 0.14f, 0.12f};
constexpr std::array<float, 2> kRiseOutSteps{0.2f, 0.15f};
constexpr std::array<float, 3> kSlideInSteps{0.16f, 0.12f, 0.08f};
constexpr std::array<float, 2> kSlideOutSteps{0.16f, 0.12f};
// Pop, settle, hold, then a fade of 0.2 s under a shorter swell.
constexpr std::array<float, 5> kWinBannerSteps{0.15f, 0.1f, 0.1f, 1.6f, 0.2f};

// The build stops if a step is changed without its total. The drop-in, for example, adds up to
// 0.14 + 0.14 + 0.12 = 0.4 s.
static_assert(stepsLastFor(kDropInSteps, kDlgDropInSeconds));
static_assert(stepsLastFor(kRiseOutSteps, kDlgRiseOutSeconds));
static_assert(stepsLastFor(kSlideInSteps, kDlgSlideInSeconds));
static_assert(stepsLastFor(kSlideOutSteps, kDlgSlideOutSeconds));
static_assert(stepsLastFor(kWinBannerSteps, kWinBannerSeconds));

using BounceSteps = std::array<float, 5>;
// Factors on the button's rest scale, not scales themselves. At rest scale 0.8 the press runs
// 0.96, 0.72, 0.88, 0.76, 0.8; the last factor has to be 1 or the button would not return to its
// own size.
constexpr BounceSteps kPressBounce{1.2f, 0.9f, 1.1f, 0.95f, 1.0f};
constexpr BounceSteps kSoftBounce{1.1f, 0.94f, 1.05f, 0.98f, 1.0f};

// What the kit keeps on each button, on the button itself: made at the first touch event
// the button receives, gone with the button.
struct ButtonState {
  // Set by a press that took the lock and cleared by its release, so a button whose press was
  // refused also ignores the release.
  bool touchBegin = false;
  bool hasRestScale = false;
  float restScaleX = 1;
  float restScaleY = 1;
};

ButtonState& stateOf(engine::Node& button, bool recordRestScale) {
  ButtonState& state = button.attached<ButtonState>();
  // Recorded once, before the first bounce starts. Reading it again during a bounce would take a
  // scale from mid-motion as the rest scale and leave the button at a wrong size. A scale set on
  // the button later is not picked up.
  if (recordRestScale && !state.hasRestScale) {
    state.hasRestScale = true;
    state.restScaleX = button.getScaleX();
    state.restScaleY = button.getScaleY();
  }
  return state;
}

void bounce(engine::Node& button, const ButtonState& state, const BounceSteps& steps) {
  engine::Sequence::Steps seq;
  for (float k : steps) {
    seq.push_back(
        engine::ScaleTo::create(Action::kBounceStep, state.restScaleX * k, state.restScaleY * k));
  }
  auto action = engine::Sequence::create(std::move(seq));
  action->setTag(Action::kBounceTag);
  // The old bounce is stopped first so that two don't set the scale together. It has to come
  // before runAction, since the new action carries the same tag and would be stopped with it.
  button.stopActionByTag(Action::kBounceTag);
  button.runAction(action);
}

void cancelReopenTimer() {
  if (gOpenTouchSchedulerEntry != 0) gScheduler->unschedule(gOpenTouchSchedulerEntry);
  gOpenTouchSchedulerEntry = 0;
}

void startReopenTimer() {
  // Restarts the delay, so at most one timer is pending and the lock opens kReopenDelay after the
  // latest release.
  cancelReopenTimer();
  gOpenTouchSchedulerEntry = gScheduler->scheduleOnce(
      [](float) {
        // The timer has fired, so its id is dropped and a later cancel has nothing to unschedule.
        gOpenTouchSchedulerEntry = 0;
        gButtonTouchable = true;
      },
      {}, Action::kReopenDelay);
}

// The shared lock logic; `bouncy` adds the bounces and the rest scale.
void click(engine::Node& sender, TouchEventType type, const Action::Func& func,
           const std::string& sound, bool bouncy) {
  ButtonState& state = stateOf(sender, bouncy);
  switch (type) {
    case TouchEventType::Began:
      // While one button holds the lock, a press on another is dropped with no sound or bounce.
      if (!gButtonTouchable) return;
      gButtonTouchable = false;
      // A re-enable left over from before a screen entry would otherwise open the lock
      // under this press.
      cancelReopenTimer();
      state.touchBegin = true;
      if (bouncy) bounce(sender, state, kPressBounce);
      PlayEffect(sound);
      return;
    case TouchEventType::Moved:
      return;
    case TouchEventType::Ended:
      // The release counts if the lock is closed and this button's press was accepted. If
      // openButtonLock opened it in between, the release is dropped and func does not run.
      if (gButtonTouchable || !state.touchBegin) return;
      state.touchBegin = false;
      startReopenTimer();
      if (bouncy) bounce(sender, state, kPressBounce);
      // Runs last, with the timer already pending, so a func that calls openButtonLock cancels
      // that timer and opens the lock at once.
      if (func) func();
      return;
    case TouchEventType::Canceled:
      if (gButtonTouchable || !state.touchBegin) return;
      state.touchBegin = false;
      // A cancelled press closed the lock too; without the timer it would stay closed for all
      // buttons.
      startReopenTimer();
      if (bouncy) bounce(sender, state, kSoftBounce);
      return;
  }
}

std::shared_ptr<engine::FiniteTimeAction> moveTo(float duration, Vec2 to) {
  return engine::MoveTo::create(duration, to);
}
std::shared_ptr<engine::FiniteTimeAction> easeIn(std::shared_ptr<engine::FiniteTimeAction> a,
                                                 float rate) {
  return engine::EaseIn::create(std::move(a), rate);
}
std::shared_ptr<engine::FiniteTimeAction> easeOut(std::shared_ptr<engine::FiniteTimeAction> a,
                                                  float rate) {
  return engine::EaseOut::create(std::move(a), rate);
}

std::shared_ptr<engine::FiniteTimeAction> withCallback(engine::Sequence::Steps steps,
                                                       Action::Func callback) {
  // Added as the last step, so it runs when the motion is over. An empty callback adds no step.
  if (callback) steps.push_back(engine::CallFunc::create(std::move(callback)));
  return engine::Sequence::create(std::move(steps));
}

// Rises `rise` points over `riseTime` while the label pops to `s`, stretches upwards to
// `stretchY` and settles back; then fades out in 0.2 s.
std::shared_ptr<engine::FiniteTimeAction> scorePopup(float rise, float riseTime, float s,
                                                     float stretchY) {
  // The pop takes 0.08 + 0.05 + 0.13 = 0.26 s beside the rise. With a rise of 0.5 s the label then
  // rests at scale s for 0.24 s before the fade.
  auto pop = engine::Sequence::create(engine::ScaleTo::create(0.08f, s),
                                      engine::ScaleTo::create(0.05f, s, stretchY),
                                      engine::ScaleTo::create(0.13f, s, s));
  auto rising = engine::Spawn::create(engine::MoveBy::create(riseTime, {0, rise}), pop);
  return engine::Sequence::create(rising, engine::FadeOut::create(0.2f));
}

std::shared_ptr<engine::Action> aim(Vec2 delta) {
  // Out and back by opposite offsets, so a cycle of 0.8 s ends where it began and the repeats
  // don't drift.
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveBy::create(0.4f, delta), engine::MoveBy::create(0.4f, -delta)));
}

}  // namespace

void Action::buttonClick(engine::Node& sender, engine::TouchEventType type, const Func& func,
                         const std::string& sound) {
  click(sender, type, func, sound, true);
}

void Action::buttonClickStatic(engine::Node& sender, engine::TouchEventType type, const Func& func,
                               const std::string& sound) {
  click(sender, type, func, sound, false);
}

void Action::onClick(engine::Button& button, Func func, const std::string& sound) {
  // func and sound are captured by value because the listener outlives this call.
  button.addTouchEventListener(
      [func = std::move(func), sound](engine::Button& sender, engine::TouchEventType type) {
        buttonClick(sender, type, func, sound);
      });
}

void Action::onClickStatic(engine::Button& button, Func func, const std::string& sound) {
  button.addTouchEventListener(
      [func = std::move(func), sound](engine::Button& sender, engine::TouchEventType type) {
        buttonClickStatic(sender, type, func, sound);
      });
}

void Action::openButtonLock() {
  // The pending timer goes too, as the lock it would open is open already.
  cancelReopenTimer();
  gButtonTouchable = true;
}

std::shared_ptr<engine::FiniteTimeAction> Action::getUpDlgInAction(Func callback) {
  // From the height of 640 it overshoots to 590, springs back to 652 and settles. The first step
  // starts wherever the node stands, so the caller has to place it off screen beforehand.
  return withCallback({easeIn(moveTo(kDropInSteps[0], kCentre + Vec2{0, -50}), 1.08f),
                       easeOut(moveTo(kDropInSteps[1], kCentre + Vec2{0, 12}), 1.08f),
                       easeIn(moveTo(kDropInSteps[2], kCentre), 1.06f)},
                      std::move(callback));
}

std::shared_ptr<engine::FiniteTimeAction> Action::getUpDlgOutAction(Func callback) {
  // The dip is relative, so it starts without a jump from any position. The second step is
  // absolute and ends one and a half design heights up, clear of the top edge for a dialog no
  // taller than the screen.
  return withCallback(
      {easeIn(engine::MoveBy::create(kRiseOutSteps[0], {0, -40}), 1.06f),
       easeOut(moveTo(kRiseOutSteps[1], {kDesignWidth / 2, kDesignHeight * 1.5f}), 1.06f)},
      std::move(callback));
}

std::shared_ptr<engine::FiniteTimeAction> Action::getLeftDlgInAction(Func callback) {
  // Coming from the left, the dialog passes x 360 by 36, swings back to 356 and then settles.
  return withCallback({easeIn(moveTo(kSlideInSteps[0], {396, 640}), 1.02f),
                       easeOut(moveTo(kSlideInSteps[1], {356, 640}), 1.02f),
                       easeIn(moveTo(kSlideInSteps[2], kCentre), 1.02f)},
                      std::move(callback));
}

std::shared_ptr<engine::FiniteTimeAction> Action::getLeftDlgOutAction(Func callback) {
  // Half a visible width beyond the left edge: origin 0 and width 720 give -360. It is worked out
  // when the action is made, so a later change of the visible size is not followed.
  const float outX = gVisibleOrigin.x - gVisibleSize.width / 2;
  return withCallback({easeIn(moveTo(kSlideOutSteps[0], {376, 640}), 1.2f),
                       easeOut(moveTo(kSlideOutSteps[1], {outX, 640}), 1.2f)},
                      std::move(callback));
}

std::shared_ptr<engine::Action> Action::getButtonStandbyAction() {
  // These are absolute scales, so the motion suits a button that rests at 1; another rest scale
  // would be pulled to this range.
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(1.0f, 0.96f), engine::ScaleTo::create(1.0f, 1.0f)));
}

std::shared_ptr<engine::FiniteTimeAction> Action::getBubbleRemoveScoreAction() {
  return scorePopup(10, 0.5f, 0.8f, 1.02f);
}

std::shared_ptr<engine::FiniteTimeAction> Action::getBubbleInBucketScoreAction() {
  // The stretch is an absolute scale as well: the height goes from 1.1 to 1.32, which is 1.2
  // times, and back. With the fade the popup lasts 0.8 + 0.2 = 1 s.
  return scorePopup(30, 0.8f, 1.1f, 1.32f);
}

std::shared_ptr<engine::FiniteTimeAction> Action::getBubbleHitScorePegAction() {
  return scorePopup(10, 0.5f, 0.9f, 1.12f);
}

std::shared_ptr<engine::Action> Action::getAimUpAction() {
  return aim({0, 30});
}
std::shared_ptr<engine::Action> Action::getAimDownAction() {
  return aim({0, -30});
}
std::shared_ptr<engine::Action> Action::getAimLeftAction() {
  return aim({-30, 0});
}
std::shared_ptr<engine::Action> Action::getAimRightAction() {
  return aim({30, 0});
}

std::shared_ptr<engine::Action> Action::getSkillFullAction() {
  // Repeats until it is stopped, so the caller has to end it and set the scale it wants
  // afterwards.
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.4f, 1.15f), engine::ScaleTo::create(0.4f, 1.0f)));
}

std::shared_ptr<engine::FiniteTimeAction> Action::getWinSpriteAction() {
  // The swell of 0.15 s runs inside the fade of 0.2 s, so the whole lasts 2.15 s. The swell's time
  // is not in kWinBannerSteps: made longer than the fade, it would outlast the total checked at
  // build time with no error.
  return engine::Sequence::create(engine::ScaleTo::create(kWinBannerSteps[0], 1.2f),
                                  engine::ScaleTo::create(kWinBannerSteps[1], 0.9f),
                                  engine::ScaleTo::create(kWinBannerSteps[2], 1.0f),
                                  engine::DelayTime::create(kWinBannerSteps[3]),
                                  engine::Spawn::create(engine::FadeOut::create(kWinBannerSteps[4]),
                                                        engine::ScaleTo::create(0.15f, 1.6f)));
}

std::shared_ptr<engine::FiniteTimeAction> Action::getShowWinStarAction() {
  // Overshoots to 1.1 and lands on 1 after 0.15 s; the scale it grows from is the caller's to set.
  return engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f),
                                  engine::ScaleTo::create(0.05f, 1.0f));
}
