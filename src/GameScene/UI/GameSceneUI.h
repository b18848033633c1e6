#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "Common/dialogs/ScreenDlgHost.h"
#include "Common/screens/LevelServices.h"
#include "GameScene/LevelEnd/ShareDecision.h"
#include "GameScene/Teach/TeachView.h"
#include "GameScene/UI/LevelDialog.h"

namespace engine {
class Button;
class Label;
class LoadingBar;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class BoosterSlots;
class GameLogic;
class GameScene;
class SettingWidget;
class SkillButtons;

// The level's HUD and dialog host, one object built by the level scene at each entry.
// As HUD it shows the top bar (goal, score, level, score bar with its star marks), the
// bottom bar (combo and moves-left banners, skill and booster buttons), the launcher in the
// level layer (slots, shots counter, switch button, the girl; the pegs are the board's),
// the goal banner, the speed-up tip and the teaching hand. As dialog host it keeps the
// open-dialog count, the one dim mask and the restore stack, and opens every level dialog
// by name through the level dialog registry (LevelDialog.h), made on first use.
class GameSceneUI final : public ScreenDlgHost<GameSceneUIApi>, public teach::TeachView {
 public:
  static std::shared_ptr<GameSceneUI> create(GameScene& scene, GameLogic& logic);
  GameSceneUI(GameScene& scene, GameLogic& logic);
  ~GameSceneUI() override;

  GameScene& gameScene() { return scene_; }
  GameLogic& logic() { return logic_; }

  // ---- HUD, called by the level scene ----
  // Shots, goal count, score, boosters, the level label, the score bar and the goal icon.
  void initUI();
  // The level layer place of launcher slot 1..4.
  engine::Vec2 launcherSlotPosition(int slot) const;
  void warnMoveLeft(int shots);
  void showTargetDlg(const std::string& mode);
  // A tap on the goal banner ends it early; false when no banner is on screen.
  bool endTargetDlgEarly();
  void showSpeedUp();
  void hideSpeedUp();
  void playGirlShot();
  void playGirlWin();
  void playGirlFail();
  void showMultiRemoveWord(const std::string& word);
  void showWinBanner();
  // The three-ball launcher: slots 3 and 4 show, slot 2 hides.
  void showThreeBallSlots();
  // After the win: a share panel by the decision, or the way back to the map.
  void showSharePanel(const ShareDecision& decision);
  void showInfoDlg(const std::string& text) override;
  // The skill bars climb toward their targets; once a frame.
  void updateFrame();

  // ---- GameSceneUIApi ----
  void initScoreBar() override;
  void setScore(int score) override;
  void setScoreBarPercent(float percent) override;
  void showStar(int star) override;
  void setShootBubbleNum(int shots) override;
  void setGoalNum(int count) override;
  engine::Vec2 goalImgWorldPos() const override;
  void showCombo(int combo) override;
  void showTeachHand() override;
  void hideTeachHand() override;
  void hideTextTeachDlg() override;
  void showWatchVideoDlg() override;
  engine::Vec2 skillButtonPos(int index) const override;
  engine::Vec2 boosterSlotPos(int slot) const override;
  bool boosterSlotHasButton(int slot) const override;
  void setBoosterSlotTouch(int slot, bool enabled) override;
  void disableBoosterTouch() override;
  void enableBoosterTouch() override;
  void disableSkillTouch() override;
  void enableSkillTouch() override;
  void disableLauncherTouch() override;
  void enableLauncherTouch() override;
  void disableSettingTouch() override;
  void enableSettingTouch() override;
  void updateSkillUI() override;
  void fillSkill(int color) override;
  void addOneBounceBubble() override {}     // the board raises and draws its pegs
  void removeOneBounceBubble() override {}  // likewise
  void startGirlAnim() override;
  void showGameFailDlg() override;
  void showGameWinDlg() override;
  void showBoosterUnlockDlg(const std::string& name) override;
  void showLevelUp(int level, int passedFriends) override;
  void showNewRecord(int level, int score) override;
  void setFailDlgDiamonds(int diamonds) override;

  // ---- DlgHost: the level's dialogs ----
  void removeBlackMask() override;
  void restoreDlg() override;
  void showQuitDlg() override;
  void showBuyDiamondDlg() override;
  void showBuyMultiBoosterDlg(const std::string& name) override;
  void hideBuyMultiBoosterDlg(Callback then) override;
  void showBuyBoosterDlg(const std::string& name) override;
  void showInviteFriendDlg() override;
  void showTextTeachDlg(const TextTeachRecord& info) override;
  void showGraphTeachDlg(const GraphTeachRecord& info) override;
  void showRetryDlg() override;
  void hideRetryDlg(Callback then) override;
  void hideGameWinDlg(Callback then) override;
  void hideGameFailDlg(Callback then) override;
  void showPurchaseConnectDlg(Callback then) override;
  void hidePurchaseConnectDlg(Callback then) override;
  void showPurchaseSuccessDlg() override;
  void showPurchaseFailDlg() override;
  void setGold(int) override {}  // the level shows no diamond count outside the offer
  void provideDiamond(int count) override;
  void setBoosterNum(const std::string& name) override;
  void setStartBoosterNum(const std::string& name) override;
  void addWatchVideoMove() override;

