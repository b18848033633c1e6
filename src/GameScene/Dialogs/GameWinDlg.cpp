/*
 * Plays the win sequence as a chain: the dialog slides in, the ranking strip drops, and its
 * landing starts the stars, the score count and the ranking request. shown_ is the state
 * everything hangs on: it is set in show and cleared in nextLevel and hide, and late callbacks and
 * repeated taps check it and do nothing. Stars and score run on named timers, so stopTimers can
 * cancel them together.
 */
#include "GameScene/Dialogs/GameWinDlg.h"

#include <string>

#include "Common/dialogs/DlgHost.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/SocialServices.h"
#include "Common/ui/Action.h"
#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "Conf/MotionTimes.h"
#include "GameScene/Dialogs/LevelPlay.h"
#include "GameScene/Dialogs/LevelTitle.h"
#include "GameScene/Dialogs/SlideDialogMotion.h"
#include "GameScene/Dialogs/WinScoreCount.h"
#include "Lang/Language.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kScoreTick = 0.08f;
constexpr float kStarStartScale = 0.2f;
const char* const kScoreTimer = "winScore";
const char* const kStar2Timer = "winStar2";
const char* const kStar3Timer = "winStar3";

std::string starName(int i) {
  return "Star" + std::to_string(i);
}

}  // namespace

std::shared_ptr<GameWinDlg> GameWinDlg::create(DlgHost& host, DialogServices services,
                                               LevelPlay& play) {
  auto dlg = std::make_shared<GameWinDlg>(host, services, play);
  dlg->init();
  return dlg;
}

void GameWinDlg::init() {
  loadLayout("GameScene/GameWinDlg");
  setShown("Difficult", false);
  setText("LabelScore", langText("Score"));
  for (int i = 1; i <= 3; ++i) {
    if (auto star = find(starName(i))) {
      star->setVisible(false);
      star->setScale(kStarStartScale);
    }
  }
  onButton("BtnGameWinNext", [this] { nextLevel(); });
  onButton("BtnCloseWinDlg", [this] { nextLevel(); });
  setVisible(false);
  parkSlideDialog(*this);
}

void GameWinDlg::show(int level) {
  // Motion and timers of an earlier showing are dropped first, so they cannot act on the labels
  // and stars reset below.
  stopAllActions();
  stopTimers();
  shown_ = true;
  setVisible(true);
  parkSlideDialog(*this);

  // The one ranking strip of the run hangs under this dialog while it shows.
  strip_ = hangRankStrip(find("RankDlg"));

  const LevelTitle title = levelTitle(services_.config, level);
  setShown("Difficult", title.hard);
  setText("GameWinDlgLevel", title.text);
  if (auto t = find("GameWinDlgLevel")) t->setScale(title.scale);
  shownScore_ = 0;
  setText("GameWinScore", "0");
  for (int i = 1; i <= 3; ++i) {
    if (auto star = find(starName(i))) {
      star->setVisible(false);
      star->setScale(kStarStartScale);
    }
  }
  // Next takes touches once the stars begin.
  if (auto next = button("BtnGameWinNext")) next->setEnabled(false);

  // The slide and strip callbacks may come after the dialog is gone, so each tests the weak
  // pointer before it touches a member, and then shown_ in case the dialog was left meanwhile.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  runAction(slideDialogIn(
      [this, weak] {
        if (!weak.lock() || !shown_) return;
        runRankStripDrop(strip_.get(), [this, weak] {
          if (weak.lock() && shown_) onStripLanded();
        });
      },
      [this, weak] {
        if (!weak.lock() || !shown_) return;
        if (auto next = button("BtnGameWinNext")) next->runAction(Action::getButtonStandbyAction());
      }));
}

void GameWinDlg::onStripLanded() {
  showLevelWinStarEffect();
  scoreStep_ = winScoreStep(play_.score());
  // With a zero step no timer starts and the label keeps the 0 written by show.
  if (scoreStep_ > 0) {
    schedule([this](float) { tickScore(); }, kScoreTick, kScoreTimer);
  }
  // The strip may be null or a node without the ranking interface; the cast yields null for both
  // and the request is skipped.
  if (auto* ranking = dynamic_cast<FBRankDlgApi*>(strip_.get())) {
    ranking->requestRanking(play_.level());
  }
}

