/*
 * Builds the motions that slide-in dialogs share with the ranking strip hung under them. On the
 * way in the dialog is parked off screen, slides to its place, and its first-step callback can
 * start the strip's drop. On the way out the order is reversed: the strip rises first, then the
 * dialog leaves. The strip is one node for the whole run, so it changes parents from dialog to
 * dialog, and the code copes with there being none.
 */
#include "GameScene/Dialogs/SlideDialogMotion.h"

#include <array>

#include "Common/run/Globals.h"
#include "Conf/Config.h"
#include "Conf/MotionTimes.h"
#include "engine/core/Node.h"
#include "engine/core/actions/Actions.h"

namespace {

using engine::CallFunc;
using engine::EaseIn;
using engine::EaseOut;
using engine::MoveTo;
using engine::Sequence;

constexpr float kSlideRate = 1.02f;
constexpr float kOutRate = 1.06f;
// The slide-in lasts as long as the stock one (Conf/MotionTimes.h).
constexpr std::array<float, 3> kSlideInSteps{0.16f, 0.12f, 0.08f};
// The steps add up to 0.36 s. Changing one without the others or the shared constant stops the
// build.
static_assert(stepsLastFor(kSlideInSteps, kDlgSlideInSeconds));

}  // namespace

// Half the visible height plus 88: a height of 1280 gives 728. Parking and sliding in both use it,
// so the way in is level.
float slideDialogY() {
  return gVisibleSize.height / 2 + 88;
}

void parkSlideDialog(engine::Node& dialog) {
  // With the visible origin at 0 and a width of 720, x is -360.
  dialog.setPosition(gVisibleOrigin.x - gVisibleSize.width / 2, slideDialogY());
}

std::shared_ptr<engine::FiniteTimeAction> slideDialogIn(std::function<void()> afterFirstStep,
                                                        std::function<void()> atEnd) {
  const float y = slideDialogY();
  // The dialog runs 36 past its resting x of 360, swings back to 4 short of it and settles. Either
  // callback may be empty.
  return Sequence::create({EaseIn::create(MoveTo::create(kSlideInSteps[0], {396, y}), kSlideRate),
                           CallFunc::create([f = std::move(afterFirstStep)] {
                             if (f) f();
                           }),
                           EaseOut::create(MoveTo::create(kSlideInSteps[1], {356, y}), kSlideRate),
                           EaseIn::create(MoveTo::create(kSlideInSteps[2], {360, y}), kSlideRate),
                           CallFunc::create([f = std::move(atEnd)] {
                             if (f) f();
                           })});
}

std::shared_ptr<engine::FiniteTimeAction> dropRankStrip(std::function<void()> landed) {
  // The later stops are reckoned from this offset: 24 lower, then 4 back up, so a new offset
  // shifts the whole drop.
  const float first = static_cast<float>(Config.RANK_DLG_OFFSET);
  return Sequence::create({EaseIn::create(MoveTo::create(0.1f, {0, first}), kSlideRate),
                           EaseOut::create(MoveTo::create(0.06f, {0, first - 24}), kSlideRate),
                           EaseIn::create(MoveTo::create(0.04f, {0, first - 20}), kSlideRate),
                           CallFunc::create([f = std::move(landed)] {
                             if (f) f();
                           })});
}

std::shared_ptr<engine::FiniteTimeAction> raiseRankStrip() {
  return EaseOut::create(MoveTo::create(0.08f, {0, 0}), kSlideRate);
}

std::shared_ptr<engine::Node> hangRankStrip(const std::shared_ptr<engine::Node>& holder) {
  std::shared_ptr<engine::Node> strip = gFBRankDlg;
  if (!strip) return nullptr;
  // The strip may still hang under the dialog that used it last, so it is detached before it gets
  // a new parent. The local pointer keeps it alive in between.
  strip->removeFromParent();
  if (holder) holder->addChild(strip);
  strip->setPosition(0, 0);
  return strip;
}

void runRankStripDrop(engine::Node* strip, std::function<void()> landed) {
  if (!strip) {
    if (landed) landed();
    return;
  }
  strip->runAction(dropRankStrip(std::move(landed)));
}

void runRankStripRaise(engine::Node* strip, std::function<void()> slideOut) {
  if (!strip) {
    if (slideOut) slideOut();
    return;
  }
  // A drop still running would pull against the rise, and its landing callback could still fire.
  strip->stopAllActions();
  strip->runAction(Sequence::create(raiseRankStrip(), CallFunc::create([f = std::move(slideOut)] {
                                      if (f) f();
                                    })));
}

void slideDialogAway(engine::Node& dialog, engine::Node* strip, bool wasShown, float outX,
                     std::function<void()> done) {
  if (!wasShown) {
    if (done) done();
    return;
  }
  // The dialog may be gone by the time the strip is up. Then neither the slide nor done runs, so
  // done may rely on the dialog being alive.
  std::weak_ptr<engine::Node> weak = dialog.weak_from_this();
  runRankStripRaise(strip, [weak, outX, done = std::move(done)] {
    if (auto self = weak.lock()) {
      self->runAction(slideDialogOut(outX, self->getPosition().y, done));
    }
  });
}

std::shared_ptr<engine::FiniteTimeAction> slideDialogOut(float outX, float y,
                                                         std::function<void()> atEnd) {
  // The caller passes the dialog's present y, which keeps the move level.
  return Sequence::create({EaseOut::create(MoveTo::create(0.12f, {outX, y}), kOutRate),
                           CallFunc::create([f = std::move(atEnd)] {
                             if (f) f();
                           })});
}
