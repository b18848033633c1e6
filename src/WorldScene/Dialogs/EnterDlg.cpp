/*
 * Prepares a level's start: show() fills the title, stars and booster trays for one level and
 * slides the dialog in, and the end of that motion drops the ranking strip, enables Play and may
 * start the booster teaching. Taps on a tray go through the rules in EntryTrays and change the
 * player's stock in memory. The opening ends either in play(), which saves the stock and starts
 * the level, or in hide(), which gives chosen boosters back. The same dialog serves many levels,
 * so show() has to reset what the last opening left.
 */
#include "WorldScene/Dialogs/EnterDlg.h"

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/SocialServices.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "WorldScene/Dialogs/MapDialogHost.h"
#include "WorldScene/PlayLevel.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

namespace {

constexpr int kLockZ = 100;  // the lock above the tray's other children
constexpr float kStripOffsetStep1 = 24;
constexpr float kStripOffsetStep2 = 20;

std::shared_ptr<engine::FiniteTimeAction> moveEase(float t, engine::Vec2 to, bool in, float rate) {
  auto move = engine::MoveTo::create(t, to);
  if (in) return engine::EaseIn::create(move, rate);
  return engine::EaseOut::create(move, rate);
}

// A tray missing from the layout gives null here, which turns the helpers built on this into
// no-ops.
std::shared_ptr<engine::Node> child(const std::shared_ptr<engine::Node>& tray,
                                    const std::string& name) {
  return tray ? UILoader::seekNodeByName(tray, name) : nullptr;
}

void shown(const std::shared_ptr<engine::Node>& tray, const std::string& name, bool on) {
  if (auto n = child(tray, name)) n->setVisible(on);
}

}  // namespace

std::shared_ptr<EnterDlg> EnterDlg::create(MapDialogHost& host, MapDialogServices services) {
  auto dlg = std::make_shared<EnterDlg>(host, services);
  dlg->init();
  return dlg;
}

void EnterDlg::init() {
  setName("EnterDlg");
  loadLayout(kLayout);
  // The strip is a global node that may still hang under another parent, so it is detached before
  // it joins this dialog.
  if (auto holder = find("RankDlg"); holder && gFBRankDlg) {
    gFBRankDlg->removeFromParent();
    gFBRankDlg->setPosition(0, 0);
    holder->addChild(gFBRankDlg);
  }
  const float w = gVisibleSize.width;
  // Parks the dialog just left of the visible area: with an origin of 0 and a width of 720 its x
  // is -360.
  setPosition(gVisibleOrigin.x - w / 2, gVisibleOrigin.y + gVisibleSize.height / 2 + kDialogRaise);
  playEnabled_ = false;
  for (int k = 1; k <= 3; ++k) setShown("EnterDlgStar" + std::to_string(k), false);
  setShown("EnterGame", false);
  setShown("Difficult", false);
  // Trays count from 1 like their layout names, so slot 0 of the array stays unused.
  for (int i = 1; i <= kTrays; ++i) {
    Tray& t = trays_[static_cast<size_t>(i)];
    t.node = find("Tray" + std::to_string(i));
    shown(t.node, "Bg", true);
    shown(t.node, "Num", true);
    shown(t.node, "Add", false);
    shown(t.node, "Selected", false);
    shown(t.node, "Lock", false);
    if (auto lock = child(t.node, "Lock")) lock->setLocalZOrder(kLockZ);
  }
  setText("LabelPlay", langText("Play"));
  onButton("BtnEnter", [this] {
    if (playEnabled_ && !playLocked_) play();
  });
  onButton("BtnCancelEnter", [this] {
    if (!cancelLocked_) cancel();
  });
}

// Returns a pointer into the User, so callers read and change the live count through it. A name
// outside this list gives null, which callers must check.
int* EnterDlg::stock(const std::string& b) const {
  User& u = services_.user;
  if (b == "Add5Ball") return &u.Add5Ball;
  if (b == "GoldBall") return &u.GoldBall;
  if (b == "ColorBall") return &u.ColorBall;
  if (b == "GuideLine") return &u.GuideLine;
  if (b == "ThreeBall") return &u.ThreeBall;
  if (b == "DragonEgg") return &u.DragonEgg;
  return nullptr;
}

// Just these two boosters carry a selected flag in the User; for the others null means there is
// nothing to mirror.
bool* EnterDlg::chosenFlag(const std::string& b) const {
  User& u = services_.user;
  if (b == "Add5Ball") return &u.Add5BallSelected;
  if (b == "GoldBall") return &u.GoldBallSelected;
  return nullptr;
}

// The flag is looked up by a built name and compared as text: "GoldBall" reads the field
// "GoldBallUnlocked".
bool EnterDlg::boosterUnlocked(const std::string& b) const {
  return services_.user.fieldText(b + "Unlocked") == "true";
}

