/*
 * Builds the world map's bars, wires their buttons and opens the map's dialogs. Most requests pass
 * through openDialog, which gets the dialog from ensureDialog, made by a factory on first use and
 * then kept in dialogs_, and shows it with a MapDialogArgs. Taps on levels and locks first check
 * gUser, gLevelList and Config, then choose a dialog. The chosen level and lock are remembered so
 * that reshowDialog can open the same dialog again. addUI has to run on a host already held by a
 * shared_ptr, since the click handlers take weak pointers to it.
 */
#include "WorldScene/Hud/WorldSceneUI.h"

#include <ctime>

#include "Common/progress/GameSaver.h"
#include "Common/progress/User.h"
#include "Common/run/GameTrace.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostQueries.h"
#include "Common/services/HostServices.h"
#include "Common/services/SocialServices.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "LoadingScene/StartupHooks.h"
#include "Social/FacebookConnectDlg.h"
#include "Widgets/SettingWidget.h"
#include "WorldScene/Dialogs/EpisodeUnlock.h"
#include "WorldScene/Dialogs/WorldSceneDialogHost.h"
#include "WorldScene/PlayLevel.h"
#include "WorldScene/Side/SideDlg.h"
#include "WorldScene/Timers/LifeTimers.h"
#include "WorldScene/Timers/LotteryCount.h"
#include "WorldScene/WorldScene.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

namespace {

// The wheel, cross promotion and invite dialogs share one height; the two pickers lie above them,
// and all stay below the message box at kInfoDlgZ.
constexpr int kWheelZ = 1000;
constexpr int kAskForLifeZ = 1001;
constexpr int kAskForUnlockZ = 1004;

int64_t now() {
  return engine::director().clock().epochSeconds();
}

// Zero stands for a value the dialog does not need: args(0, lock) carries only a lock, args(0, 0,
// type) only a sale type.
MapDialogArgs args(int level, int lock = 0, int saleType = 0) {
  MapDialogArgs a;
  a.level = level;
  a.lock = lock;
  a.saleType = saleType;
  return a;
}

// The booster shop uses this too, with an empty character and the booster's name as the text.
MapDialogArgs textArgs(const std::string& character, const std::string& text) {
  MapDialogArgs a;
  a.character = character;
  a.text = text;
  return a;
}

// The callback travels inside the arguments, so it reaches the dialog only if openDialog succeeds;
// callers that must go on regardless handle the false result themselves.
MapDialogArgs closedArgs(std::function<void()> onClosed) {
  MapDialogArgs a;
  a.onClosed = std::move(onClosed);
  return a;
}

// Gives the local date with zero padding, so day 7 becomes 07 and the text is ten characters long.
// The remainders bound each field, which keeps the text within the 16-byte buffer whatever the
// clock returns.
std::string todayText() {
  const engine::CalendarDate d = engine::director().clock().localDate();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
  return text;
}

}  // namespace

WorldSceneUI::WorldSceneUI(WorldScene& scene)
    : ScreenDlgHost(HostKind::Map, scene, {.maskZ = kMaskZ, .infoDlgZ = kInfoDlgZ}),
      scene_(scene) {}

WorldSceneUI::~WorldSceneUI() = default;

// The shared_ptr has to exist before addUI runs: shared_from_this in the bar builders throws on a
// host that no shared_ptr owns.
std::shared_ptr<WorldSceneUI> WorldSceneUI::create(WorldScene& scene) {
  auto host = std::make_shared<WorldSceneUI>(scene);
  host->setName("WorldSceneUI");
  return host;
}

// ---- Building ----

