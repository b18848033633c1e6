/*
 * Runs a level's teaching from its config records. doTeach() starts a picture or a text teaching,
 * continueTeach() leads from the picture to the text or ends the teaching, and processTeach()
 * closes it. Progress is kept in the shared flags, from which phase() is worked out. Each step
 * also narrows or restores the input gates, and since later gate operations override earlier ones
 * on the same group, their order matters.
 */
#include "GameScene/Teach/LevelTeaching.h"

#include <utility>

#include "engine/base/Random.h"

namespace teach {
namespace {

// The booster slot pointed at after the picture teaching of these levels.
int boosterTeachSlot(int level) {
  // 0 means no booster teaching, so callers can use the result directly as a condition.
  switch (level) {
    case 11:
      return 1;
    case 12:
      return 2;
    case 13:
      return 3;
    case 19:
      return 4;
    default:
      return 0;
  }
}

bool isFirstChargeTeachLevel(int level) {
  return level == 5 || level == 8 || level == 14 || level == 16;
}

constexpr engine::Vec2 kOutOfSight{-1000, -1000};

}  // namespace

ArrowPlacement arrowFor(const std::string& frame, engine::Vec2 position,
                        const std::string& direction) {
  // Starts as the upward arrow, so \"up\" and any unknown direction keep rotation 0.
  ArrowPlacement arrow{frame, position, 0, ArrowBob::Up, true};
  if (direction == "left") {
    arrow.rotation = -90;
    arrow.bob = ArrowBob::Left;
  } else if (direction == "right") {
    arrow.rotation = 90;
    arrow.bob = ArrowBob::Right;
  } else if (direction == "down") {
    arrow.rotation = 180;
    arrow.bob = ArrowBob::Down;
  }
  return arrow;
}

LevelTeaching::LevelTeaching(TeachFlags flags, InputGates& gates, TeachView& view,
                             TeachContext context)
    : flags_(flags), gates_(gates), view_(view), context_(std::move(context)) {}

const GraphTeachRecord* LevelTeaching::graphRecord() const {
  return context_.config->graphTeachFor(context_.level);
}

const TextTeachRecord* LevelTeaching::textRecord() const {
  return context_.config->textTeachFor(context_.level);
}

// The tests go by precedence: without teaching the other two flags are ignored, so a teachText
// left set after processTeach() still gives Playing. A waiting text wins over the banner.
TeachPhase LevelTeaching::phase() const {
  if (!flags_.teaching) return TeachPhase::Playing;
  if (flags_.teachText) return TeachPhase::Text;
  if (flags_.statusShowGameGoal) return TeachPhase::WaitingForBanner;
  return TeachPhase::Picture;
}

void LevelTeaching::doTeach() {
  // Gives back every group but Board, which this operation keeps. It comes first because the
  // branches below switch groups off again.
  gates_.apply(GatingOp::enableShowGameGoalTouches);
  const int level = context_.level;
  // A picture record wins when the level has both; its text then has to wait for continueTeach().
  if (const GraphTeachRecord* graph = graphRecord()) {
    view_.showGraphTeachDlg(*graph);
  } else if (const TextTeachRecord* text = textRecord()) {
    flags_.teachText = true;
    view_.showTextTeachDlg(*text);
    if (level == 1) {
      gates_.apply(GatingOp::disableTouchForTextTeach);
      view_.showTeachHand();
    } else if (level == 7) {
      // Leaves Skills as the one group still working, so the player can press the button the arrow
      // points at.
      gates_.apply(GatingOp::disableTouchForSkillTeach);
      doTextTeach(true, view_.skillButtonPos(1) + engine::Vec2{120, -20}, "left");
    }
    // On level 7 doTextTeach() has already switched the back key off.
    if (level != 7) gates_.apply(GatingOp::disableKeyboard);
  } else {
    flags_.teaching = false;
    maybeOfferVideo();
  }
  if (context_.isRetry) *context_.isRetry = false;
}

// The random draw comes last, so a level that can't offer a video takes nothing from the random
// source. An unset videoAvailable or random means no offer.
void LevelTeaching::maybeOfferVideo() {
  if (!context_.android || context_.userLevel < context_.config->VIDEO_AD_START_LEVEL) return;
  if (!context_.videoAvailable || !context_.videoAvailable()) return;
  if (!context_.random) return;
  if (context_.random->range(1, 3) == 1) view_.showWatchVideoDlg();
}

void LevelTeaching::doTextTeach(bool showArrow, engine::Vec2 position,
                                const std::string& direction) {
  const TextTeachRecord* text = textRecord();
  // Leaves before any flag is set; otherwise the level would wait for the closing tap of a text
  // that was never shown.
  if (!text) return;
  flags_.teaching = true;
  flags_.teachText = true;
  if (context_.level == 1) {
    view_.showTeachHand();
  } else {
    view_.showTextTeachDlg(*text);
    if (showArrow) view_.showArrow(arrowFor(text->PicName, position, direction));
  }
  gates_.apply(GatingOp::disableKeyboard);
}

void LevelTeaching::continueTeach() {
  const GraphTeachRecord* graph = graphRecord();
  const TextTeachRecord* text = textRecord();
  // The text follows the picture only when the picture record asks for it and a text record
  // exists. In all other cases the teaching ends here.
  if (!graph || !graph->Continue || !text) {
    flags_.teaching = false;
    gates_.apply(GatingOp::enableShowGameGoalTouches);
    return;
  }
  flags_.teaching = true;
  flags_.teachText = true;
  gates_.apply(GatingOp::disableTouchForTextTeach);

  // Levels without a target below keep this position, so their arrow exists but lies off the
  // screen.
  ArrowPlacement arrow{text->PicName, kOutOfSight, 0, ArrowBob::Down, true};
  const int level = context_.level;
  if (level == 1) {
    arrow.visible = false;
    view_.showArrow(arrow);
    view_.showTeachHand();
    gates_.apply(GatingOp::disableKeyboard);
    return;
  }
  if (level == 6 && context_.bubblePos) {
    arrow.pos = context_.bubblePos(27, 8) - engine::Vec2{0, 50};
  } else if (const int slot = boosterTeachSlot(level)) {
    // The slot's position is on the screen while the arrow lives in the level layer, hence the
    // offset. With a slot at (200, 60) and an offset of 40 the arrow stands at (160, 160), turned
    // to point down at the button.
    arrow.pos = view_.boosterSlotPos(slot) + engine::Vec2{-context_.visibleOffsetX, 100};
    arrow.rotation = 180;
  }
  view_.showArrow(arrow);
  if (const int slot = boosterTeachSlot(level)) {
    gates_.apply(GatingOp::disableTouchForBoosterTeach);
    // Must follow the gate operation, which switches the whole Boosters group off; this then opens
    // the single taught slot. On level 11, for example, slot 1 alone is enabled.
    if (view_.boosterSlotHasButton(slot)) view_.setBoosterSlotTouch(slot, true);
  }
  view_.showTextTeachDlg(*text);
  gates_.apply(GatingOp::disableKeyboard);
}

void LevelTeaching::processTeach() {
  view_.hideTextTeachDlg();
  view_.hideArrow();
  view_.removeBlackMask();
  view_.hideTeachHand();
  // Switches all six groups on, Board included, which the operation after it would leave
  // untouched.
  gates_.apply(GatingOp::enableTouchForTextTeach);
  gates_.apply(GatingOp::enableShowGameGoalTouches);
  flags_.teaching = false;
}

void LevelTeaching::onSkillCharged(int button) {
  // The teaching shows once for each LevelTeaching object. A button outside 1 to 4 returns before
  // the mark is set and so doesn't use it up.
  if (skillTeachShown_ || !isFirstChargeTeachLevel(context_.level)) return;
  if (button < 1 || button > 4) return;
  skillTeachShown_ = true;
  gates_.apply(GatingOp::disableTouchForSkillTeach);
  const engine::Vec2 pos = view_.skillButtonPos(button);
  // Buttons 1 and 4 get the arrow on their right, the others on their left, turned towards the
  // button. Button 2 at (300, 200) puts it at (180, 180), pointing right.
  if (button == 1 || button == 4) {
    doTextTeach(true, pos + engine::Vec2{120, -20}, "left");
  } else {
    doTextTeach(true, pos + engine::Vec2{-120, -20}, "right");
  }
}

}  // namespace teach
