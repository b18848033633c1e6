#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

class GameSceneUI;

// The four in-level booster slots of the bottom bar, in the order of the level's booster
// list: an open slot holds the booster's button and its stored count, a closed one its
// lock. A press spends a stored booster (ColorBall, GuideLine, ThreeBall, DragonEgg) on the
// ready bubble or on the rest of the level, free on the booster's teaching level, and with
// none left opens the booster pack shop.
class BoosterSlots final {
 public:
  struct Slot {
    std::string name;  // empty: the level lists no booster here
    bool open = false;
    std::shared_ptr<engine::Node> boosterNode;
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Label> boosterNum;
    std::shared_ptr<engine::Node> bg;
    std::shared_ptr<engine::Node> lock;
  };

  BoosterSlots(GameSceneUI& host, const std::shared_ptr<engine::Node>& bottomUI);

  // Builds the four slots from the level's booster list.
  void initBoosters();
  // The first slot (1..4) the name is listed in.
  std::optional<int> getBoosterPos(const std::string& name) const;
  void setBoosterNum(const std::string& name);
  void setTouch(bool enabled);
  void setSlotTouch(int slot, bool enabled);
  bool hasButton(int slot) const;
  engine::Vec2 position(int slot) const;
  const Slot& slot(int i) const { return slots_[static_cast<size_t>(i - 1)]; }

  // The press of a booster's button, by name; nothing while a shot flies, the launcher
  // moves bubbles, or a skill flies into the ready bubble.
  void boosterClicked(const std::string& name);

 private:
  int stored(const std::string& name) const;
  // Saves the stored count + delta under the name and shows it.
  void changeStored(const std::string& name, int delta);
  bool isFreeUse(const std::string& name) const;
  void endTeaching();
  void shopFallBack(const std::string& name);

  GameSceneUI& host_;
  std::array<Slot, 4> slots_;
  // A free use of the teaching level was taken by the rainbow ball or the egg now set, so
  // its undo gives nothing back.
  bool colorBallFree_ = false;
  bool dragonEggFree_ = false;
};
