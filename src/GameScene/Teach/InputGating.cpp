/*
 * Turns a gating operation into switches of single input groups. apply() fetches the operation's
 * row from a constant table and calls set() for each group the row doesn't keep, and set() stores
 * the state and then tells the listener. The table is indexed by the enum's numeric value, so its
 * lines must stay in the order of GatingOp, which is checked at compile time.
 */
#include "GameScene/Teach/InputGating.h"

#include <iterator>
#include <utility>

namespace teach {
namespace {

constexpr Switch K = Switch::Keep;
constexpr Switch F = Switch::Off;
constexpr Switch N = Switch::On;

struct GatingEntry {
  GatingOp op;
  const char* name;
  //        board back  boost skill sett  launch
  GatingRow row;
};

// The whole gating of a level, one line per operation.
constexpr GatingEntry kGating[] = {
    {GatingOp::disableShowGameGoalTouches, "disableShowGameGoalTouches", {K, F, F, F, F, F}},
    {GatingOp::enableShowGameGoalTouches, "enableShowGameGoalTouches", {K, N, N, N, N, N}},
    {GatingOp::disableTouchForTextTeach, "disableTouchForTextTeach", {K, F, F, F, F, F}},
    {GatingOp::enableTouchForTextTeach, "enableTouchForTextTeach", {N, N, N, N, N, N}},
    {GatingOp::disableTouchForSkillTeach, "disableTouchForSkillTeach", {F, F, F, K, F, F}},
    {GatingOp::enableTouchForSkillTeach, "enableTouchForSkillTeach", {N, N, N, K, N, N}},
    {GatingOp::disableTouchForBoosterTeach, "disableTouchForBoosterTeach", {F, F, F, F, F, F}},
    {GatingOp::enableTouchForBoosterTeach, "enableTouchForBoosterTeach", {N, N, N, N, N, N}},
    {GatingOp::disableTouch, "disableTouch", {F, K, K, K, K, K}},
    {GatingOp::enableTouch, "enableTouch", {N, K, K, K, K, K}},
    {GatingOp::disableKeyboard, "disableKeyboard", {K, F, K, K, K, K}},
    {GatingOp::enableKeyboard, "enableKeyboard", {K, N, K, K, K, K}},
    {GatingOp::disableBoosterTouch, "disableBoosterTouch", {K, K, F, K, K, K}},
    {GatingOp::enableBoosterTouch, "enableBoosterTouch", {K, K, N, K, K, K}},
    {GatingOp::disableSkillTouch, "disableSkillTouch", {K, K, K, F, K, K}},
    {GatingOp::enableSkillTouch, "enableSkillTouch", {K, K, K, N, K, K}},
    {GatingOp::disableSettingTouch, "disableSettingTouch", {K, K, K, K, F, K}},
    {GatingOp::enableSettingTouch, "enableSettingTouch", {K, K, K, K, N, K}},
    {GatingOp::disableLauncherTouch, "disableLauncherTouch", {K, K, K, K, K, F}},
    {GatingOp::enableLauncherTouch, "enableLauncherTouch", {K, K, K, K, K, N}},
};

// Compares each line's operation with its position. entryOf() indexes without searching, so two
// swapped lines would silently give each operation the other's row.
constexpr bool tableInEnumOrder() {
  for (size_t i = 0; i < std::size(kGating); ++i) {
    if (static_cast<size_t>(kGating[i].op) != i) return false;
  }
  return true;
}
static_assert(tableInEnumOrder(), "one gating line per operation, in the order of GatingOp");

const GatingEntry& entryOf(GatingOp op) {
  return kGating[static_cast<size_t>(op)];
}

}  // namespace

const GatingRow& gatingRow(GatingOp op) {
  return entryOf(op).row;
}

const char* gatingOpName(GatingOp op) {
  return entryOf(op).name;
}

// Goes through the groups in InputGroup order. For example disableTouchForSkillTeach, {F, F, F, K,
// F, F}, calls set() five times with false and leaves Skills as it was. The listener runs between
// the steps, so during a call the later groups still have their old state.
void InputGates::apply(GatingOp op) {
  const GatingRow& row = gatingRow(op);
  for (int i = 0; i < kInputGroupCount; ++i) {
    // Keep skips the listener as well as the state; without this test the comparison below would
    // switch a kept group off.
    if (row[static_cast<size_t>(i)] == Switch::Keep) continue;
    set(static_cast<InputGroup>(i), row[static_cast<size_t>(i)] == Switch::On);
  }
}

void InputGates::set(InputGroup group, bool on) {
  // Stored before the listener is called, so a listener that reads isOn() sees the new state. An
  // unchanged value is still reported.
  on_[static_cast<size_t>(group)] = on;
  if (listener_) listener_(group, on);
}

}  // namespace teach
