/*
 * Runs the prize wheel as a cycle of three states: WatchAd offers the video, its end calls
 * showSpinReady for Spin, and the spin itself moves on to ColdDown. The drawn sector waits in
 * prize_ from spin through spinEnded until receiveGift pays it out, counts the spin and closes the
 * dialog. A timer ticking once a second then shows the wait and leads back to WatchAd. Separate
 * flags track whether the dialog is open, the controls are locked and the timer runs, so closing
 * the wheel does not lose its state.
 */
#include "WorldScene/Dialogs/LotteryDialog.h"

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "WorldScene/Dialogs/LotteryRules.h"
#include "WorldScene/Dialogs/MapDialogHost.h"
#include "WorldScene/Timers/LotteryCount.h"
#include "WorldScene/Timers/TimeTexts.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kTimerKey = "lotteryCoolDown";

// Minutes of unlimited lives as the number alone, diamonds as "x" and the number.
std::string giftText(int sector, int num) {
  std::string text = lotteryGivesLives(sector) ? std::string() : std::string("x");
  text += std::to_string(num);
  return text;
}

}  // namespace

std::shared_ptr<LotteryDialog> LotteryDialog::create(MapDialogHost& host,
                                                     MapDialogServices services) {
  auto dlg = std::make_shared<LotteryDialog>(host, services);
  dlg->init();
  return dlg;
}

void LotteryDialog::init() {
  setName("LotteryDialog");
  loadLayout(kLayout);
  setText("Title", langText("Spinner"));
  setText("Hints", langText("SpinInfo"));
  const auto& gifts = services_.config.LotteryGift;
  // The labels are Gift1Num to Gift8Num while gifts counts from 0. A gift table with fewer than
  // eight entries leaves the remaining labels as the layout has them.
  for (size_t i = 1; i <= 8 && i <= gifts.size(); ++i) {
    setText("Gift" + std::to_string(i) + "Num", giftText(static_cast<int>(i), gifts[i - 1].Num));
  }
  bounds_ = lotteryBounds(gifts);
  setText("StartText", langText("WatchAd"));
  setText("SpinText", langText("Spin"));
  setText("LabelReceive", langText("OK"));
  if (auto wheel = find("RotatePanel")) wheel->setRotation(0);
  setShown("StartBtn", true);
  setShown("SpinBtn", false);
  setShown("ReceiveGiftPanel", false);
  // While the wheel turns, Start, Spin and Close do not answer.
  onButton("StartBtn", [this] {
    if (!controlsLocked_) startOrSpin();
  });
  onButton("SpinBtn", [this] {
    if (!controlsLocked_) startOrSpin();
  });
  // Not behind the lock: a spin keeps the controls locked until its gift is taken, and receiveGift
  // is what frees them.
  onButton("ReceiveGiftBtn", [this] { receiveGift(); });
  onButton("CloseBtn", [this] {
    if (!controlsLocked_) close();
  });
  state_ = LotteryState::WatchAd;
  if (!services_.host.ad.isRewardVideoCDTimeReached(Ad::Placement::Lottery)) {
    setShown("StartBtn", false);
    setShown("SpinBtn", true);
    if (auto b = button("SpinBtn")) b->setEnabled(false);
    // Called once by hand so that the caption shows the time left at once, not a second later with
    // the first tick.
    updateRewardVideoCDTime();
    state_ = LotteryState::ColdDown;
    startCoolDownTimer();
  }
  setPosition(gUpDlgPos.x, gUpDlgPos.y);
}

void LotteryDialog::show(std::function<void()> then) {
  then_ = std::move(then);
  setPosition(gUpDlgPos.x, gUpDlgPos.y);
  if (auto wheel = find("RotatePanel")) wheel->setRotation(0);
  setShown("Panel", true);
  // A second show while the dialog is open must not add another nest and mask, since hide takes
  // them back through a single processDlgOut.
  if (!open_) {
    open_ = true;
    host_.addDlgNest();
    host_.addBlackMask();
  }
  stopAllActions();
  runAction(Action::getUpDlgInAction());
  // Brings the timer and buttons back in line with the state. The wait alone needs the tick, and
  // stopCoolDownTimer may have ended it from outside while state_ stayed at ColdDown.
  if (state_ == LotteryState::WatchAd && timerRunning_) {
    stopCoolDownTimer();
    setShown("StartBtn", true);
    setShown("SpinBtn", false);
  } else if (state_ == LotteryState::Spin && timerRunning_) {
    stopCoolDownTimer();
    setShown("StartBtn", false);
    setShown("SpinBtn", true);
  } else if (state_ == LotteryState::ColdDown && !timerRunning_) {
    startCoolDownTimer();
  }
}

void LotteryDialog::hide() {
  if (!open_) return;
  // Cleared before the slide starts, so a second hide during it returns early and processDlgOut is
  // not called twice.
  open_ = false;
  stopAllActions();
  runAction(Action::getUpDlgOutAction([this] {
    host_.processDlgOut();
    // Moved out and emptied before the call, so that a callback which shows the wheel again can
    // set a new then_ without it being wiped afterwards.
    if (auto then = std::move(then_)) {
      then_ = {};
      then();
    }
  }));
}

void LotteryDialog::startOrSpin() {
  switch (state_) {
    case LotteryState::WatchAd: {
      Ad& ad = services_.host.ad;
      // With no video at hand the state stays WatchAd, so the player can simply press again later.
      if (!ad.isVideoAdAvailable()) {
        host_.showInfoDlg(langText("AdNotReady"));
        return;
      }
      std::weak_ptr<engine::Node> weak = weak_from_this();
      // The video may end after the wheel has closed, or after its map has gone.
      ad.displayRewardVideoAd(Ad::Placement::Lottery, [this, weak] {
        if (weak.lock()) showSpinReady();
      });
      return;
    }
    case LotteryState::Spin:
      spin();
      if (auto b = button("SpinBtn")) b->setEnabled(false);
      // The earned spin is spent as soon as the wheel starts: a further press finds ColdDown and
      // does nothing.
      state_ = LotteryState::ColdDown;
      return;
    case LotteryState::ColdDown:
      return;
  }
}

