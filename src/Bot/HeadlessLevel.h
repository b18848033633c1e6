#pragma once

#include <cstdint>
#include <memory>

#include "GameScene/Logic/BoardScreen.h"

namespace engine {
class Node;
class PhysicsScene;
class PhysicsWorld;
}  // namespace engine

class GameLogic;

namespace bot {

// The screen a headless level talks to: launcher slots where the launcher layout puts
// them, the physics switch, and nothing drawn.
class QuietScreen final : public BoardScreen {
 public:
  engine::Vec2 launcherSlotPosition(int slot) const override;
  engine::Vec2 goalImgScreenPosition() const override { return {80, 1220}; }
  void setShootBubbleNum(int) override {}
  void warnMoveLeft(int) override {}
  void setGoalNum(int) override {}
  void showCombo(int) override {}
  void addOneBounceBubble() override {}
  void removeOneBounceBubble() override {}
  void playGirlShot() override {}
  void showTargetDlg(const std::string&) override {}
  void showSpeedUp() override {}
  void hideSpeedUp() override {}
  void setUpdatePhysics(bool on) override { updatePhysics = on; }
  void showMultiRemoveWord(const std::string&) override {}
  bool updatePhysics = false;
};

// One shipped level set up on a physics scene of its own, as the level screen sets it up,
// with the level's random source seeded once with `seed`. Each frame is one physics step
// (while the board has it on) and the level's frame update, on the virtual clock. The
// engine must be prepared (bot::prepare) first.
class HeadlessLevel final {
 public:
  HeadlessLevel(int level, uint64_t seed);
  ~HeadlessLevel();
  HeadlessLevel(const HeadlessLevel&) = delete;
  HeadlessLevel& operator=(const HeadlessLevel&) = delete;

  GameLogic& logic() { return *logic_; }
  engine::PhysicsWorld& world() { return *world_; }
  bool physicsOn() const { return screen_.updatePhysics; }
  // One frame of the director (actions, timers and the board's frame update).
  void frame();

 private:
  QuietScreen screen_;
  std::shared_ptr<engine::PhysicsScene> scene_;
  std::shared_ptr<engine::PhysicsWorld> world_;
  std::shared_ptr<engine::Node> layer_;
  std::unique_ptr<GameLogic> logic_;
};

}  // namespace bot
