#pragma once

#include <array>
#include <functional>

// The six groups of inputs of a level and the one table that says which gating operation
// switches which group. A group is on or off; nothing else may refuse an input, so a
// press is refused for one reason only: its group is off.
namespace teach {

enum class InputGroup { Board, BackKey, Boosters, Skills, Settings, Launcher };
inline constexpr int kInputGroupCount = 6;

enum class GatingOp {
  disableShowGameGoalTouches,
  enableShowGameGoalTouches,
  disableTouchForTextTeach,
  enableTouchForTextTeach,
  disableTouchForSkillTeach,
  enableTouchForSkillTeach,
  disableTouchForBoosterTeach,
  enableTouchForBoosterTeach,
  disableTouch,
  enableTouch,
  disableKeyboard,
  enableKeyboard,
  disableBoosterTouch,
  enableBoosterTouch,
  disableSkillTouch,
  enableSkillTouch,
  disableSettingTouch,
  enableSettingTouch,
  disableLauncherTouch,
  enableLauncherTouch,
};

enum class Switch { Keep, Off, On };
// One switch per group, in InputGroup order.
using GatingRow = std::array<Switch, kInputGroupCount>;

const GatingRow& gatingRow(GatingOp op);
const char* gatingOpName(GatingOp op);

// The state of the six groups. Every change goes through apply(); the listener hears each
// group whose state the operation touched (also when it was already in that state, so a
// screen built later can be brought in line by re-applying).
class InputGates final {
 public:
  using Listener = std::function<void(InputGroup group, bool on)>;

  // Every group starts on.
  InputGates() { on_.fill(true); }

  void setListener(Listener listener) { listener_ = std::move(listener); }
  void apply(GatingOp op);
  // Switches one group; the single-group operations of the table are the same thing.
  void set(InputGroup group, bool on);

  bool isOn(InputGroup group) const { return on_[static_cast<size_t>(group)]; }
  // The board group: aiming and shooting.
  bool isTouchEnabled() const { return isOn(InputGroup::Board); }
  void reset() { on_.fill(true); }

 private:
  std::array<bool, kInputGroupCount> on_{};
  Listener listener_;
};

}  // namespace teach
