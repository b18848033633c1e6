/*
 * Offers ways to get lives, choosing the visible parts from the player's lives and whether a video
 * is ready. A showing turns these into a view, applyView puts it on the nodes, and the button
 * handlers act on the player record, the ads or the host. The open_ flag ties each showing to one
 * dialog count and one mask, and makes a hide without a showing do nothing. Dialogs that replace
 * this one are opened from the callback of hide or purchaseHide.
 */
#include "WorldScene/Dialogs/BuyLifeDlg.h"

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostQueries.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "WorldScene/Dialogs/MapDialogHost.h"
#include "engine/ui/Button.h"

namespace {

// The three places of the ask-friends button, from the bottom of the panel up.
float askPlaceY(AskPlace place) {
  switch (place) {
    case AskPlace::Lowest:
      return -230;
    case AskPlace::Middle:
      return -125;
    case AskPlace::Top:
      return -20;
  }
  // Reached only by a value outside the three named places, which then gets the lowest one.
  return -230;
}

}  // namespace

std::shared_ptr<BuyLifeDlg> BuyLifeDlg::create(MapDialogHost& host, MapDialogServices services) {
  auto dlg = std::make_shared<BuyLifeDlg>(host, services);
  dlg->init();
  return dlg;
}

void BuyLifeDlg::init() {
  setName("BuyLifeDlg");
  loadLayout(kLayout);
  setText("Title", langText("GetMoreLives"));
  setText("TM_Label1", langText("TimeToNextLife"));
  setText("LabelRefillLives", langText("RefillLives"));
  setText("LabelWatchAd", langText("WatchAd"));
  setText("LabelAskFriends", langText("AskFriends"));
  // These parts start hidden and stay so until a view asks for them.
  setShown("BtnRefillLives", false);
  setShown("BtnRewardVideo", false);
  setShown("BuyLifeTip", false);
  onButton("BtnRefillLives", [this] { refill(); });
  onButton("BtnRewardVideo", [this] { watchVideo(); });
  onButton("BtnAskFriend", [this] { askFriends(); });
  onButton("CancelBuyLifeDlg", [this] { close(); });
  setPosition(gLeftDlgPos.x, gLeftDlgPos.y);
}

void BuyLifeDlg::show() {
  const User& user = services_.user;
  Ad& ad = services_.host.ad;
  setText("BuyLifeTip", langText("AskForLivesInfo"));
  setText("LifeNum", std::to_string(user.Life));
  // A video is offered only at no life, and the ad service is not even asked while a life is left.
  const bool videoReady = user.Life <= 0 && ad.isVideoAdAvailable() &&
                          ad.isRewardVideoCDTimeReached(Ad::Placement::LifeUseup);
  applyView(buyLifeViewOf(user.Life, user.LifeTotal, user.UnlimitedLife, videoReady));
  // A showing while already open refreshes the view and replays the slide, but must not add a
  // second count or mask, since one hide gives back only one.
  if (!open_) {
    open_ = true;
    host_.addDlgNest();
    host_.addBlackMask();
  }
  setPosition(gLeftDlgPos.x, gLeftDlgPos.y);
  stopAllActions();
  runAction(Action::getLeftDlgInAction());
}

void BuyLifeDlg::applyView(const BuyLifeView& view) {
  view_ = view;
  setShown("TmBg", view.timerLine);
  setShown("LifeNum", view.lifeCount);
  setShown("UnlimitedImg", view.unlimitedSign);
  setShown("BtnRefillLives", view.refill);
  setShown("BtnRewardVideo", view.video);
  setShown("BuyLifeTip", view.tip);
  // Replaces the tip text set by show with the one the view names.
  setText("BuyLifeTip", langText(view.tipKey));
  if (view.refill) {
    const ConfigTable& c = services_.config;
    // This is the same product that refill charges, so the two must change together. At a price of
    // 10 a life and 5 lives in total, the label reads 50.
    setText("RefillPrice", std::to_string(c.BUY_ONE_LIFE_PRICE * services_.user.LifeTotal));
  }
  if (auto ask = find("BtnAskFriend")) ask->setPositionY(askPlaceY(view.askPlace));
}

void BuyLifeDlg::setTimeText(const std::string& text) {
  setText("TM_Label", text);
}

void BuyLifeDlg::setTimerBoxShown(bool shown) {
  setShown("TmBg", shown);
}

