/*
 * Runs the two dialogs around an episode lock. UnlockDlg shows the remaining wait and offers two
 * ways past it: paying, which opens the lock at once and hands over to the new-episode dialog, or
 * friends' help, which opens it after the dialog has slid out. NewEpisodeStartDlg announces the
 * opening, and its close either shows the lock already paid for or asks the host to open it. Both
 * add a nest level and a mask when shown, and each way out has to balance them.
 */
#include "WorldScene/Dialogs/EpisodeDialogs.h"

#include "Common/progress/GameSaver.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostQueries.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "WorldScene/Dialogs/EpisodeUnlock.h"
#include "WorldScene/Dialogs/MapDialogHost.h"
#include "WorldScene/Timers/LifeTimers.h"
#include "WorldScene/Timers/TimeTexts.h"
#include "engine/base/Clock.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"

namespace {

constexpr std::array<const char*, 3> kFriendSlots = {"FirstImageNode", "SecondImageNode",
                                                     "ThirdImageNode"};
// Runs parallel to kFriendSlots: the same index joins a friend's saved id to the slot for the
// picture.
constexpr std::array<const char*, 3> kFriendIdKeys = {"FirstFriendId", "SecondFriendId",
                                                      "ThirdFriendId"};
constexpr float kFriendPictureScale = 0.85f;

// A missing count is 0, and the rest is held between 0 and 3 to fit the three slots: -1 gives 0
// and 5 gives 3.
int helpingFriends(const GameSaver& saver) {
  const auto n = saver.readInt("UnlockFriendsNumber");
  if (!n) return 0;
  const int count = static_cast<int>(*n);
  return count < 0 ? 0 : (count > 3 ? 3 : count);
}

}  // namespace

// ---- UnlockDlg ----

std::shared_ptr<UnlockDlg> UnlockDlg::create(MapDialogHost& host, MapDialogServices services) {
  auto dlg = std::make_shared<UnlockDlg>(host, services);
  dlg->init();
  return dlg;
}

void UnlockDlg::init() {
  setName("UnlockDlg");
  loadLayout(kLayout);
  setText("Title", langText("UnlockNewLevels"));
  setText("LabelInfo", langText("EpisodeUnlockInfo"));
  setText("Day", langText("Days"));
  setText("Hour", langText("Hours"));
  setText("Minute", langText("Minutes"));
  setText("LabelUnlockIn", services_.config.UnlockIn);
  setText("LabelUnlockNow", langText("UnlockNow"));
  setText("UnlockPrice", std::to_string(services_.config.UnlockPrice));
  setText("AskFriendsLabel", langText("AskFriends"));
  onButton("CloseBtn", [this] { hide(); });
  onButton("UnlockBtn", [this] { unlockNow(); });
  onButton("AskFriendsBtn", [this] { askFriends(); });
  for (const char* name : {"UnlockBtn", "AskFriendsBtn"}) {
    if (auto b = find(name)) b->runAction(Action::getButtonStandbyAction());
  }
  setPosition(gUpDlgPos.x, gUpDlgPos.y);
}

void UnlockDlg::show(int lockNum) {
  (void)lockNum;
  setPosition(gUpDlgPos.x, gUpDlgPos.y);
  host_.addDlgNest();
  host_.addBlackMask();
  const int helpers = helpingFriends(services_.user.saver());
  // Taken at opening and kept: help that arrives while the dialog stands open counts from the next
  // show().
  canUnlock_ = helpers >= 3;
  setText("AskFriendsLabel", langText(askFriendsLabelKey(helpers)));
  const User& user = services_.user;
  // With no wait started there is nothing to count down, and the labels keep their last text.
  if (user.UnlockStartTime > 0) {
    const EpisodeParts c = episodeParts(waitLeft(
        user.UnlockStartTime, services_.clock.epochSeconds(), services_.config.EPISODE_UNLOCK_TM));
    updateTm(std::to_string(c.day), std::to_string(c.hour), std::to_string(c.minute));
  }
  stopAllActions();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // The pictures are filled in once the slide has ended, if the dialog still exists by then.
  runAction(Action::getUpDlgInAction([this, weak] {
    if (weak.lock()) showHelpingFriends();
  }));
}

void UnlockDlg::updateTm(const std::string& day, const std::string& hour,
                         const std::string& minute) {
  setText("DayLabel", day);
  setText("HourLabel", hour);
  setText("MinuteLabel", minute);
}

void UnlockDlg::showHelpingFriends() {
  // The pictures come from the run's picture cache under each friend's id; the social
  // features' downloader fills it (a friend not in it yet leaves the slot empty).
  const GameSaver& saver = services_.user.saver();
  const int helpers = helpingFriends(saver);
  // Walks all three slots, not just the helpers', so that each is emptied first. With 1 helper the
  // second and third lose any picture from an earlier opening.
  for (int k = 0; k < 3; ++k) {
    auto slot = find(kFriendSlots[static_cast<size_t>(k)]);
    if (!slot) continue;
    slot->removeAllChildren();
    if (k >= helpers || !gTextureCache) continue;
    const auto id = saver.readString(kFriendIdKeys[static_cast<size_t>(k)]);
    if (!id || id->empty()) continue;
    if (auto texture = gTextureCache->textureForKey(*id)) {
      auto picture = engine::Sprite::createWithTexture(texture);
      picture->setScale(kFriendPictureScale);
      slot->addChild(picture);
    }
  }
}

void UnlockDlg::hide(std::function<void()> then) {
  stopAllActions();
  runAction(Action::getUpDlgOutAction([this, then = std::move(then)] {
    if (then) {
      then();
    } else {
      host_.processDlgOut();
    }
  }));
}

