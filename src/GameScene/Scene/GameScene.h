#pragma once

#include <memory>
#include <string>

#include "Common/screens/LevelServices.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/PlayScreen.h"
#include "GameScene/Teach/InputGating.h"
#include "engine/core/Layer.h"

namespace engine {
class EventListenerKey;
class EventListenerTouch;
class PhysicsContact;
class PhysicsScene;
class PhysicsWorld;
class Scene;
struct Touch;
}  // namespace engine

class GameLogic;
class GameSceneUI;

// The level: a physics scene holding this one layer. The layer sets the level up in a fixed
// order at its entry, builds the walls, routes the physics contacts by node tag, runs the
// frame loop (the fixed physics step, then the board rules), turns touches into aiming and
// firing, opens the quit dialog on the back key, and on exit gives back the life of a level
// left before its first shot. It is the screen the board talks to (BoardScreen and
// PlayScreen), passing the calls on to its HUD, whose switches the board's input groups
// reach through setInputGroup.
class GameScene final : public engine::Layer,
                        public GameSceneApi,
                        public BoardScreen,
                        public PlayScreen {
 public:
  static constexpr const char* kSceneName = "GameScene";
  static constexpr float kManualStepAfter = 3.0f;  // seconds of automatic stepping at entry

  // The scene switch's factory for "GameScene": a physics scene with a new level layer for
  // gCurrentLevel. The screen goes to the fixed-height mode here; the rest waits for entry.
  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<GameScene> create(std::weak_ptr<engine::PhysicsWorld> world);
  explicit GameScene(std::weak_ptr<engine::PhysicsWorld> world);
  ~GameScene() override;

  void onEnter() override;
  void onExit() override;

  GameLogic& logic() { return *logic_; }
  GameSceneUI* hud() { return ui_.get(); }
  bool started() const { return logic_ != nullptr; }

  // Touch and key handling (also called by tests with design-surface points).
  bool onTouchBegan(engine::Vec2 location);
  void onTouchMoved(engine::Vec2 location);
  void onTouchEnded(engine::Vec2 location);
  void onBackKey();
  // The physics contact rules by tag; true lets the bodies collide.
  bool onContactBegin(const engine::PhysicsContact& contact);

  // The goal banner ended by itself: the teaching starts, the banner mark clears 0.4 s later.
  void onTargetDlgEnded();
  // A press of a skill (false) or booster (true) button ends a running teaching.
  void endTeachingByPress(bool booster);
  // The OK of the picture teaching.
  void continueTeach();
  // Retry stops the frame update before the level starts again.
  void stopFrameUpdate();
  void gotoWorldScene();

  // ---- GameSceneApi ----
  void restoreProgress() override;
  bool updatePhysics() const override { return updatePhysics_; }
  void setUpdatePhysics(bool on) override { updatePhysics_ = on; }
  GameSceneUIApi* gameUi() override;
  void enableKeyboard() override { keyboardEnabled_ = true; }
  void disableKeyboard() override { keyboardEnabled_ = false; }
  bool keyboardEnabled() const override { return keyboardEnabled_; }

  // ---- BoardScreen ----
  engine::Vec2 launcherSlotPosition(int slot) const override;
  engine::Vec2 goalImgScreenPosition() const override;
  void setShootBubbleNum(int shots) override;
  void warnMoveLeft(int shots) override;
  void setGoalNum(int goalNum) override;
  void showCombo(int combo) override;
  void addOneBounceBubble() override;
  void removeOneBounceBubble() override;
  void playGirlShot() override;
  void showTargetDlg(const std::string& gameMode) override;
  void showSpeedUp() override;
  void hideSpeedUp() override;
  void showMultiRemoveWord(const std::string& word) override;

  // ---- PlayScreen ----
  void setScore(long long score) override;
  void setScoreBarPercent(double percent) override;
  void showStar(int star) override;
  void updateSkillUI() override;
  void fillSkill(int color) override;
  void setInputGroup(teach::InputGroup group, bool on) override;
  void playGirlWin() override;
  void playGirlFail() override;
  void startGirlAnim() override;
  void showWinBanner() override;
  void addBlackMask() override;
  void removeBlackMask() override;
  void showGameFailDlg() override;
  void showGameWinDlg() override;
  void setFailDlgDiamonds(int diamonds) override;
  void showBuyDiamondDlg() override;
  void closeContinueDialog() override;
  void showBoosterUnlockDlg(const std::string& name) override;
  void showSharePanel(const ShareDecision& decision) override;
  void toMap() override;

 private:
  void init();
  void frameUpdate(float dt);
  void reportLevelStart();
  void applyInputGroup(teach::InputGroup group, bool on);
  bool touchesIgnored() const;

  std::weak_ptr<engine::PhysicsWorld> world_;
  std::unique_ptr<GameLogic> logic_;
  std::shared_ptr<GameSceneUI> ui_;
  std::shared_ptr<engine::Node> bg_;
  std::shared_ptr<engine::Node> wallNode_;
  std::shared_ptr<engine::EventListenerTouch> touchListener_;
  std::shared_ptr<engine::EventListenerKey> keyListener_;
  bool updatePhysics_ = false;
  bool keyboardEnabled_ = true;
  bool frameRunning_ = false;
  bool aiming_ = false;  // the current touch began with an aim
};