void WorldSceneUI::addUI() {
  // The callbacks below capture the scene itself through this reference, not the host, so they
  // stay valid for as long as the scene lives.
  WorldScene& scene = scene_;
  facebookConnectDlg_ =
      FacebookConnectDlg::create(*this, {[&scene] { scene.processFacebookConnection(); },
                                         [&scene] { scene.processFacebookDisconnection(); }});
  // Ten above the dialogs opened at Config.DLG_Z, so the connect dialog covers them.
  addChild(facebookConnectDlg_, Config.DLG_Z + 10);
  buildTopBar();
  buildBottomBar();
  // Without a user there is no settings widget and no side panel; the methods that use them test
  // for null.
  if (gUser) {
    settingWidget_ = SettingWidget::create(*this, *gUser);
    settingWidget_->setPosition(gVisibleOrigin.x, gVisibleOrigin.y);
    addChild(settingWidget_, kSettingZ);
  }
  if (gUser && hasHostServices()) {
    // The adapter comes first because SideDlg::create takes it by reference.
    sideDlgHost_ = std::make_unique<WorldSceneDialogHost>(*this);
    sideDlg_ = SideDlg::create(*sideDlgHost_, SideDlgServices::fromRun());
    addChild(sideDlg_, 0);
  }
  // Runs after buildBottomBar, which finds the wheel button and hides it; any earlier, this call
  // would return without doing anything.
  updateLotteryButton();
}

bool WorldSceneUI::sideDlgActive() const {
  return sideDlg_ && sideDlg_->sideDlgActive();
}

void WorldSceneUI::hideMessageDlg() {
  if (sideDlg_) sideDlg_->hide();
}

// Controls are found by their names in the layout. A missing node or one of another type gives
// null from the cast, and each later use tests for that, so a changed layout loses single controls
// instead of crashing on them.
void WorldSceneUI::buildTopBar() {
  topBar_ = loadGameLayout(kTopLayout).root;
  addChild(topBar_, 0);
  AdjustNoBorderTopPosition(*topBar_);
  auto find = [this](const char* name) { return UILoader::seekNodeByName(topBar_, name); };
  diamondNumLabel_ = std::dynamic_pointer_cast<engine::Label>(find("TopDiamondNum"));
  buyDiamondBtn_ = std::dynamic_pointer_cast<engine::Button>(find("TopBuyDiamond"));
  lifeNumLabel_ = std::dynamic_pointer_cast<engine::Label>(find("LifeNum"));
  unlimitedImg_ = find("UnlimitedImg");
  lifeRecoverTmLabel_ = std::dynamic_pointer_cast<engine::Label>(find("TopLifeRecoverTm"));
  buyLifeBtn_ = std::dynamic_pointer_cast<engine::Button>(find("TopBuyLife"));
  inviteFriendBtn_ = std::dynamic_pointer_cast<engine::Button>(find("BtnInviteFriend"));
  superSaleBtn_ = std::dynamic_pointer_cast<engine::Button>(find("BtnSuperSale"));
  superSaleBtnTmLabel_ = std::dynamic_pointer_cast<engine::Label>(find("SaleTm"));
  if (!diamondNumLabel_ || !lifeNumLabel_ || !lifeRecoverTmLabel_ || !superSaleBtn_) {
    Log::e("%s lacks one of TopDiamondNum, LifeNum, TopLifeRecoverTm, BtnSuperSale", kTopLayout);
  }
  // Both start hidden; showUnlimited and setSaleVisible bring them up.
  if (unlimitedImg_) unlimitedImg_->setVisible(false);
  if (superSaleBtn_) superSaleBtn_->setVisible(false);

  // The host holds the buttons and the buttons hold their handlers, so a shared pointer in a
  // handler would form a cycle and keep the host alive. The weak one gives null once the host is
  // gone, and the click is then ignored.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto host = [weak]() -> WorldSceneUI* {
    auto self = weak.lock();
    return self ? static_cast<WorldSceneUI*>(self.get()) : nullptr;
  };
  if (buyDiamondBtn_)
    Action::onClick(*buyDiamondBtn_, [host] {
      if (auto* h = host()) h->showBuyDiamondDlg();
    });
  if (buyLifeBtn_)
    Action::onClick(*buyLifeBtn_, [host] {
      if (auto* h = host()) h->showBuyLifeDlg();
    });
  if (superSaleBtn_)
    Action::onClick(*superSaleBtn_, [host] {
      // The sale type is read at the click, so the dialog gets the type current at that moment.
      if (auto* h = host(); h && gUser) h->showSuperSaleDlg(gUser->OnSaleType);
    });
  if (inviteFriendBtn_)
    Action::onClick(*inviteFriendBtn_, [host] {
      auto* h = host();
      if (!h) return;
      // A missing answer about the network counts as offline, and the tap ends in a message box
      // before Facebook is asked anything.
      if (!hasHostServices() || !isNetworkConnected(hostServices().bridge).value_or(false)) {
        h->showInfoDlg(langText("NetworkNotConnected"));
        return;
      }
      FacebookHelperApi* facebook = StartupHooks::facebookHelper();
      if (facebook && facebook->isFacebookLoggedIn().value_or(false)) {
        h->showInviteFriendDlg();
      } else if (h->facebookConnectDlg_) {
        h->facebookConnectDlg_->facebookLogin();
      }
    });
}

