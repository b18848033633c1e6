/*
 * Runs the offer of extra shots as a small state machine around count_, which both drives the
 * clock label and decides the price. show starts a one-second timer that tick counts down; buy,
 * close and hide all stop it, and reshow leaves it stopped. Mask and dialog count are added in
 * show and not taken off here, so whatever follows inherits them.
 */
#include "GameScene/Dialogs/GameFailDlg.h"

#include <string>

#include "Common/dialogs/DlgHost.h"
#include "Common/services/HostServices.h"
#include "Conf/Config.h"
#include "GameScene/Dialogs/LevelPlay.h"
#include "Lang/Language.h"
#include "engine/nodes/Sprite.h"

namespace {

const char* const kCountdownTimer = "failCountdown";

}  // namespace

std::shared_ptr<GameFailDlg> GameFailDlg::create(DlgHost& host, DialogServices services,
                                                 LevelPlay& play) {
  auto dlg = std::make_shared<GameFailDlg>(host, services, play);
  dlg->init();
  return dlg;
}

void GameFailDlg::init() {
  loadLayout("GameScene/GameFailDlg");
  setPosition(360, 640);
  setText("Price", std::to_string(services_.config.PURCHASE_CONTINUE_DISCOUNT_PRICE));
  std::string title = "10 ";
  title += langText("ExtraBubble");
  setText("Title", title);
  setText("LabelBuy", langText("Buy"));
  onButton("BtnBuy", [this] { buy(); });
  onButton("BtnClose", [this] { close(); });
  setVisible(false);
}

// Any count above zero means the discount, so a countdown frozen at 3 by Buy still gives the lower
// price after reshow.
int GameFailDlg::price() const {
  return count_ > 0 ? services_.config.PURCHASE_CONTINUE_DISCOUNT_PRICE
                    : services_.config.PURCHASE_CONTINUE_PRICE;
}

void GameFailDlg::show() {
  // A timer left from an earlier opening must go first, and count_ must be reset before price()
  // reads it.
  stopCountdown();
  count_ = kCountdownStart;
  setText("Price", std::to_string(price()));
  const bool pet = play_.gameMode() == "pet";
  setText("FailTip", langText(pet ? "FailTip1" : "FailTip2"));
  if (auto holder = find("GoalImgNode")) {
    holder->removeAllChildren();
    if (auto goal = engine::Sprite::createWithSpriteFrameName(pet ? "xiaomiao.png"
                                                                  : "mubiao_xingxing.png")) {
      holder->addChild(goal);
    }
  }
  std::string goal = std::to_string(play_.goalNum());
  goal += "/";
  goal += std::to_string(play_.goalNumTotal());
  setText("GoalNum", goal);
  setText("DiscountTM", std::to_string(count_));
  setShown("Clock", true);
  host_.addBlackMask();
  host_.addDlgNest();
  schedule([this](float) { tick(); }, 1.0f, kCountdownTimer);
  setVisible(true);
}

void GameFailDlg::reshow() {
  // The countdown stays frozen where Buy stopped it.
  setVisible(true);
}

void GameFailDlg::tick() {
  // Starting at 8, seven ticks bring the label down to 1 and the eighth ends the discount, so 0 is
  // not displayed.
  if (count_ > 1) {
    --count_;
    setText("DiscountTM", std::to_string(count_));
    return;
  }
  count_ = 0;
  setText("Price", std::to_string(services_.config.PURCHASE_CONTINUE_PRICE));
  setShown("Clock", false);
  play_.setPurchaseTimeout(true);
  stopCountdown();
}

void GameFailDlg::stopCountdown() {
  unschedule(kCountdownTimer);
}

void GameFailDlg::setDiamonds(int diamonds) {
  setText("UserDiamondNum", std::to_string(diamonds));
}

void GameFailDlg::hide(Callback then) {
  setVisible(false);
  stopCountdown();
  if (then) nextFrame(std::move(then));
}

void GameFailDlg::buy() {
  // Hiding doubles as the guard against a second tap, which would otherwise ask for the purchase
  // twice.
  if (!isVisible()) return;
  // The discount does not run out while the player is away from the offer.
  setVisible(false);
  stopCountdown();
  play_.purchaseContinue();
}

void GameFailDlg::close() {
  if (!isVisible()) return;
  setVisible(false);
  services_.host.analytics.recFailLevel(play_.level());
  stopCountdown();
  host_.showRetryDlg();
}
