#pragma once

#include <string>

#include "Common/dialogs/DlgHost.h"
#include "Common/scenes/ScreenLayer.h"
#include "engine/base/Geometry.h"

// What the board rules, the progress services and the foundation call on the level
// screen (GameScene) and its HUD (GameSceneUI). The screens implement these; tests use
// fakes.

class GameSceneUIApi : public DlgHost {
 public:
  // Score bar and counters.
  virtual void initScoreBar() = 0;
  virtual void setScore(int score) = 0;
  virtual void setScoreBarPercent(float percent) = 0;
  virtual void showStar(int star) = 0;  // 1..3: the star mark becomes visible
  virtual void setShootBubbleNum(int shots) = 0;
  virtual void setGoalNum(int count) = 0;
  // Screen position of the goal picture: where freed kittens and stars fly.
  virtual engine::Vec2 goalImgWorldPos() const = 0;
  virtual void showCombo(int combo) = 0;

  // Teaching.
  virtual void showTeachHand() = 0;
  virtual void hideTeachHand() = 0;
  virtual void hideTextTeachDlg() = 0;
  virtual void showWatchVideoDlg() = 0;
  virtual engine::Vec2 skillButtonPos(int index) const = 0;  // 1..4
  virtual engine::Vec2 boosterSlotPos(int slot) const = 0;   // 1..4
  virtual bool boosterSlotHasButton(int slot) const = 0;
  virtual void setBoosterSlotTouch(int slot, bool enabled) = 0;

  // Input groups.
  virtual void disableBoosterTouch() = 0;
  virtual void enableBoosterTouch() = 0;
  virtual void disableSkillTouch() = 0;
  virtual void enableSkillTouch() = 0;
  virtual void disableLauncherTouch() = 0;
  virtual void enableLauncherTouch() = 0;
  virtual void disableSettingTouch() = 0;
  virtual void enableSettingTouch() = 0;

  // Skills and pegs.
  virtual void updateSkillUI() = 0;
  virtual void fillSkill(int color) = 0;
  virtual void addOneBounceBubble() = 0;
  virtual void removeOneBounceBubble() = 0;
  virtual void startGirlAnim() = 0;

  // End of a level.
  virtual void showGameFailDlg() = 0;
  virtual void showGameWinDlg() = 0;
  virtual void showBoosterUnlockDlg(const std::string& name) = 0;
  virtual void showLevelUp(int level, int passedFriends) = 0;
  virtual void showNewRecord(int level, int score) = 0;
  virtual void setFailDlgDiamonds(int diamonds) = 0;

 protected:
  const char* hostName() const override { return "the level host"; }
};

class GameSceneApi : public ScreenLayer {
 public:
  std::string name() const override { return "GameScene"; }
  // After a progress restore: back to the map.
  virtual void restoreProgress() = 0;
  // The fixed physics step runs while this is on.
  virtual bool updatePhysics() const = 0;
  virtual void setUpdatePhysics(bool on) = 0;
  virtual GameSceneUIApi* gameUi() = 0;
  DlgHost* ui() override { return gameUi(); }
};