void WorldSceneUI::buildBottomBar() {
  bottomBar_ = loadGameLayout(kBottomLayout).root;
  addChild(bottomBar_, kSettingZ);
  AdjustNoBorderBottomPosition(*bottomBar_);
  lotteryBtn_ =
      std::dynamic_pointer_cast<engine::Button>(UILoader::seekNodeByName(bottomBar_, "BtnLottery"));
  numberOfLotteryChance_ = std::dynamic_pointer_cast<engine::Label>(
      UILoader::seekNodeByName(bottomBar_, "NumberOfChance"));
  if (!lotteryBtn_) {
    Log::e("%s lacks BtnLottery", kBottomLayout);
    return;
  }
  // Hidden until updateLotteryButton finds a spin to offer.
  lotteryBtn_->setVisible(false);
  std::weak_ptr<engine::Node> weak = shared_from_this();
  Action::onClick(*lotteryBtn_, [weak] {
    // The empty callback means that nothing follows the wheel here, unlike in doLvEnter.
    if (auto self = weak.lock()) static_cast<WorldSceneUI*>(self.get())->showLotteryDlg({});
  });
}

// Works out today's remaining spins from the stored record and shows the button only if one is
// left and the player is past the start level. With a start level of 15, a player at 15 sees no
// button and one at 16 does.
void WorldSceneUI::updateLotteryButton() {
  if (!lotteryBtn_ || !gUser) return;
  const LotteryDay day = lotterySpinsLeft(gUser->NumberOfLotteryUsedToday, todayText(),
                                          gUser->NumberOfLotteryChancePerDay);
  gUser->NumberOfLotteryUsedToday = day.record;  // in memory; the wheel saves it at a spin
  const bool show = day.spinsLeft > 0 && gUser->Level > Config.LOTTERY_START_LEVEL;
  lotteryBtn_->setVisible(show);
  if (numberOfLotteryChance_) numberOfLotteryChance_->setString(std::to_string(day.spinsLeft));
}

FacebookConnectDlgApi* WorldSceneUI::facebookConnectDlg() {
  return facebookConnectDlg_.get();
}

// ---- Level and lock taps ----

