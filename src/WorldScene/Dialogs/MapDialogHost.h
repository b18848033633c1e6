#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Common/screens/MapServices.h"
#include "engine/base/Geometry.h"

// What the map's dialogs need of the map HUD (WorldSceneUI) beyond the dialog-host
// contract: the other map dialogs they hand over to, the bars they update, the teaching
// spotlight, and the scene operations they reach through the host. The map HUD implements
// it; the dialogs' tests use a small host of their own.
//
// The shops (diamond shop, booster pack shop) are the contract's showBuyDiamondDlg and
// showBuyMultiBoosterDlg, filled in by the level-screen shops.
class MapDialogHost : public WorldSceneUIApi {
 public:
  // ---- Map dialogs a dialog hands over to ----
  virtual void showBuyLifeDlg() = 0;
  // The new-episode dialog; nothing while another dialog is open. `openedLock`: the lock
  // that a payment has already opened (its close then only walks on, through
  // showOpenedLock); none when a wait is over (its close opens the lock, unlockMapLock).
  virtual void showNewEpisodeStartDlg(std::optional<int> openedLock) = 0;
  // Opens the sister-game promotion; `then` runs after it has closed.
  virtual void showCrossPromotionDlg(Callback then) = 0;
  // The social pickers and the Facebook login of the connect dialog (social features).
  virtual void showAskForLifeDlg() = 0;
  virtual void showAskForUnlockDlg() = 0;
  virtual void facebookLogin() = 0;
  // A Facebook session exists (false where there is no Facebook).
  virtual bool facebookLoggedIn() = 0;

  // ---- Episode locks ----
  // Opens the lock whose wait runs (openEpisodeLock) and walks on; nothing without a wait.
  virtual void unlockMapLock() = 0;
  // The map node's part of an opened lock: its button stops taking touches, the
  // current-level glow goes, and the avatar walks to the level opened, whose entry follows.
  virtual void showOpenedLock(int lock) = 0;

  // ---- Bars ----
  // The wheel button shows `left` spins, or hides at 0.
  virtual void setLotteryChances(int left) = 0;

  // ---- Teaching spotlight (the entry dialog's start-booster teaching) ----
  // Darkens the screen but a disc over `worldPoint`, then shows the level's teaching text.
  virtual void showStartBoosterTeach(engine::Vec2 worldPoint, const std::string& text) = 0;
  virtual bool teachDlgVisible() const = 0;
  virtual void removeTeach() = 0;
  // The walk's touch-blocking mask of the scene goes (the entry dialog has dropped).
  virtual void removeForwardMask() = 0;

  // ---- Scene operations ----
  virtual void addUserLife(int n) = 0;
  // Starts or extends unlimited lives by `hours` (may be fractional) and shows it.
  virtual void setUnlimitedLife(double hours) = 0;
  virtual void pauseGame() = 0;
  virtual void resumeGame() = 0;
  // The map node's position, which the quit prompt saves.
  virtual engine::Vec2 mapPosition() const = 0;

 protected:
  const char* hostName() const override { return "the map host"; }
};