// With an unlock level of 19, level 20 is the free one. A tray whose booster has no record is not
// free.
bool EnterDlg::freeLevel(const Tray& tray) const {
  const BoosterRecord* r = services_.config.findBooster(tray.booster);
  return r && isFreeLevel(lvToEnter_, r->UnlockLevel);
}

void EnterDlg::show(int level) {
  setShown("EnterGame", true);
  // Set before the trays are built, since setupTray() compares this level with the booster's
  // unlock level.
  lvToEnter_ = level;
  // The strip's button says what it does: Invite once the player's Facebook id is known.
  if (auto fbLabel = gFBRankDlg ? std::dynamic_pointer_cast<engine::Label>(
                                      UILoader::seekNodeByName(gFBRankDlg, "FBLabel"))
                                : nullptr) {
    fbLabel->setString(langText(services_.user.FacebookID.empty() ? "Connect" : "InviteFriends"));
  }
  const auto boosters = DataManager::analyzeLevData(getLevelStartBooster(level));
  // The config may ask for more trays than the layout array holds, so the count is capped at
  // kTrays.
  const int trays = std::min(services_.config.StartBoosterNum, kTrays);
  for (int i = 1; i <= trays; ++i) {
    setupTray(i, i <= static_cast<int>(boosters.size()) ? boosters[static_cast<size_t>(i - 1)]
                                                        : std::string());
  }
  const ConfigTable& c = services_.config;
  auto title = label("EnterLevel");
  if (c.isHardLevel(level)) {
    setShown("Difficult", true);
    if (title) {
      title->setScale(0.8f);
      title->setString(langText("HardLevel") + std::to_string(level));
    }
  } else {
    setShown("Difficult", false);
    if (title) {
      title->setScale(1.0f);
      title->setString(langText("Level") + " " + std::to_string(level));
    }
  }
  // A level without a known mode gets the first tip, the same as any mode other than "star".
  const auto mode = getLevelMode(level);
  setText("EnterLevelTip", langText(mode && *mode == "star" ? "GameMode2Tip" : "GameMode1Tip"));
  const LevelList& levels = services_.user.levels();
  // A level with no record shows no stars; a record of 2 lights the first two.
  const int stars = levels.has(level) ? levels.at(level).star : 0;
  for (int k = 1; k <= 3; ++k) setShown("EnterDlgStar" + std::to_string(k), stars >= k);

  if (!open_) {
    open_ = true;
  }
  const float w = gVisibleSize.width;
  const float x0 = gVisibleOrigin.x;
  const float y = gVisibleOrigin.y + gVisibleSize.height / 2 + kDialogRaise;
  setPosition(x0 - w / 2, y);
  stopAllActions();
  // The callbacks below hold the dialog weakly: they do not keep it alive, and each checks the
  // pointer before it touches a member.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto play = find("BtnEnter");
  // The slide overshoots and settles: with an origin of 0 and a width of 720, x runs from -360 to
  // 396, back to 356, then to 360. The strip starts to drop after the first move, while the dialog
  // is still settling.
  runAction(engine::Sequence::create(
      moveEase(0.16f, {x0 + w / 2 + 36, y}, true, 1.02f), engine::CallFunc::create([this, weak] {
        if (!weak.lock()) return;
        auto holder = find("RankDlg");
        auto strip =
            gFBRankDlg && holder && gFBRankDlg->getParent() == holder.get() ? gFBRankDlg : nullptr;
        const float o = static_cast<float>(services_.config.RANK_DLG_OFFSET);
        auto done = engine::CallFunc::create([this, weak] {
          if (weak.lock()) stripDropped();
        });
        // The drop overshoots too: an offset of 100 goes to 100, then 76, then rests at 80. The
        // three moves last 0.2 seconds together, and `done` follows them so that Play is enabled
        // after the strip has landed.
        if (strip) {
          strip->stopAllActions();
          strip->runAction(engine::Sequence::create(
              moveEase(0.1f, {0, o}, true, 1.02f),
              moveEase(0.06f, {0, o - kStripOffsetStep1}, false, 1.02f),
              moveEase(0.04f, {0, o - kStripOffsetStep2}, true, 1.02f), done));
        } else {
          // No strip (the social features are not in this build): the same pause.
          runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), done));
        }
      }),
      moveEase(0.12f, {x0 + w / 2 - 4, y}, false, 1.02f),
      moveEase(0.08f, {x0 + w / 2, y}, true, 1.02f), engine::CallFunc::create([weak, play] {
        if (weak.lock() && play) {
          play->stopAllActions();
          play->runAction(Action::getButtonStandbyAction());
        }
      })));
}