void WorldSceneUI::doLvEnter(int level) {
  // A touch that dragged the map is no tap. The flag is cleared here so that the next touch on a
  // level counts again.
  if (scene_.touchMoved()) {
    scene_.setTouchMoved(false);
    return;
  }
  // Stored before the checks below, so lvToEnter and gCurrentLevel name the tapped level even when
  // no dialog opens.
  lvToEnter_ = level;
  gCurrentLevel = level;
  if (!gLevelList || !gUser) return;
  // The wheel comes first only while the player stands right behind its start level. With a start
  // level of 15, level 15 must be passed and level 16 present but not passed. The tapped level
  // plays no part, so a tap on level 3 can bring the wheel too.
  const int wheelLevel = Config.LOTTERY_START_LEVEL;
  const bool wheelFirst = gLevelList->has(wheelLevel + 1) && gLevelList->at(wheelLevel).passed &&
                          !gLevelList->at(wheelLevel + 1).passed && gUser->LevelFirstPass &&
                          hasHostServices() && hostServices().ad.isVideoAdAvailable();
  // The factory is checked first because showLotteryDlg drops its callback when the dialog cannot
  // be made, and the tap would then lead nowhere.
  if (wheelFirst && mapDialogFactory("LotteryDialog")) {
    // Cleared before the wheel opens, so the next tap goes straight to the level.
    gUser->LevelFirstPass = false;
    std::weak_ptr<engine::Node> weak = shared_from_this();
    showLotteryDlg([weak, level] {
      if (auto self = weak.lock()) static_cast<WorldSceneUI*>(self.get())->enterOrBuyLives(level);
    });
    return;
  }
  enterOrBuyLives(level);
}

// Reached directly from a tap or when the wheel closes; in the second case the lives are read only
// then, not at the time of the tap.
void WorldSceneUI::enterOrBuyLives(int level) {
  if (gUser && gUser->Life <= 0) {
    showBuyLifeDlg();
    if (hasHostServices()) hostServices().analytics.recordNoLifeLevel();
    return;
  }
  showEnterDlg(level);
}

// Opens a dialog only for a lock whose preceding level is passed and whose wait has begun: the new
// episode dialog when no time is left, else the unlock dialog.
void WorldSceneUI::doLockBtnClick(int lock) {
  levelToUnlock_ = lock;
  if (!gUser || !gLevelList) return;
  const auto& locks = Config.MapLockInfo;
  // Locks count from 1 while MapLockInfo counts from 0, so lock 3 reads entry 2. This range check
  // keeps the index valid.
  if (lock < 1 || lock > static_cast<int>(locks.size())) return;
  const int before = locks[static_cast<size_t>(lock - 1)].Level;
  const bool passed = gLevelList->has(before) && gLevelList->at(before).passed;
  // A start time of zero or below means no wait is running, and -1 means no current lock.
  if (!passed || gUser->UnlockStartTime <= 0 || gUser->CurrentLock == -1) return;
  if (waitLeft(gUser->UnlockStartTime, now(), Config.EPISODE_UNLOCK_TM) <= 0) {
    showNewEpisodeStartDlg();
  } else {
    showUnlockDlg(lock);
  }
}

void WorldSceneUI::unlockMapLock() {
  if (!gUser) return;
  // Without host services the push service is passed as null. An empty result means no lock was
  // opened, and the map stays as it is.
  const auto lock = openEpisodeLock(*gUser, hasHostServices() ? &hostServices().push : nullptr);
  if (lock) showOpenedLock(*lock);
}

void WorldSceneUI::showOpenedLock(int lock) {
  if (Map* map = scene_.mapNode()) {
    const auto& locks = map->lockBtnList();
    // The button list is indexed by the lock number itself, not by lock - 1 as MapLockInfo is:
    // lock 2 switches off element 2. Hence the strict upper bound.
    if (lock >= 1 && lock < static_cast<int>(locks.size()) && locks[static_cast<size_t>(lock)]) {
      locks[static_cast<size_t>(lock)]->setEnabled(false);
    }
    map->removeCurrentLvAnim();
  }
  // The walk starts even when there is no map node to update.
  scene_.doMoveForward();
}

void WorldSceneUI::updateEpisodeUnlock(const std::string& day, const std::string& hour,
                                       const std::string& minute) {
  if (MapDialog* unlock = dialog("UnlockDlg")) unlock->updateTm(day, hour, minute);
}

