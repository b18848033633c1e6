#pragma once

#include <map>
#include <memory>
#include <string>

#include "Common/dialogs/ScreenDlgHost.h"
#include "Common/screens/MapServices.h"
#include "WorldScene/Hud/MapDialog.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

class FacebookConnectDlg;
class SettingWidget;
class SideDlg;
class WorldScene;
class WorldSceneDialogHost;

// The world map's head-up display and dialog host: the top bar (diamonds, lives and their
// timer, the shop, invite and sale buttons), the bottom bar (the prize wheel), the settings
// widget, and every dialog of the map, each made on first use through its registered
// factory (MapDialog.h). Built anew on every visit of the map.
class WorldSceneUI final : public ScreenDlgHost<WorldSceneUIApi> {
 public:
  static constexpr const char* kTopLayout = "WorldScene/WorldSceneTopUI";
  static constexpr const char* kBottomLayout = "WorldScene/BottomUI";
  static constexpr int kMaskZ = 120;
  static constexpr int kInfoDlgZ = 99999;
  static constexpr int kSettingZ = 5;

  static std::shared_ptr<WorldSceneUI> create(WorldScene& scene);
  explicit WorldSceneUI(WorldScene& scene);
  ~WorldSceneUI() override;

  // The bars, the settings widget and the wheel button.
  void addUI();
  WorldScene& worldScene() { return scene_; }

  // ---- Level and lock taps, and the lock's opening ----
  void doLvEnter(int level);
  void doLockBtnClick(int lock);
  // Opens the lock whose wait runs and walks on to the next level; nothing without a wait.
  void unlockMapLock();
  // The map's part of a lock just opened: its button off, the glow gone, the walk to the
  // level it opened.
  void showOpenedLock(int lock);
  void updateEpisodeUnlock(const std::string& day, const std::string& hour,
                           const std::string& minute);
  // The unlock dialog taken off the screen at once when its wait ends.
  void hideUnlockDlg();
  int lvToEnter() const { return lvToEnter_; }
  int levelToUnlock() const { return levelToUnlock_; }

  // ---- Dialogs ----
  void showEnterDlg(int level) override;
  void hideEnterDlg(Callback then) override;
  void showBuyLifeDlg();
  void showUnlockDlg(int lock);
  void showNewEpisodeStartDlg();
  void showNoMoreLevelDlgDlg();
  void showQuitDlg() override;
  void showRateDlg();
  void showSuperSaleDlg(int type);
  void showLotteryDlg(Callback then);
  void showCrossPromotionDlg(Callback then);
  void showInviteFriendDlg() override;
  void showAskForLifeDlg();
  void showAskForUnlockDlg();
  void showBuyDiamondDlg() override;
  void showBuyMultiBoosterDlg(const std::string& name) override;
  void hideBuyMultiBoosterDlg(Callback then) override;
  void showStory(const std::string& character, const std::string& text);
  void clearStory();
  void closeStory();
  // The dialog of that name when it has been made on this visit, else null.
  MapDialog* dialog(const std::string& name) const;

  // ---- Counts and labels ----
  void setGold(int count) override;
  void provideDiamond(int count) override;
  void setLife(int count) override;
  void setRecoverTime(const std::string& text);
  // Unlimited lives: the sign instead of the count.
  void showUnlimited(bool on);
  void setStartBoosterNum(const std::string& name) override;
  void addWatchVideoMove() override;
  // Purchase popups. Where a popup cannot be opened, the purchase goes on at once and its end
  // shows in the message box, so a purchase never leaves a dialog counted.
  void showPurchaseConnectDlg(Callback then) override;
  void hidePurchaseConnectDlg(Callback then) override;
  void showPurchaseSuccessDlg() override;
  void showPurchaseFailDlg() override;
  // The wheel button from the day's record (spins left, from level 16 on).
  void updateLotteryButton();
  void setSaleVisible(bool visible);
  void setSaleTime(const std::string& text);

  // The map's Facebook connect dialog (made with the bars).
  FacebookConnectDlgApi* facebookConnectDlg() override;
  FacebookConnectDlg* connectDlg() const { return facebookConnectDlg_.get(); }

  // WorldSceneUIApi
  bool sideDlgActive() const override;
  void hideMessageDlg() override;
  // The side panel of this visit (null before addUI).
  SideDlg* sideDlg() const { return sideDlg_.get(); }
  void disableSettingTouch() override;
  void enableSettingTouch() override;

  // For tests and scripts.
  engine::Label* diamondNumLabel() const { return diamondNumLabel_.get(); }
  engine::Label* lifeNumLabel() const { return lifeNumLabel_.get(); }
  engine::Label* lifeRecoverTmLabel() const { return lifeRecoverTmLabel_.get(); }
  engine::Node* unlimitedImg() const { return unlimitedImg_.get(); }
  engine::Button* superSaleBtn() const { return superSaleBtn_.get(); }
  engine::Label* superSaleBtnTmLabel() const { return superSaleBtnTmLabel_.get(); }
  engine::Button* lotteryBtn() const { return lotteryBtn_.get(); }
  engine::Label* numberOfLotteryChance() const { return numberOfLotteryChance_.get(); }

 protected:
  const char* hostName() const override { return "the map host"; }
  bool reshowDialog(const std::string& name) override;

 private:
  // The one place a map dialog is made and shown: made on first use at `z`, `dialog NAME`
  // traced, then its show. False (and one log line) when no dialog of that name is in the
  // game; nothing is counted then.
  bool openDialog(const std::string& name, int z, const MapDialogArgs& args);
  MapDialog* ensureDialog(const std::string& name, int z);
  void buildTopBar();
  void buildBottomBar();
  void enterOrBuyLives(int level);
  void setTopButtonsTouch(bool on);

  WorldScene& scene_;  // the parent: it outlives the host
  std::shared_ptr<engine::Node> topBar_;
  std::shared_ptr<engine::Node> bottomBar_;
  std::shared_ptr<engine::Label> diamondNumLabel_;
  std::shared_ptr<engine::Label> lifeNumLabel_;
  std::shared_ptr<engine::Label> lifeRecoverTmLabel_;
  std::shared_ptr<engine::Node> unlimitedImg_;
  std::shared_ptr<engine::Button> buyDiamondBtn_;
  std::shared_ptr<engine::Button> buyLifeBtn_;
  std::shared_ptr<engine::Button> inviteFriendBtn_;
  std::shared_ptr<engine::Button> superSaleBtn_;
  std::shared_ptr<engine::Label> superSaleBtnTmLabel_;
  std::shared_ptr<engine::Button> lotteryBtn_;
  std::shared_ptr<engine::Label> numberOfLotteryChance_;
  std::shared_ptr<SettingWidget> settingWidget_;
  std::unique_ptr<WorldSceneDialogHost> sideDlgHost_;
  std::shared_ptr<SideDlg> sideDlg_;
  std::shared_ptr<FacebookConnectDlg> facebookConnectDlg_;
  std::map<std::string, std::shared_ptr<MapDialog>> dialogs_;
  int lvToEnter_ = 0;
  int levelToUnlock_ = 0;
};