  // ---- TeachView ----
  void showArrow(const teach::ArrowPlacement& arrow) override;
  void hideArrow() override;

  // The dialog of that name made in this level, or nullptr.
  LevelDialog* dialog(const std::string& name) const;

  // For tests and scripts.
  engine::Node* topUI() const { return topUI_.get(); }
  engine::Node* bottomUI() const { return bottomUI_.get(); }
  engine::Node* launcher() const { return launcher_.get(); }
  engine::Node* targetDlg() const { return targetDlg_.get(); }
  engine::Node* speedUpNode() const { return speedUpNode_.get(); }
  engine::Node* teachOpHand() const { return teachOpHand_.get(); }
  engine::Label* scoreLabel() const { return scoreLabel_.get(); }
  engine::Label* shootBubbleNum() const { return shootBubbleNum_.get(); }
  engine::Label* redShootBubbleNum() const { return redShootBubbleNum_.get(); }
  engine::LoadingBar* scoreBar() const { return scoreBar_.get(); }
  engine::Node* starMark(int i) const;
  engine::Node* starMarkBg(int i) const;
  engine::Node* comboBg() const { return comboBg_.get(); }
  engine::SkeletonAnimation* girlAnim() const { return girlAnim_.get(); }
  const std::string& girlTrack() const { return girlTrack_; }
  SkillButtons& skillButtons() { return *skills_; }
  BoosterSlots& boosterSlots() { return *boosters_; }
  SettingWidget* settingWidget() const { return settingWidget_.get(); }
  bool firstCharge = true;

 protected:
  bool reshowDialog(const std::string& name) override;
  const char* hostName() const override { return "the level host"; }

 private:
  // Where a dialog lives, and who adds its mask and count when it opens.
  struct DialogRule {
    bool inLevelLayer = false;  // else in the HUD
    int z = 200;
    bool hostAddsMaskAndCount = false;
  };
  static DialogRule dialogRule(const std::string& name);

  void init();
  void addTopUI();
  void addBottomUI();
  void placePegs();
  void onSwitchBubble();
  // Makes the dialog on first use, traces it, adds mask and count where the table says,
  // and shows it. False when no such dialog is in the game.
  bool openDialog(const std::string& name, const LevelDialogArgs& args = {});
  LevelDialog* ensureDialog(const std::string& name);
  void hideDialog(const std::string& name, Callback then);
  // Without a win dialog the level still ends: the way a Next would go.
  void endWonLevelWithoutDialog();

  GameScene& scene_;  // the level layer: the parent, it outlives the HUD
  GameLogic& logic_;  // owned by the level layer, made before the HUD and gone after it

  std::shared_ptr<engine::Node> topUI_;
  std::shared_ptr<engine::Node> bottomUI_;
  std::shared_ptr<engine::Node> launcher_;
  std::shared_ptr<engine::Label> goalNumLabel_;
  std::shared_ptr<engine::Label> scoreLabel_;
  std::shared_ptr<engine::Label> levelLabel_;
  std::shared_ptr<engine::Node> goalImgNode_;
  std::shared_ptr<engine::LoadingBar> scoreBar_;
  std::array<std::shared_ptr<engine::Node>, 3> starBg_;
  std::array<std::shared_ptr<engine::Node>, 3> star_;
  std::shared_ptr<engine::Label> shootBubbleNum_;
  std::shared_ptr<engine::Label> redShootBubbleNum_;
  std::shared_ptr<engine::Button> btnSwitchBubble_;
  std::shared_ptr<engine::Node> comboBg_;
  std::shared_ptr<engine::Label> comboNum_;
  std::shared_ptr<engine::Node> maxImg_;
  std::shared_ptr<engine::Node> hitImg_;
  std::shared_ptr<engine::Node> warnMoveBg_;
  std::shared_ptr<engine::Label> warnMoveLeftLabel_;
  std::shared_ptr<engine::Node> girlNode_;
  std::shared_ptr<engine::SkeletonAnimation> girlAnim_;
  std::string girlTrack_;
  std::array<std::shared_ptr<engine::Node>, 4> shootBubble_;
  std::shared_ptr<engine::Node> targetDlg_;
  bool targetDlgOnScreen_ = false;
  std::shared_ptr<engine::Node> speedUpNode_;
  std::shared_ptr<engine::Node> teachOpHand_;
  std::shared_ptr<engine::Sprite> arrow_;
  std::shared_ptr<SettingWidget> settingWidget_;
  std::unique_ptr<SkillButtons> skills_;
  std::unique_ptr<BoosterSlots> boosters_;
  std::map<std::string, std::shared_ptr<LevelDialog>> dialogs_;
  bool shotsRed_ = false;
};
