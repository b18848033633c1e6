/*
 * Adapts the board rules to the interface the dialogs use. Values are read from the rules at the
 * moment of each call, so a dialog sees the current score or shot count, and requests are passed
 * straight on. The level number comes from a global instead, and leaving the level goes through
 * the two exit functions.
 */
#include "GameScene/Dialogs/GameLogicPlay.h"

#include "Common/run/SceneGlobals.h"
#include "Common/scenes/ScreenMode.h"
#include "GameScene/Logic/GameLogic.h"
#include "LoadingScene/SwitchScene.h"

GameLogicPlay::GameLogicPlay(GameLogic& logic, Exits exits)
    : logic_(logic), exits_(std::move(exits)) {
  // Each exit is filled in separately, so a caller may supply just one. Calling an empty
  // std::function throws, and the exit methods below call theirs without a check.
  if (!exits_.restartLevel) {
    exits_.restartLevel = [] {
      SwitchToNoBorderMode();
      SwitchScene("GameScene");
    };
  }
  if (!exits_.toWorldScene) exits_.toWorldScene = [] { SwitchScene("WorldScene"); };
}

int GameLogicPlay::level() const {
  return gCurrentLevel;
}
long long GameLogicPlay::score() const {
  return logic_.score;
}
int GameLogicPlay::stars() const {
  return logic_.lvStarNum;
}
std::string GameLogicPlay::gameMode() const {
  return logic_.gameMode;
}
int GameLogicPlay::goalNum() const {
  return logic_.goalNum;
}
int GameLogicPlay::goalNumTotal() const {
  return logic_.goalNumTotal;
}
int GameLogicPlay::bubbleNum() const {
  return logic_.bubbleNum;
}
void GameLogicPlay::continueTeach() {
  logic_.continueTeach();
}
void GameLogicPlay::setPurchaseTimeout(bool over) {
  logic_.purchaseTimeout = over;
}
void GameLogicPlay::purchaseContinue() {
  logic_.purchaseContinue();
}
void GameLogicPlay::unlockBooster() {
  logic_.unlockBooster();
}
void GameLogicPlay::facebookShareProcess() {
  logic_.facebookShareProcess();
}
void GameLogicPlay::restartLevel() {
  exits_.restartLevel();
}
void GameLogicPlay::toWorldScene() {
  exits_.toWorldScene();
}