void LotteryDialog::showSpinReady() {
  setShown("StartBtn", false);
  setShown("SpinBtn", true);
  if (auto b = button("SpinBtn")) b->setEnabled(true);
  setText("SpinText", langText("Spin"));
  state_ = LotteryState::Spin;
}

void LotteryDialog::setControlsTouchable(bool on) {
  controlsLocked_ = !on;
}

void LotteryDialog::spin() {
  // Stays locked beyond the turn itself, until receiveGift, so the dialog cannot be closed by its
  // button with a prize still unpaid.
  setControlsTouchable(false);
  auto wheel = find("RotatePanel");
  const int r = static_cast<int>(services_.random.range(1, 100));
  // The result is fixed before the wheel moves; the animation just travels to it.
  prize_ = lotterySectorOf(bounds_, r);
  Log::d("wheel draw %d: sector %d", r, prize_);
  // A layout without the wheel still has to reach the prize panel, because taking the gift is what
  // unlocks the controls.
  if (!wheel) {
    spinEnded();
    return;
  }
  wheel->stopAllActions();
  // The target angle is counted from rest, so the last spin's angle is cleared first. Sector 3
  // ends at 1080 + 337.5 - 90 = 1327.5 degrees.
  wheel->setRotation(0);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  wheel->runAction(
      engine::Sequence::create(engine::EaseExponentialOut::create(engine::RotateTo::create(
                                   kSpinSeconds, static_cast<float>(lotterySpinAngle(prize_)))),
                               engine::CallFunc::create([this, weak] {
                                 if (weak.lock()) spinEnded();
                               })));
}

void LotteryDialog::spinEnded() {
  const auto& gifts = services_.config.LotteryGift;
  if (auto slot = find("GiftImageNode");
      slot && prize_ >= 1 && prize_ <= static_cast<int>(gifts.size())) {
    // The icon of an earlier prize would otherwise stay beneath the new one.
    slot->removeAllChildren();
    slot->addChild(engine::Sprite::createWithSpriteFrameName(gifts[prize_ - 1].Icon));
    setText("GiftNumLabel", giftText(prize_, gifts[prize_ - 1].Num));
  }
  if (auto light = find("Light")) {
    // The light turns forever, so the turn left from an earlier prize is stopped before another is
    // added.
    light->stopAllActions();
    light->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kLightTurnSeconds, 360)));
  }
  setShown("ReceiveGiftPanel", true);
}

void LotteryDialog::receiveGift() {
  User& user = services_.user;
  const auto& gifts = services_.config.LotteryGift;
  // Sector 1 reads gifts[0]. A prize_ of 0, or a sector beyond a short gift table, pays nothing
  // but still goes on to unlock and close.
  if (prize_ >= 1 && prize_ <= static_cast<int>(gifts.size())) {
    const int num = gifts[prize_ - 1].Num;
    if (lotteryGivesLives(prize_)) {
      // The gift is in minutes and the host wants hours. Dividing by 60.0 keeps the fraction: 30
      // minutes give 0.5, where whole-number division would give 0.
      host_.setUnlimitedLife(num / 60.0);
    } else {
      user.saveInt("Gold", user.Gold + num);
      host_.setGold(user.Gold);
    }
  }
  prize_ = 0;
  setShown("ReceiveGiftPanel", false);
  setControlsTouchable(true);
  // The date is taken at the claim, so a spin started before midnight and claimed after it counts
  // for the new day.
  const std::string today = lotteryDateText(services_.clock.localDate());
  const std::string record = lotteryRecordAfterSpin(user.NumberOfLotteryUsedToday, today);
  user.saveString("NumberOfLotteryUsedToday", record);
  host_.setLotteryChances(
      lotterySpinsLeft(record, today, user.NumberOfLotteryChancePerDay).spinsLeft);
  hide();
  state_ = LotteryState::ColdDown;
  if (!timerRunning_) startCoolDownTimer();
}

// Leaves state_ and the timer alone, so a spin earned but not yet used is still there at the next
// show.
void LotteryDialog::close() {
  hide();
  setControlsTouchable(true);
}

void LotteryDialog::startCoolDownTimer() {
  timerRunning_ = true;
  schedule([this](float) { updateRewardVideoCDTime(); }, 1.0f, kTimerKey);
}

void LotteryDialog::stopCoolDownTimer() {
  timerRunning_ = false;
  unschedule(kTimerKey);
}

void LotteryDialog::updateRewardVideoCDTime() {
  const int64_t left =
      lotteryCoolDownLeft(services_.clock.epochSeconds(), services_.user.LotteryRewardVideoPlayTM,
                          services_.config.LOTTERY_REWARD_VIDEO_AD_CDTM);
  // The wait is over: back to offering a video. The spin button is hidden but enabled and
  // relabelled too, which undoes the disabling and the countdown text.
  if (left <= 0) {
    setShown("StartBtn", true);
    setShown("SpinBtn", false);
    if (auto b = button("SpinBtn")) b->setEnabled(true);
    setText("SpinText", langText("Spin"));
    state_ = LotteryState::WatchAd;
    // The first call from init comes before the timer has been started, hence the check.
    if (timerRunning_) stopCoolDownTimer();
    return;
  }
  setText("SpinText", minutesSeconds(left));
}
