#pragma once

#include <memory>

#include "WorldScene/Dialogs/MapDialogHost.h"

class TeachSpotlight;
class WorldScene;
class WorldSceneUI;

// The map HUD as the map dialogs see it: every operation forwards to the HUD
// (WorldSceneUI) or its scene (WorldScene). One per dialog the HUD makes; it lives as long as
// that dialog, and both go with the HUD.
class WorldSceneDialogHost final : public MapDialogHost {
 public:
  explicit WorldSceneDialogHost(WorldSceneUI& ui);

  // DlgHost
  int dlgNest() const override;
  void addDlgNest() override;
  void removeDlgNest() override;
  void addBlackMask(bool swallow = false) override;
  void removeBlackMask() override;
  void addTeachBlackMask() override;
  void processDlgOut() override;
  void addRestore(const std::string& name) override;
  void restoreDlg() override;
  int restoreCount() const override;
  void dropRestoreTop() override;
  void showInfoDlg(const std::string& text) override;
  void showQuitDlg() override;
  void showBuyDiamondDlg() override;
  void showBuyMultiBoosterDlg(const std::string& name) override;
  void showInviteFriendDlg() override;
  void showPurchaseConnectDlg(Callback then) override;
  void hidePurchaseConnectDlg(Callback then) override;
  void showPurchaseSuccessDlg() override;
  void showPurchaseFailDlg() override;
  void setGold(int count) override;
  void setLife(int count) override;
  void setStartBoosterNum(const std::string& name) override;
  bool hasDlgActive() const override;

  // WorldSceneUIApi
  bool sideDlgActive() const override;
  void disableSettingTouch() override;
  void enableSettingTouch() override;

  // MapDialogHost
  void showBuyLifeDlg() override;
  void showNewEpisodeStartDlg(std::optional<int> openedLock) override;
  void showCrossPromotionDlg(Callback then) override;
  void showAskForLifeDlg() override;
  void showAskForUnlockDlg() override;
  void facebookLogin() override;
  bool facebookLoggedIn() override;
  void unlockMapLock() override;
  void showOpenedLock(int lock) override;
  void setLotteryChances(int left) override;
  void showStartBoosterTeach(engine::Vec2 worldPoint, const std::string& text) override;
  bool teachDlgVisible() const override;
  void removeTeach() override;
  void removeForwardMask() override;
  void addUserLife(int n) override;
  void setUnlimitedLife(double hours) override;
  void pauseGame() override;
  void resumeGame() override;
  engine::Vec2 mapPosition() const override;

 private:
  WorldSceneUI& ui_;
  WorldScene& scene_;
  std::weak_ptr<TeachSpotlight> spotlight_;  // the HUD's child, made on first use
};
