#pragma once

#include <string>

#include "engine/base/Geometry.h"

// What the board calls on the level screen and its HUD. The level scene implements it;
// tests use a stand-in that writes the calls down.
class BoardScreen {
 public:
  virtual ~BoardScreen() = default;

  // Launcher slot node "ShootBubble<i>" (1 ready, 2 waiting, 4 and 3 the three-ball
  // waiting places), in level-layer points.
  virtual engine::Vec2 launcherSlotPosition(int slot) const = 0;
  // Screen position of the goal picture, where kittens and stars fly.
  virtual engine::Vec2 goalImgScreenPosition() const = 0;

  virtual void setShootBubbleNum(int shots) = 0;
  virtual void warnMoveLeft(int shots) = 0;
  virtual void setGoalNum(int goalNum) = 0;
  virtual void showCombo(int combo) = 0;
  virtual void addOneBounceBubble() = 0;
  virtual void removeOneBounceBubble() = 0;
  // The shooter plays "fashe" once, then loops "daiji".
  virtual void playGirlShot() = 0;
  virtual void showTargetDlg(const std::string& gameMode) = 0;
  virtual void showSpeedUp() = 0;
  virtual void hideSpeedUp() = 0;
  // The level scene's fixed physics step runs while this is on.
  virtual void setUpdatePhysics(bool on) = 0;
  // The banner of a big drop ("Cool", "Great", "Amazing").
  virtual void showMultiRemoveWord(const std::string& word) = 0;
};
