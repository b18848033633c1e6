/*
 * Builds the message box as a node tree and returns its root, with both labels left empty and each
 * part named so that it can be found and filled later. Panel, text and buttons hang on the root
 * around its origin, so moving the root moves the whole box.
 */
#include "Widgets/InfoDlgLayout.h"

#include "Common/UiFonts.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

namespace {

constexpr engine::Color4B kTextColor{0x4E, 0x3E, 0x66, 255};  // night, on the cream sheet
constexpr engine::Color4B kCaptionOutline{0x1B, 0x6E, 0x2C, 255};

}  // namespace

std::shared_ptr<engine::Node> buildInfoDlgLayout() {
  auto root = engine::Node::create();
  root->setName("Common/InfoDlg");

  auto panel = engine::Sprite::createWithSpriteFrameName("panel_s.png");
  panel->setName("Panel");
  panel->setAnchorPoint({0.5f, 0.5f});
  root->addChild(panel, 0);

  // The 460 by 190 text area is centred at y 45, so it reaches from y -50 to 140 and stays above
  // the OK button's centre at -120.
  auto info = engine::Label::createWithTTF("", uiFonts().body, 34, {460, 190},
                                           engine::TextHAlign::Center, engine::TextVAlign::Center);
  info->setName("InfoLabel");
  info->setTextColor(kTextColor);
  info->setAnchorPoint({0.5f, 0.5f});
  info->setPosition(0, 45);
  root->addChild(info, 1);

  auto ok = engine::Button::create("btn_green_m.png", "btn_green_m_pressed.png", "", true);
  ok->setName("InfoDlgOkBtn");
  ok->setAnchorPoint({0.5f, 0.5f});
  ok->setPosition(0, -120);
  root->addChild(ok, 1);
  auto caption = engine::Label::createWithTTF("", uiFonts().title, 40);
  caption->setName("LabelOk");
  caption->enableOutline(kCaptionOutline, 3);
  caption->setAnchorPoint({0.5f, 0.5f});
  // The caption is a child of the button, so half the button's size puts it in the middle, and 2
  // more points lift it slightly.
  caption->setPosition(ok->getContentSize().width / 2, ok->getContentSize().height / 2 + 2);
  ok->addChild(caption, 1);

  auto close = engine::Button::create("btn_close.png", "btn_close_pressed.png", "", true);
  close->setName("BtnClose");
  close->setAnchorPoint({0.5f, 0.5f});
  close->setPosition(250, 180);
  root->addChild(close, 2);
  return root;
}
