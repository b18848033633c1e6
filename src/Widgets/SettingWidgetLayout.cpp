/*
 * Builds the settings widget from an arch container, a button panel and the gear. All three stand
 * on the same point, so offsets inside the first two count from the gear's centre, and rising z
 * orders draw the panel over the arch and the gear over both.
 */
#include "Widgets/SettingWidgetLayout.h"

#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

namespace {

constexpr engine::Vec2 kGear{64, 64};

// The x of 0 keeps the buttons in one column; a y of 112 in the panel ends up 176 points above the
// widget's bottom edge.
std::shared_ptr<engine::Button> iconButton(const char* name, const char* frame, float y) {
  auto button = engine::Button::create(frame, "", "", true);
  button->setName(name);
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(0, y);
  return button;
}

}  // namespace

std::shared_ptr<engine::Node> buildSettingWidgetLayout() {
  auto root = engine::Node::create();
  root->setName("Common/SettingWidget");

  // The arch grows from the gear's centre: its picture stands on the container's origin.
  auto arch = engine::Node::create();
  arch->setName("SettingWidgetArch");
  arch->setPosition(kGear);
  auto column = engine::Sprite::createWithSpriteFrameName("tip_bg.png");
  column->setAnchorPoint({0.5f, 0.5f});
  column->setRotation(-90);
  column->setScale(0.8f, 1.1f);
  // After the quarter turn the picture's width runs upwards, so half the scaled width sets its
  // lower end on the origin. A picture 300 wide is lifted by 120 and reaches from 0 to 240.
  column->setPosition(0, column->getContentSize().width * 0.8f / 2);
  arch->addChild(column);
  root->addChild(arch, 0);

  auto panel = engine::Node::create();
  panel->setName("Panel");
  panel->setPosition(kGear);
  panel->addChild(iconButton("BtnSound", "icon_sound_on.png", 112));
  panel->addChild(iconButton("BtnMusic", "icon_music_on.png", 202));
  panel->addChild(iconButton("BtnQuit", "icon_back.png", 292));
  root->addChild(panel, 1);

  auto gear = engine::Button::create("icon_gear.png", "", "", true);
  gear->setName("BtnSetting");
  gear->setAnchorPoint({0.5f, 0.5f});
  gear->setPosition(kGear);
  root->addChild(gear, 2);
  return root;
}