// Star 1 appears at once, star 2 after one kWinStarStepSeconds and star 3 after two, both delays
// counted from here. With two stars earned, the third timer is not set.
void GameWinDlg::showLevelWinStarEffect() {
  PlayEffect(Res::WinStarEffect);
  const int stars = play_.stars();
  // A level counts as won with its stars, but a score below the first mark shows none.
  if (stars >= 1) displayStar(1);
  if (stars >= 2) {
    scheduleOnce([this](float) { displayStar(2); }, kWinStarStepSeconds, kStar2Timer);
  }
  if (stars >= 3) {
    scheduleOnce([this](float) { displayStar(3); }, 2 * kWinStarStepSeconds, kStar3Timer);
  }
  if (auto next = button("BtnGameWinNext")) next->setEnabled(true);
}

void GameWinDlg::displayStar(int star) {
  // Star 1 has its sound from showLevelWinStarEffect, which plays it even when no star is earned.
  if (star > 1) PlayEffect(Res::WinStarEffect);
  if (auto bg = find(starName(star) + "Bg")) {
    if (auto burst = engine::ParticleSystem::createWithFile("Particle/shine_baogxing3.plist")) {
      burst->setTexture("Particle/shine_baoxing3.png");
      burst->setAutoRemoveOnFinish(true);
      if (star == 1) burst->setLife(1);
      const auto size = bg->getContentSize();
      burst->setPosition(size.width / 2, size.height / 2);
      bg->addChild(burst, 100);
    }
  }
  if (auto s = find(starName(star))) {
    s->setVisible(true);
    // The pop starts from the small scale, so it is set again right before the action.
    s->setScale(kStarStartScale);
    s->runAction(Action::getShowWinStarAction());
  }
}

void GameWinDlg::tickScore() {
  const long long score = play_.score();
  // Covers a score already reached before the first tick, such as a score of 0.
  if (shownScore_ >= score) {
    unschedule(kScoreTimer);
    return;
  }
  shownScore_ = winScoreTick(shownScore_, score, scoreStep_);
  setText("GameWinScore", std::to_string(shownScore_));
  if (auto l = find("GameWinScore")) {
    // One pulse lasts 0.08 seconds, the same as the timer's interval, so the previous one may
    // still be running; it is stopped so that two do not scale the label at once.
    l->stopAllActions();
    l->runAction(engine::Sequence::create(engine::ScaleTo::create(0.04f, 1.1f),
                                          engine::ScaleTo::create(0.04f, 1.0f)));
  }
  if (shownScore_ >= score) unschedule(kScoreTimer);
}

void GameWinDlg::stopTimers() {
  unschedule(kScoreTimer);
  unschedule(kStar2Timer);
  unschedule(kStar3Timer);
}

// Close is not disabled during the entrance, so this can run while the strip is still dropping.
// Clearing shown_ makes the pending landing callback a no-op, and a second tap returns at the
// guard.
void GameWinDlg::nextLevel() {
  if (!shown_) return;
  shown_ = false;
  stopTimers();
  stopAllActions();
  // The strip is a node of its own with its own actions, so it is stopped separately.
  if (strip_) strip_->stopAllActions();
  // Hidden at once; the mask and the count stay: every road from here leaves the level.
  setVisible(false);
  play_.unlockBooster();
}

void GameWinDlg::hide(Callback then) {
  // The old state is kept for the slide-away, since shown_ has to be cleared before any pending
  // entrance callback can run.
  const bool wasShown = shown_;
  shown_ = false;
  stopTimers();
  stopAllActions();
  // The dialog is made invisible before `then` runs, so `then` may open something else. Without
  // `then` the host is told that the dialog is out.
  auto done = [this, then = std::move(then)] {
    setVisible(false);
    if (then) {
      then();
    } else {
      host_.processDlgOut();
    }
  };
  slideDialogAway(*this, strip_.get(), wasShown, -gVisibleSize.width, std::move(done));
}
