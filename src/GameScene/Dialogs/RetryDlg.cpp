/*
 * Offers another attempt at a level, with start boosters to take along. show fills the trays and
 * slides the dialog in, and the ranking strip drops once the first step has ended. A tap moves one
 * booster between the stock in memory and the tray's chosen mark, so every way out has to settle
 * the choice: retry with a life left stores the lowered counts, the others give the booster back.
 * Clearing shown_ on the way out stops late taps and the callbacks of an unfinished slide-in.
 */
#include "GameScene/Dialogs/RetryDlg.h"

#include <algorithm>

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostServices.h"
#include "Common/services/SocialServices.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Conf/DesignSize.h"
#include "Conf/LevelData.h"
#include "GameScene/Dialogs/LevelPlay.h"
#include "GameScene/Dialogs/LevelTitle.h"
#include "GameScene/Dialogs/SlideDialogMotion.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "Widgets/ShopRules.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kTrayIconScale = 0.6f;

// A tray or child that the layout lacks is passed over, so callers need no checks of their own.
void shownChild(const std::shared_ptr<engine::Node>& tray, const char* name, bool shown) {
  if (!tray) return;
  if (auto n = UILoader::seekNodeByName(tray, name)) n->setVisible(shown);
}

}  // namespace

std::shared_ptr<RetryDlg> RetryDlg::create(DlgHost& host, DialogServices services,
                                           LevelPlay& play) {
  auto dlg = std::make_shared<RetryDlg>(host, services, play);
  dlg->init();
  return dlg;
}

void RetryDlg::init() {
  loadLayout("GameScene/RetryDlg");
  setShown("Difficult", false);
  setText("RetryTip", langText("YouWillGet"));
  setText("LabelRetry", langText("Retry"));
  for (int i = 1; i <= kTrays; ++i) {
    Tray& t = tray_(i);
    t.node = find("Tray" + std::to_string(i));
    shownChild(t.node, "Bg", true);
    shownChild(t.node, "Num", true);
    shownChild(t.node, "Add", false);
    shownChild(t.node, "Selected", false);
    shownChild(t.node, "Lock", false);
    if (t.node) {
      // The high z-order keeps the lock above its siblings in the tray, whatever order they were
      // added in.
      if (auto lock = UILoader::seekNodeByName(t.node, "Lock")) lock->setLocalZOrder(100);
    }
  }
  onButton("BtnRetry", [this] { retry(); });
  onButton("BtnClose", [this] { close(); });
  setVisible(false);
  parkSlideDialog(*this);
}

void RetryDlg::show(int level) {
  level_ = level;
  stopAllActions();
  shown_ = true;
  setVisible(true);
  parkSlideDialog(*this);

  const auto boosters = DataManager::analyzeLevData(getLevelStartBooster(level));
  const int trays = std::min(services_.config.StartBoosterNum, kTrays);
  // The level data may name fewer boosters than there are trays. With one name, tray 1 gets it and
  // tray 2 an empty string, so the list is not read past its end.
  for (int i = 1; i <= trays; ++i) {
    setupTray(i, i <= static_cast<int>(boosters.size()) ? boosters[static_cast<size_t>(i - 1)]
                                                        : std::string());
  }

  const LevelTitle title = levelTitle(services_.config, level);
  setShown("Difficult", title.hard);
  setText("RetryLevel", title.text);
  if (auto t = find("RetryLevel")) t->setScale(title.scale);

  // The strip is shared by the whole run, so it is hung under this dialog anew on each show.
  strip_ = hangRankStrip(find("RankDlg"));
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // Both callbacks test the weak pointer before touching this, and shown_ because the dialog may
  // be on its way out by then. The ranking is requested only after the strip has landed, and Retry
  // starts its standby motion when the slide ends.
  runAction(slideDialogIn(
      [this, weak] {
        if (!weak.lock() || !shown_ || !strip_) return;
        runRankStripDrop(strip_.get(), [this, weak] {
          if (!weak.lock() || !shown_) return;
          if (auto* ranking = dynamic_cast<FBRankDlgApi*>(strip_.get())) {
            ranking->requestRanking(level_);
          }
        });
      },
      [this, weak] {
        if (!weak.lock() || !shown_) return;
        if (auto b = button("BtnRetry")) b->runAction(Action::getButtonStandbyAction());
      }));
}

void RetryDlg::setupTray(int i, const std::string& booster) {
  Tray& t = tray_(i);
  t.booster = booster;
  t.chosen = false;
  auto holder = t.node ? UILoader::seekNodeByName(t.node, "ImgNode") : nullptr;
  // show can run again for another level, so the icon of the last one goes before a new one is
  // hung.
  if (holder) holder->removeAllChildren();
  t.icon.reset();
  const BoosterRecord* r = services_.config.findBooster(booster);
  User& user = services_.user;
  bool* unlockedFlag = boosterUnlockedFlag(user, booster);
  // A tray opens only for a booster with a config record, and then by the player's unlock flag or
  // by SHOW_ALL_BOOSTER, which overrides the flag.
  t.unlocked = r && ((unlockedFlag && *unlockedFlag) || services_.config.SHOW_ALL_BOOSTER);
  if (r) {
    t.icon = engine::Button::create(r->Icon, r->Icon, r->Icon_Gray, true);
    t.icon->setScale(kTrayIconScale);
    if (holder) holder->addChild(t.icon);
  } else {
    Log::e("level %d names no start booster for tray %d", level_, i);
  }
  if (!t.unlocked) {
    if (t.icon) t.icon->setEnabled(false);
    shownChild(t.node, "Bg", false);
    shownChild(t.node, "Num", false);
    shownChild(t.node, "Add", false);
    shownChild(t.node, "Selected", false);
    shownChild(t.node, "Lock", true);
    return;
  }
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // An unlocked tray has a record, so its icon was created above and can be dereferenced here.
  // Locked trays have already returned and get no click handler.
  Action::onClick(*t.icon, [this, weak, i] {
    if (weak.lock()) tapTray(i);
  });
  // The selection lives in User and outlasts the dialog, so it is cleared here to match t.chosen;
  // otherwise an earlier choice could count without a mark on the tray.
  if (bool* selected = startBoosterSelected(user, booster)) *selected = false;
  shownChild(t.node, "Lock", false);
  showStock(i);
}