void BuyLifeDlg::hide(std::function<void()> then) {
  if (!open_) return;
  open_ = false;
  stopAllActions();
  if (then) {
    // Refill pushes this dialog's name before hiding, so its count is kept for the return. Asking
    // friends pushes nothing, so with an empty stack the count is given back here.
    if (host_.restoreCount() == 0) host_.removeDlgNest();
    runAction(Action::getLeftDlgOutAction(std::move(then)));
  } else {
    runAction(Action::getLeftDlgOutAction([this] { host_.processDlgOut(); }));
  }
}

// Jumps off screen without a slide and gives back the dialog count, but leaves the mask up for the
// popup that follows. `then` is called without a test, so it must not be empty.
void BuyLifeDlg::purchaseHide(std::function<void()> then) {
  if (!open_) return;
  open_ = false;
  stopAllActions();
  setPosition(gLeftDlgPos.x, gLeftDlgPos.y);
  host_.removeDlgNest();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  scheduleOnce(
      [weak, then = std::move(then)](float) {
        if (weak.lock()) then();
      },
      0, "purchaseHide");
}

void BuyLifeDlg::playRewardVideoCallback() {
  setText("LifeNum", std::to_string(services_.user.Life));
  // The view is set by hand instead of through buyLifeViewOf, so fields not named here keep their
  // defaults. The dialog neither slides nor changes its open state.
  BuyLifeView v;
  v.kind = BuyLifeViewKind::SomeLives;
  v.timerLine = true;
  applyView(v);
}

void BuyLifeDlg::refill() {
  User& user = services_.user;
  const int price = user.LifeTotal * services_.config.BUY_ONE_LIFE_PRICE;
  // Gold equal to the price is enough. Both values are saved only after the lives are added, and
  // the host's displays are updated from the record after that.
  if (user.Gold >= price) {
    user.Gold -= price;
    services_.host.analytics.recLifeRefill(price);
    host_.addUserLife(user.LifeTotal);
    user.saveInt("Gold", user.Gold);
    user.saveInt("Life", user.Life);
    host_.setLife(user.Life);
    host_.setGold(user.Gold);
    setText("LifeNum", std::to_string(user.LifeTotal));
    // No name is pushed on this path, so with an empty stack OK on the success popup ends the
    // chain instead of bringing this dialog back.
    purchaseHide([this] { host_.showPurchaseSuccessDlg(); });
    return;
  }
  services_.host.analytics.recordNoGoldLevel();
  // Must come before hide, which reads the stack to decide about the count; the name also lets the
  // host bring this dialog back after the diamond shop.
  host_.addRestore("BuyLifeDlg");
  hide([this] { host_.showBuyDiamondDlg(); });
}

void BuyLifeDlg::watchVideo() {
  if (!services_.host.bridge.isAndroid()) return;
  services_.host.ad.displayRewardVideoAd(Ad::Placement::LifeUseup);
}

void BuyLifeDlg::askFriends() {
  HostBridge& bridge = services_.host.bridge;
  if (!bridge.isAndroid()) return;
  // An unknown network state counts as not connected. The message box and the login leave this
  // dialog open, and only a logged-in player moves on to the asking dialog.
  if (!isNetworkConnected(bridge).value_or(false)) {
    host_.showInfoDlg(langText("NetworkNotConnected"));
  } else if (host_.facebookLoggedIn()) {
    hide([this] { host_.showAskForLifeDlg(); });
  } else {
    host_.facebookLogin();
  }
}

void BuyLifeDlg::close() {
  User& user = services_.user;
  HostBridge& bridge = services_.host.bridge;
  if (bridge.isAndroid()) {
    // The ad is requested only when the player leaves with no life, and the dialog slides out
    // whether or not one appears.
    if (user.Life <= 0) services_.host.ad.displayAdmobInterstitialAd(false);
    hide();
  } else if (bridge.hasIOSClasses() && user.EnableCrossPromotion && user.ShowCrossPromotionDialog) {
    hide([this] {
      // Cleared when the slide has ended, so the promotion does not follow later closings unless
      // the flag is set again.
      services_.user.ShowCrossPromotionDialog = false;
      host_.showCrossPromotionDlg({});
    });
  } else {
    // Windows and any other desktop build close it plainly, as every phone does.
    hide();
  }
}