// The dialog's count and the black mask are taken back here, ahead of closeAtOnce.
void WorldSceneUI::hideUnlockDlg() {
  MapDialog* unlock = dialog("UnlockDlg");
  if (!unlock) return;
  removeDlgNest();
  removeBlackMask();
  unlock->closeAtOnce();
}

// ---- Dialogs ----

MapDialog* WorldSceneUI::dialog(const std::string& name) const {
  // The pointer is borrowed: dialogs_ owns the dialog, so callers must not delete it or keep it
  // beyond the host's life.
  auto it = dialogs_.find(name);
  return it == dialogs_.end() ? nullptr : it->second.get();
}

// Returns the kept dialog or makes one. The height counts only at the making; a later call with
// another z does not move the dialog.
MapDialog* WorldSceneUI::ensureDialog(const std::string& name, int z) {
  if (MapDialog* made = dialog(name)) return made;
  const MapDialogFactory* factory = mapDialogFactory(name);
  if (!factory) {
    Log::i("map: %s is not in the game yet", name.c_str());
    return nullptr;
  }
  std::shared_ptr<MapDialog> made = (*factory)(*this);
  // Nothing is stored on failure, so the next request asks the factory again.
  if (!made || !made->node()) {
    Log::e("map: the factory of %s made no dialog", name.c_str());
    return nullptr;
  }
  addChild(made->node(), z);
  dialogs_[name] = made;
  return made.get();
}

// On false neither the trace nor the show has happened, and the arguments are dropped together
// with any callback in them.
bool WorldSceneUI::openDialog(const std::string& name, int z, const MapDialogArgs& args) {
  MapDialog* d = ensureDialog(name, z);
  if (!d) return false;
  traceDialog(name);
  d->show(args);
  return true;
}

void WorldSceneUI::showEnterDlg(int level) {
  lvToEnter_ = level;
  // The dialog is secured before the mask and the count are added, so the path without one has
  // neither to undo. The forward mask goes away on both paths.
  if (!ensureDialog("EnterDlg", Config.DLG_Z)) {
    // A game without its entry dialog still plays: the tap starts the level.
    scene_.removeForwardMask();
    playLevel(level);
    return;
  }
  addBlackMask();
  addDlgNest();
  scene_.removeForwardMask();
  openDialog("EnterDlg", Config.DLG_Z, args(level));
}

void WorldSceneUI::hideEnterDlg(Callback then) {
  if (MapDialog* enter = dialog("EnterDlg")) enter->hide(std::move(then));
}

void WorldSceneUI::showBuyLifeDlg() {
  openDialog("BuyLifeDlg", Config.DLG_Z, {});
}

void WorldSceneUI::showUnlockDlg(int lock) {
  // Holds a lock number, in spite of its name; reshowDialog passes it back to this method.
  levelToUnlock_ = lock;
  openDialog("UnlockDlg", Config.DLG_Z, args(0, lock));
}

void WorldSceneUI::showNewEpisodeStartDlg() {
  // Gives way to a dialog already active instead of stacking on top of it.
  if (hasDlgActive()) return;
  openDialog("NewEpisodeStartDlg", Config.DLG_Z, {});
}

void WorldSceneUI::showNoMoreLevelDlgDlg() {
  if (hasDlgActive()) return;
  openDialog("NoMoreLevelDlg", Config.DLG_Z, {});
}

void WorldSceneUI::showQuitDlg() {
  openDialog("QuitGameDlg", Config.DLG_Z, {});
}

void WorldSceneUI::showRateDlg() {
  openDialog("RateDlg", Config.DLG_Z, {});
}

void WorldSceneUI::showSuperSaleDlg(int type) {
  openDialog("SuperSaleDlg", Config.DLG_Z, args(0, 0, type));
}

void WorldSceneUI::showLotteryDlg(Callback then) {
  openDialog("LotteryDialog", kWheelZ, closedArgs(std::move(then)));
}

