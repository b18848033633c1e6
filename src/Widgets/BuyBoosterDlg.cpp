/*
 * Sells one charge of a skill, or gives it away in the level 7 offer. show() fills the texts and
 * settles whether this showing is free; buy() then fills the skill and leads to the success popup,
 * or leads to the diamond shop when the gold is short. Closing without buying slides the dialog
 * out before the host is told.
 */
#include "Widgets/BuyBoosterDlg.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/User.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Lang/Language.h"

namespace {

constexpr int kFreeFireLevel = 7;

}  // namespace

std::shared_ptr<BuyBoosterDlg> BuyBoosterDlg::create(DlgHost& host, DialogServices services,
                                                     FillSkill fillSkill) {
  auto dlg = std::make_shared<BuyBoosterDlg>(host, services, std::move(fillSkill));
  dlg->init();
  return dlg;
}

void BuyBoosterDlg::init() {
  loadLayout("Common/BuyBoosterDlg");
  onButton("BtnBuy", [this] { buy(); });
  onButton("BtnClose", [this] { hide(); });
  park();
}

void BuyBoosterDlg::show(const std::string& name, int level) {
  // Comes first, since the icon and the record below are looked up by the name it stores.
  openFor(name);
  putIcon("BoosterImgNode");
  if (const BoosterRecord* r = record()) {
    setText("BoosterName", r->Desc);
    setText("DiamondNum", std::to_string(r->Price));
    setText("Title", r->Name);
  }
  User& user = services_.user;
  // The flag is used up by the showing, bought or not.
  free_ = level == kFreeFireLevel && name == "Fire" && user.TeachBuyFireSKill;
  if (free_) user.TeachBuyFireSKill = false;
  setText("BuyBtnLabel", langText(free_ ? "Free" : "Buy"));
  setShown("Delete", free_);
  runAction(Action::getUpDlgInAction());
}

void BuyBoosterDlg::hide() {
  if (!shown_) return;
  // Cleared before the motion starts, so a second Close or a tap on Buy during the slide does
  // nothing.
  shown_ = false;
  stopAllActions();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  runAction(Action::getUpDlgOutAction([this, weak] {
    if (!weak.lock()) return;
    park();
    host_.processDlgOut();
  }));
}

void BuyBoosterDlg::buy() {
  if (!shown_) return;
  const BoosterRecord* r = record();
  const int price = r ? r->Price : 0;
  User& user = services_.user;
  // With Price 30, Gold 30 is enough and leaves 0, while 29 goes to the diamond shop. A missing
  // record can pass only when the offer is free, so price 0 never sells an unknown booster.
  if (free_ || (r && user.Gold >= price)) {
    // A free charge takes no gold and is not reported as a purchase.
    if (!free_) {
      user.saveInt("Gold", user.Gold - price);
      services_.host.analytics.recBuy(name_, 1, price);
    }
    if (fillSkill_) fillSkill_(name_);
    // No name on the stack: the success popup's OK ends the chain.
    DlgHost& host = host_;
    purchaseHideAndThen(false, [&host] { host.showPurchaseSuccessDlg(); });
    return;
  }
  // Put on the restore stack before the diamond shop opens: that shop looks at the stack when it
  // closes, to decide whether to bring a dialog back. The open dialog count is kept for the same
  // reason.
  host_.addRestore("BuyBoosterDlg");
  DlgHost& host = host_;
  purchaseHideAndThen(true, [&host] { host.showBuyDiamondDlg(); });
}