void EnterDlg::setupTray(int index, const std::string& booster) {
  Tray& t = trays_[static_cast<size_t>(index)];
  t.booster = booster;
  // Cleared without giving anything back: hide() has already returned a cancelled choice, and one
  // taken into a level through play() is spent.
  t.chosen = false;
  const BoosterRecord* r = services_.config.findBooster(booster);
  auto holder = child(t.node, "ImgNode");
  // The icon of the level opened before is still in the holder and has to go before a new one is
  // added.
  if (holder) holder->removeAllChildren();
  t.icon.reset();
  // Without a record there is no icon to build, so the tray stays locked and tapTray() ignores it.
  if (!r) {
    Log::e("level %d names no start booster for tray %d", lvToEnter_, index);
    t.unlocked = false;
    showLook(index, TrayLook::Locked);
    return;
  }
  t.icon = engine::Button::create(r->Icon, r->Icon, r->Icon_Gray, true);
  t.icon->setScale(kIconScale);
  t.icon->setName(booster);
  t.icon->setTag(index);
  if (holder) holder->addChild(t.icon);
  t.unlocked = trayUnlocked(boosterUnlocked(booster), lvToEnter_, r->UnlockLevel,
                            services_.config.SHOW_ALL_BOOSTER);
  if (t.unlocked) {
    std::weak_ptr<engine::Node> weak = weak_from_this();
    // The lock is checked at the time of the tap, so teaching can block and free a tray without
    // replacing its handler.
    Action::onClick(*t.icon, [this, weak, index] {
      if (weak.lock() && !trayLocked_[static_cast<size_t>(index)]) tapTray(index);
    });
    // Drops a selection left from an earlier opening, so that the flag matches the unchosen tray.
    if (bool* flag = chosenFlag(booster)) *flag = false;
    const int* s = stock(booster);
    showLook(index, stockLook(s ? *s : 0));
  } else {
    t.icon->setEnabled(false);
    showLook(index, TrayLook::Locked);
  }
}

// Records the look and sets every child's visibility from it, so no part of the former look
// remains. The number is read from the stock again, so the stock must be updated before this call.
void EnterDlg::showLook(int index, TrayLook look) {
  Tray& t = trays_[static_cast<size_t>(index)];
  t.look = look;
  const bool count = look == TrayLook::StockCount;
  shown(t.node, "Bg", count);
  shown(t.node, "Num", count);
  shown(t.node, "Add", look == TrayLook::StockAdd);
  shown(t.node, "Selected", look == TrayLook::Chosen);
  shown(t.node, "Lock", look == TrayLook::Locked);
  if (count) {
    if (auto num = std::dynamic_pointer_cast<engine::Label>(child(t.node, "Num"))) {
      const int* s = stock(t.booster);
      num->setString(std::to_string(s ? *s : 0));
    }
  }
}

// Replaces the count in memory and does not save it. A chosen or locked tray keeps its look; a
// chosen one shows the count again once it is undone.
void EnterDlg::setTrayStock(int index, int count) {
  Tray& t = trays_[static_cast<size_t>(index)];
  if (int* s = stock(t.booster)) *s = count;
  if (t.unlocked && !t.chosen) showLook(index, stockLook(count));
}

// An index above kTrays throws here, because at() checks the range.
TrayLook EnterDlg::trayLookOf(int tray) const {
  return trays_.at(static_cast<size_t>(tray)).look;
}

std::shared_ptr<engine::Button> EnterDlg::trayIcon(int tray) const {
  return trays_.at(static_cast<size_t>(tray)).icon;
}

void EnterDlg::tapTray(int index) {
  Tray& t = trays_[static_cast<size_t>(index)];
  if (!t.unlocked) return;
  // The first tap during teaching closes the spotlight and frees the other controls, then goes on
  // as a normal tap.
  if (services_.config.startBoosterTeachFor(lvToEnter_) && host_.teachDlgVisible()) {
    host_.removeTeach();
    setControlsLocked(false, 0);
  }
  User& user = services_.user;
  int* s = stock(t.booster);
  const TrayState before{t.chosen, s ? *s : 0};
  const TrayTap tap = trayTap(before, freeLevel(t));
  // The restore entry is made before hiding, and the booster's name is copied because the shop
  // opens after the slide, when the tray may have changed. hide() also returns a booster chosen in
  // the other tray.
  if (tap == TrayTap::OpenShop) {
    host_.addRestore("EnterDlg");
    user.purchasingBooster = t.booster;
    const std::string booster = t.booster;
    hide([this, booster] { host_.showBuyMultiBoosterDlg(booster); });
    return;
  }
  const TrayState after = trayAfter(before, tap);
  t.chosen = after.chosen;
  // Mirrors the choice into the User, beyond this dialog's own tray state.
  if (bool* flag = chosenFlag(t.booster)) *flag = after.chosen;
  if (s) *s = after.stock;
  // Choosing from a stock of 3 leaves 2 in memory, unsaved until play(); undoing makes it 3 again
  // and saves at once. The free variants change no stock, so they save nothing.
  if (tap == TrayTap::Undo && s) user.saveInt(t.booster, *s);
  showLook(index, trayLook(after));
}