void WorldSceneUI::showCrossPromotionDlg(Callback then) {
  openDialog("CrossPromotionDialog", kWheelZ, closedArgs(std::move(then)));
}

void WorldSceneUI::showInviteFriendDlg() {
  openDialog("FBInviteFriendsDialog", kWheelZ, {});
}

void WorldSceneUI::showAskForLifeDlg() {
  openDialog("FBAskForLifeDialog", kAskForLifeZ, {});
}

void WorldSceneUI::showAskForUnlockDlg() {
  // Without the picker the unlock dialog that waits for it comes back.
  if (!openDialog("FBAskForUnlockDialog", kAskForUnlockZ, {})) restoreDlg();
}

void WorldSceneUI::showBuyDiamondDlg() {
  openDialog("BuyDiamondDlg", Config.DLG_Z, {});
}

void WorldSceneUI::showBuyMultiBoosterDlg(const std::string& name) {
  // Remembered on the user so that reshowDialog can reopen the shop for the same booster.
  if (gUser) gUser->purchasingBooster = name;
  openDialog("BuyMultiBoosterDlg", Config.DLG_Z, textArgs("", name));
}

// `then` is passed on to the shop if it has been made and otherwise runs at once, so the caller's
// next step does not hang on the shop.
void WorldSceneUI::hideBuyMultiBoosterDlg(Callback then) {
  if (MapDialog* shop = dialog("BuyMultiBoosterDlg")) {
    shop->hide(std::move(then));
  } else if (then) {
    then();
  }
}

// Buttons and keyboard go off before the text appears and stay off across several texts until
// closeStory.
void WorldSceneUI::showStory(const std::string& character, const std::string& text) {
  setTopButtonsTouch(false);
  scene_.disableKeyboard();
  // A further text goes straight to the existing dialog, so only the first one leaves a trace
  // line.
  if (MapDialog* story = dialog("Story")) {
    story->show(textArgs(character, text));
    return;
  }
  openDialog("Story", Config.DLG_Z, textArgs(character, text));
}

void WorldSceneUI::clearStory() {
  if (MapDialog* story = dialog("Story")) story->clearStory();
}

void WorldSceneUI::closeStory() {
  // The buttons and the keyboard come back even if no story dialog was ever made, since showStory
  // switches them off in that case too.
  if (MapDialog* story = dialog("Story")) story->closeStory();
  setTopButtonsTouch(true);
  scene_.enableKeyboard();
}

// Reopens a dialog by name with the values remembered at its last opening. False tells the caller
// that the name is not one handled here.
bool WorldSceneUI::reshowDialog(const std::string& name) {
  if (name == "EnterDlg") {
    showEnterDlg(lvToEnter_);
  } else if (name == "BuyMultiBoosterDlg") {
    showBuyMultiBoosterDlg(gUser ? gUser->purchasingBooster : std::string());
  } else if (name == "BuyLifeDlg") {
    showBuyLifeDlg();
  } else if (name == "UnlockDlg") {
    showUnlockDlg(levelToUnlock_);
  } else if (name == "BuyDiamondDlg") {
    showBuyDiamondDlg();
  } else {
    return false;
  }
  return true;
}

// ---- Counts and labels ----

void WorldSceneUI::setGold(int count) {
  if (diamondNumLabel_) diamondNumLabel_->setString(std::to_string(count));
}

void WorldSceneUI::provideDiamond(int count) {
  if (!gUser) return;
  gUser->saveInt("Gold", gUser->Gold + count);
  // The label shows what the user record holds after the save, not a sum of its own.
  setGold(gUser->Gold);
}

void WorldSceneUI::setLife(int count) {
  if (lifeNumLabel_) lifeNumLabel_->setString(std::to_string(count));
  // An open shop for lives shows the count as well, so it is refreshed together with the bar.
  if (MapDialog* buyLife = dialog("BuyLifeDlg")) buyLife->refresh("Life");
}