// Skips the slide and the host's processDlgOut, so the caller must take away the nest level and
// mask itself, as unlockNow() does.
void UnlockDlg::parkAtOnce() {
  stopAllActions();
  setPosition(gUpDlgPos.x, gUpDlgPos.y);
}

void UnlockDlg::unlockNow() {
  User& user = services_.user;
  const int price = services_.config.UnlockPrice;
  // Decided before anything changes: the first two cases leave the diamonds and the lock as they
  // are.
  switch (unlockNowChoice(user.CurrentLock, user.Gold, price)) {
    case UnlockNowChoice::NoLockWaiting:
      Log::w("unlock now with no lock waiting: nothing to open");
      return;
    case UnlockNowChoice::ShortOfDiamonds:
      services_.host.analytics.recordNoGoldLevel();
      // Registered before the dialog leaves for the diamond shop. Passing a callback to hide()
      // means processDlgOut is not run on this way out.
      host_.addRestore("UnlockDlg");
      hide([this] { host_.showBuyDiamondDlg(); });
      return;
    case UnlockNowChoice::Pay:
      break;
  }
  // Clears this dialog's own nest level and mask, since the new-episode dialog adds its own pair
  // when it shows.
  host_.removeDlgNest();
  host_.removeBlackMask();
  parkAtOnce();
  // The next line reads user.Gold again, so this call has to update the field as well as the save.
  // With 100 diamonds and a price of 30, the host is given 70.
  user.saveInt("Gold", user.Gold - price);
  host_.setGold(user.Gold);
  // The lock opens with the payment, so neither an open dialog that keeps the
  // new-episode dialog away nor the end of the game can lose what was paid for.
  const auto opened = openEpisodeLock(user, &services_.host.push);
  services_.host.analytics.recEpisodeUnlock(price);
  // Passing the opened lock on lets that dialog's close show it instead of opening a lock a second
  // time.
  host_.showNewEpisodeStartDlg(opened);
}

void UnlockDlg::askFriends() {
  const User& user = services_.user;
  HostBridge& bridge = services_.host.bridge;
  const bool android = bridge.isAndroid();
  // The checks build on each other: off Android the network is not queried, and without a network
  // the login is not asked for. A query with no answer counts as no network.
  const bool network = android && isNetworkConnected(bridge).value_or(false);
  const bool session = network && host_.facebookLoggedIn();
  switch (askFriendsChoice(user.CurrentLock, android, network, session, canUnlock_)) {
    case AskFriendsChoice::Nothing:
      return;
    case AskFriendsChoice::NoNetwork:
      host_.showInfoDlg(langText("NetworkNotConnected"));
      return;
    case AskFriendsChoice::Login:
      host_.facebookLogin();
      return;
    case AskFriendsChoice::OpenByHelp:
      // All of this waits for the slide out. The saved count and canUnlock_ are both reset so that
      // the same help cannot open the next lock too. As hide() has a callback, processDlgOut must
      // be called here by hand.
      hide([this] {
        services_.user.saver().saveInt("UnlockFriendsNumber", 0);
        for (const char* slot : kFriendSlots) {
          if (auto n = find(slot)) n->removeAllChildren();
        }
        host_.unlockMapLock();
        canUnlock_ = false;
        host_.processDlgOut();
      });
      return;
    case AskFriendsChoice::AskFriends:
      host_.addRestore("UnlockDlg");
      hide([this] { host_.showAskForUnlockDlg(); });
      return;
  }
}

// ---- NewEpisodeStartDlg ----

std::shared_ptr<NewEpisodeStartDlg> NewEpisodeStartDlg::create(MapDialogHost& host,
                                                               MapDialogServices services) {
  auto dlg = std::make_shared<NewEpisodeStartDlg>(host, services);
  dlg->init();
  return dlg;
}

void NewEpisodeStartDlg::init() {
  setName("NewEpisodeStartDlg");
  loadLayout(kLayout);
  setText("Title", langText("UnlockNewLevels"));
  setText("Txt1", langText("EpisodeUnlocked"));
  setText("Txt2", langText("ContinueRescue"));
  setText("LabelStart", langText("Start"));
  onButton("CloseBtn", [this] { close(); });
  onButton("BtnStart", [this] { close(); });
  setPosition(gUpDlgPos.x, gUpDlgPos.y);
}

void NewEpisodeStartDlg::show(std::optional<int> openedLock) {
  // A repeated call while open changes nothing, not even the stored lock; setOpenedLock() can
  // still hand one over.
  if (open_) return;
  open_ = true;
  openedLock_ = openedLock;
  setPosition(gUpDlgPos.x, gUpDlgPos.y);
  host_.addDlgNest();
  host_.addBlackMask();
  if (auto start = find("BtnStart")) {
    start->stopAllActions();
    start->runAction(Action::getButtonStandbyAction());
  }
  stopAllActions();
  runAction(Action::getUpDlgInAction());
}

void NewEpisodeStartDlg::close() {
  // Both buttons lead here, and a second press during the slide out must not remove the nest level
  // and mask twice.
  if (!open_) return;
  open_ = false;
  stopAllActions();
  runAction(Action::getUpDlgOutAction([this] {
    host_.removeDlgNest();
    host_.removeBlackMask();
    // Read at the end of the slide, so a lock handed over while the dialog was closing still
    // counts.
    if (openedLock_) {
      const int lock = *openedLock_;
      // Cleared before the host is called, so a lock the host might set during that call is not
      // wiped afterwards.
      openedLock_.reset();
      host_.showOpenedLock(lock);
    } else {
      host_.unlockMapLock();
    }
  }));
}