// Draws a tray that is not chosen: a positive stock shows its number, while zero or a booster
// without a stock shows the Add mark. It hides Selected too, so callers clear t.chosen first.
void RetryDlg::showStock(int i) {
  Tray& t = tray_(i);
  const int* stock = boosterStock(services_.user, t.booster);
  const int count = stock ? *stock : 0;
  shownChild(t.node, "Bg", count > 0);
  shownChild(t.node, "Num", count > 0);
  shownChild(t.node, "Add", count <= 0);
  shownChild(t.node, "Selected", false);
  if (t.node) {
    if (auto num =
            std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(t.node, "Num"))) {
      num->setString(std::to_string(count));
    }
  }
}

void RetryDlg::setStartBooster(int i, int count) {
  // The count replaces the stock and is not added to it: 3 leaves 3, whatever was there. Zero and
  // negative counts change nothing.
  if (i < 1 || i > kTrays || count <= 0) return;
  Tray& t = tray_(i);
  if (int* stock = boosterStock(services_.user, t.booster)) *stock = count;
  t.chosen = false;
  showStock(i);
}

// Toggles the booster of one tray. With 3 in stock, the first tap leaves 2 in memory and marks the
// tray, and a second tap saves 3 again. With none left, the dialog hides and the shop for that
// booster opens.
void RetryDlg::tapTray(int i) {
  if (!shown_ || i < 1 || i > kTrays) return;
  Tray& t = tray_(i);
  if (!t.unlocked) return;
  User& user = services_.user;
  int* stock = boosterStock(user, t.booster);
  bool* selected = startBoosterSelected(user, t.booster);
  if (!stock || !selected) return;
  if (t.chosen) {
    t.chosen = false;
    *selected = false;
    // The stock is one short while the tray is chosen, so the full count is one more.
    user.saveInt(t.booster, *stock + 1);
    showStock(i);
    return;
  }
  if (*stock >= 1) {
    --*stock;  // in memory: the stored count drops only when Retry starts the level
    t.chosen = true;
    *selected = true;
    shownChild(t.node, "Bg", false);
    shownChild(t.node, "Num", false);
    shownChild(t.node, "Add", false);
    shownChild(t.node, "Selected", true);
    return;
  }
  host_.addRestore("EnterDlg");
  user.purchasingBooster = t.booster;
  // The name and the host are copied out for the callback, which then needs neither the tray nor
  // this. Passing a callback also means hide does not call processDlgOut, so the shop follows
  // directly.
  const std::string name = t.booster;
  DlgHost& host = host_;
  hide([&host, name] { host.showBuyMultiBoosterDlg(name); });
}

void RetryDlg::giveBackChosen() {
  User& user = services_.user;
  for (int i = 1; i <= std::min(services_.config.StartBoosterTrayNum, kTrays); ++i) {
    Tray& t = tray_(i);
    if (!t.chosen) continue;
    // Clearing the mark first makes a second call harmless: each chosen booster is given back
    // once.
    t.chosen = false;
    if (int* stock = boosterStock(user, t.booster)) user.saveInt(t.booster, *stock + 1);
    showStock(i);
  }
}

void RetryDlg::hide(Callback then) {
  // The old state is kept because slideDialogAway needs it after shown_ is cleared. If the dialog
  // was not showing, nothing moves and the final callback runs at once.
  const bool wasShown = shown_;
  shown_ = false;
  stopAllActions();
  giveBackChosen();
  auto done = [this, then = std::move(then)] {
    setVisible(false);
    if (then) {
      then();
    } else {
      host_.processDlgOut();
    }
  };
  slideDialogAway(*this, strip_.get(), wasShown, -kDesignWidth, std::move(done));
}

void RetryDlg::retry() {
  if (!shown_) return;
  User& user = services_.user;
  if (user.Life > 0) {
    shown_ = false;
    // Only a level that really starts again keeps the life its start took.
    user.IsRetry = true;
    // The stored counts catch up with memory here. If one of 3 boosters was chosen, 2 is written;
    // if none was, the count is written as it stands.
    user.saveInt("Add5Ball", user.Add5Ball);
    user.saveInt("GoldBall", user.GoldBall);
    services_.host.ad.displayAdmobInterstitialAd(false);
    play_.restartLevel();
    return;
  }
  shown_ = false;
  // Without a life no attempt starts, so a selected booster goes back. The tap lowered only the
  // count in memory, and raising that from 2 to 3 is enough.
  for (const char* name : {"GoldBall", "Add5Ball"}) {
    bool* selected = startBoosterSelected(user, name);
    int* stock = boosterStock(user, name);
    if (selected && *selected && stock) ++*stock;
  }
  // Set before the scene change, so that the name is in place when the map comes up.
  gOpenDlg = "BuyLifeDlg";
  play_.toWorldScene();
}

void RetryDlg::close() {
  if (!shown_) return;
  shown_ = false;
  User& user = services_.user;
  user.ShowCrossPromotionDialog = true;
  // Done before leaving for the map, so a booster chosen here is not lost with the dialog. There
  // is no slide-out, as the whole scene goes.
  giveBackChosen();
  services_.host.ad.displayAdmobInterstitialAd(false);
  play_.toWorldScene();
}
