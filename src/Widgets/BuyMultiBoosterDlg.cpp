/*
 * Sells one booster in four pack sizes against the player's Gold. Showing the dialog reads the
 * booster's config record and works out units and price for each pack, and buying uses those
 * stored figures, so a showing must come before a purchase. Both outcomes of a purchase put this
 * dialog's name on the restore stack, hide it and hand control to another dialog of the host.
 */
#include "Widgets/BuyMultiBoosterDlg.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/User.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "Widgets/ShopRules.h"

namespace {

constexpr float kPackIconScale = 0.5f;

}  // namespace

std::shared_ptr<BuyMultiBoosterDlg> BuyMultiBoosterDlg::create(DlgHost& host,
                                                               DialogServices services) {
  auto dlg = std::make_shared<BuyMultiBoosterDlg>(host, services);
  dlg->init();
  return dlg;
}

void BuyMultiBoosterDlg::init() {
  loadLayout("Common/BuyMultiBoosterDlg");
  for (int i = 1; i <= 4; ++i) {
    onButton("Buy" + std::to_string(i), [this, i] { buy(i); });
  }
  onButton("BtnClose", [this] { hide({}); });
  park();
}

void BuyMultiBoosterDlg::show(const std::string& name) {
  openFor(name);
  const BoosterRecord* r = record();
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    Pack& p = packs_[static_cast<size_t>(i - 1)];
    // Clearing first means that without a record the pack keeps zero units, which buy does not
    // sell, instead of the figures of an earlier booster.
    p = {};
    putIcon("ImgNode" + n, kPackIconScale);
    if (!r) continue;
    const size_t k = static_cast<size_t>(i - 1);
    p.units = r->BuyCount[k];
    p.price = packPrice(r->Price, r->BuyCount[k], r->BuyDiscount[k]);
    setText("ItemNum" + n, std::to_string(p.units));
    setText("Price" + n, std::to_string(p.price));
    // Pack 1 has no saving label, though its own discount still goes into its price.
    if (i >= 2) setText("Discount" + n, savingLabel(r->BuyDiscount[k]));
  }
  if (r) {
    setText("BuyBoosterTip", r->Desc);
    setText("BoosterTitle", r->Name);
  }
  runAction(Action::getUpDlgInAction());
}

void BuyMultiBoosterDlg::hide(Callback then) {
  if (!shown_) return;
  shown_ = false;
  stopAllActions();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  runAction(Action::getUpDlgOutAction([this, weak, then = std::move(then)] {
    if (!weak.lock()) return;
    park();
    // The stack is read when the slide ends, so a name that buy pushed just before hiding counts.
    // With an empty stack `then` is dropped.
    if (host_.restoreCount() == 0) {
      host_.processDlgOut();
    } else if (then) {
      then();
    } else {
      host_.restoreDlg();
    }
  }));
}

void BuyMultiBoosterDlg::buy(int i) {
  if (!shown_ || i < 1 || i > 4) return;
  const Pack p = pack(i);
  const BoosterRecord* r = record();
  User& user = services_.user;
  DlgHost& host = host_;
  if (r && p.units > 0 && user.Gold >= p.price) {
    user.saveInt("Gold", user.Gold - p.price);
    host_.setGold(user.Gold);
    // The unit price goes to analytics, as the store reports have always had it.
    services_.host.analytics.recBuy(name_, p.units, r->Price);
    if (int* stock = boosterStock(user, name_)) {
      user.saveInt(name_, *stock + p.units);
    } else {
      Log::e("shop: %s has no stock to add to", name_.c_str());
    }
    if (name_ == "Add5Ball" || name_ == "GoldBall") {
      host_.setStartBoosterNum(name_);
    } else {
      host_.setBoosterNum(name_);
    }
    // This name is what PurchaseSuccessDlg takes off the stack again when its OK is tapped.
    host_.addRestore("BuyMultiBoosterDlg");
    purchaseHideAndThen(true, [&host] { host.showPurchaseSuccessDlg(); });
    return;
  }
  services_.host.analytics.recordNoGoldLevel();
  // With the name pushed first, hide runs the callback instead of ending the dialog chain.
  host_.addRestore("BuyMultiBoosterDlg");
  hide([&host] { host.showBuyDiamondDlg(); });
}
