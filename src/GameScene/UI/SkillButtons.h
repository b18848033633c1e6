#pragma once

#include <array>
#include <memory>

#include "engine/base/Geometry.h"

namespace engine {
class Button;
class LoadingBar;
class Node;
}  // namespace engine

class GameSceneUI;

// The four skill buttons of the bottom bar (1 Fire, 2 Flash, 3 Ice, 4 Wind; tags 401 to
// 404). The charge counts are the board's (skillBtnTable of GameLogic); these are the
// buttons: which show, the bar that climbs 4 a frame toward its target, the full glow, and
// the press that flies the skill into the ready bubble or opens the skill shop.
class SkillButtons final {
 public:
  struct Button {
    int tag = 0;
    bool active = false;
    double percent = 0;
    double showPercent = 0;
    bool fullShown = false;
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::LoadingBar> skillLoadingbar;
    std::shared_ptr<engine::Node> skillFullImg;
  };

  // Looks up Skill<i>, SkillLoadingBar<i> and SkillFull<i> under `bottomUI` and shows the
  // buttons the level's skill list names.
  SkillButtons(GameSceneUI& host, const std::shared_ptr<engine::Node>& bottomUI);

  // Targets from the board's counts; a first charge on levels 5, 8, 14 and 16 starts the
  // skill teaching.
  void updateSkillUI();
  // Button `color` full at once (bought, or a charge bubble removed).
  void fillSkill(int color);
  // The bars climb toward their targets; the glow comes at 100.
  void updateFrame();
  void setTouch(bool enabled);
  // Level-layer position of button i (1..4).
  engine::Vec2 position(int i) const;
  void skillBtnClicked(int i);

  const Button& button(int i) const { return buttons_[static_cast<size_t>(i - 1)]; }

 private:
  void showFull(Button& b);
  // The bottle-full frame animation of the button's colour, once, on the button.
  void playBottleFull(const Button& b);

  GameSceneUI& host_;
  std::array<Button, 4> buttons_;
};