void WorldSceneUI::setRecoverTime(const std::string& text) {
  if (lifeRecoverTmLabel_) lifeRecoverTmLabel_->setString(text);
}

// The sign and the count replace each other, so one call switches both.
void WorldSceneUI::showUnlimited(bool on) {
  if (unlimitedImg_) unlimitedImg_->setVisible(on);
  if (lifeNumLabel_) lifeNumLabel_->setVisible(!on);
}

void WorldSceneUI::setStartBoosterNum(const std::string& name) {
  // Other booster names are ignored; the entry dialog is refreshed for these two alone.
  if (name != "Add5Ball" && name != "GoldBall") return;
  if (MapDialog* enter = dialog("EnterDlg")) enter->refresh(name);
}

// Adds one life, not a move. The scene adds it first, so the save below writes the new count, and
// the shop is told last.
void WorldSceneUI::addWatchVideoMove() {
  scene_.addUserLife(1);
  if (gUser) gUser->saveInt("Life", gUser->Life);
  if (MapDialog* buyLife = dialog("BuyLifeDlg")) buyLife->playRewardVideoCallback();
}

void WorldSceneUI::showPurchaseConnectDlg(Callback then) {
  // `then` is copied into the arguments, not moved, because it is still needed here when the popup
  // cannot be opened.
  if (!openDialog("PurchaseConnectDlg", Config.DLG_Z, closedArgs(then)) && then) then();
}

void WorldSceneUI::hidePurchaseConnectDlg(Callback then) {
  if (MapDialog* connect = dialog("PurchaseConnectDlg")) {
    connect->hide(std::move(then));
  } else if (then) {
    then();
  }
}

void WorldSceneUI::showPurchaseSuccessDlg() {
  if (openDialog("PurchaseSuccessDlg", Config.DLG_Z, {})) return;
  // Without the popups: the shop that started the purchase waited on the restore stack; it
  // is done.
  if (restoreCount() > 0) dropRestoreTop();
  showInfoDlg(langText("PurchaseSuccess"));
}

void WorldSceneUI::showPurchaseFailDlg() {
  if (openDialog("PurchaseFailDlg", Config.DLG_Z, {})) return;
  // The waiting shop leaves the restore stack before the message box opens, as after a successful
  // purchase.
  if (restoreCount() > 0) dropRestoreTop();
  showInfoDlg(langText("PurchaseFail"));
}

void WorldSceneUI::setSaleVisible(bool visible) {
  if (superSaleBtn_) superSaleBtn_->setVisible(visible);
  if (superSaleBtnTmLabel_) superSaleBtnTmLabel_->setVisible(visible);
}

void WorldSceneUI::setSaleTime(const std::string& text) {
  // The button and the sale dialog get the same text, so their countdowns agree.
  if (superSaleBtnTmLabel_) superSaleBtnTmLabel_->setString(text);
  if (MapDialog* sale = dialog("SuperSaleDlg")) sale->setTimeText(text);
}

// Switches touch only, not visibility: a hidden wheel or sale button stays hidden when touch comes
// back. The side panel's tabs and the settings widget follow the same switch.
void WorldSceneUI::setTopButtonsTouch(bool on) {
  for (const auto& button :
       {buyDiamondBtn_, buyLifeBtn_, inviteFriendBtn_, superSaleBtn_, lotteryBtn_}) {
    if (button) button->setEnabled(on);
  }
  if (sideDlg_) sideDlg_->setTabsTouch(on);
  if (on) {
    enableSettingTouch();
  } else {
    disableSettingTouch();
  }
}

void WorldSceneUI::disableSettingTouch() {
  if (settingWidget_) settingWidget_->disableTouch();
}

void WorldSceneUI::enableSettingTouch() {
  if (settingWidget_) settingWidget_->enableTouch();
}