// The strip goes back up during the first 0.08 seconds, and the dialog waits that long before it
// leaves. Trays are settled right away, without waiting for the motion, so `then` already finds
// the stock restored.
void EnterDlg::hide(std::function<void()> then) {
  open_ = false;
  const float w = gVisibleSize.width;
  stopAllActions();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto moveOut =
      engine::EaseOut::create(engine::MoveTo::create(0.12f, {-w, getPosition().y}), 1.06f);
  auto end = engine::CallFunc::create([this, weak, then = std::move(then)] {
    if (!weak.lock()) return;
    if (then) {
      then();
    } else {
      host_.processDlgOut();
    }
  });
  auto holder = find("RankDlg");
  if (gFBRankDlg && holder && gFBRankDlg->getParent() == holder.get()) {
    gFBRankDlg->stopAllActions();
    gFBRankDlg->runAction(engine::EaseOut::create(engine::MoveTo::create(0.08f, {0, 0}), 1.02f));
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(0.08f), moveOut, end));
  // Chosen boosters go back to the stock at once.
  User& user = services_.user;
  for (int i = 1; i <= std::min(services_.config.StartBoosterTrayNum, kTrays); ++i) {
    Tray& t = trays_[static_cast<size_t>(i)];
    if (!t.chosen) continue;
    t.chosen = false;
    int* s = stock(t.booster);
    // On a free level the choice took nothing from the stock, so returning one would add a booster
    // the player did not have.
    if (s && !freeLevel(t)) {
      *s += 1;
      user.saveInt(t.booster, *s);
    }
    showLook(i, stockLook(s ? *s : 0));
  }
}

// Last step of the opening motion. The ranking is cleared first, so that without a strip or a
// login no result of another level remains. Play is enabled and the mask removed before teaching
// starts, because teaching may lock the controls again.
void EnterDlg::stripDropped() {
  User& user = services_.user;
  user.myEnterRanking.reset();
  if (auto* strip = dynamic_cast<FBRankDlgApi*>(gFBRankDlg.get())) {
    strip->requestRanking(lvToEnter_);
    if (host_.facebookLoggedIn()) user.myEnterRanking = strip->getMyRanking(lvToEnter_);
  }
  playEnabled_ = true;
  host_.removeForwardMask();
  startTeaching();
}

void EnterDlg::startTeaching() {
  const auto* teach = services_.config.startBoosterTeachFor(lvToEnter_);
  if (!teach) return;
  const User& user = services_.user;
  int lit = 0;
  // Teaching needs both a config entry and one of these two levels, with the booster in stock. The
  // tray is fixed by level, so the level data must place Add5Ball in tray 1 and GoldBall in tray
  // 2.
  if (lvToEnter_ == 20 && user.Add5Ball > 0) lit = 1;
  if (lvToEnter_ == 23 && user.GoldBall > 0) lit = 2;
  if (lit == 0) return;
  auto tray = trays_[static_cast<size_t>(lit)].node;
  if (!tray) return;
  host_.showStartBoosterTeach(tray->convertToWorldSpace({0, 0}), teach->Text);
  // Only a spotlight on screen holds the other controls; without one they stay free.
  if (host_.teachDlgVisible()) setControlsLocked(true, lit);
}

// Frees all controls when `locked` is false, whatever `litTray` is. Locked with tray 1 lit, Play,
// cancel and tray 2 stop answering.
void EnterDlg::setControlsLocked(bool locked, int litTray) {
  playLocked_ = locked;
  cancelLocked_ = locked;
  for (int i = 1; i <= kTrays; ++i) trayLocked_[static_cast<size_t>(i)] = locked && i != litTray;
}

void EnterDlg::play() {
  // The dialog is used again for later levels, so locks left by teaching must not outlast this
  // opening.
  setControlsLocked(false, 0);
  User& user = services_.user;
  // The friend standing at this level is looked up by the social features' side panel;
  // without a session the last one is kept.
  user.saveInt("Gold", user.Gold);
  // Chosen boosters have left the stock in memory alone so far; these saves make the spending
  // last. hide() is not called here, as it would give them back.
  user.saveInt("Add5Ball", user.Add5Ball);
  user.saveInt("GoldBall", user.GoldBall);
  open_ = false;
  playLevel(lvToEnter_);
}
