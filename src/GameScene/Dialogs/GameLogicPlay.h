#pragma once

#include <functional>

#include "GameScene/Dialogs/LevelPlay.h"

class GameLogic;

// The level's dialogs over the board rules of the level being played. The ways out are the
// level scene's: by default Retry switches back to the no-border screen and starts the
// level again, and the map is reached through the switch scene.
class GameLogicPlay final : public LevelPlay {
 public:
  struct Exits {
    std::function<void()> restartLevel;  // the frame update stops before this runs
    std::function<void()> toWorldScene;
  };

  GameLogicPlay(GameLogic& logic, Exits exits = {});

  int level() const override;
  long long score() const override;
  int stars() const override;
  std::string gameMode() const override;
  int goalNum() const override;
  int goalNumTotal() const override;
  int bubbleNum() const override;
  void continueTeach() override;
  void setPurchaseTimeout(bool over) override;
  void purchaseContinue() override;
  void unlockBooster() override;
  void facebookShareProcess() override;
  void restartLevel() override;
  void toWorldScene() override;

 private:
  GameLogic& logic_;  // owned by the level layer, which outlives its dialogs
  Exits exits_;
};
