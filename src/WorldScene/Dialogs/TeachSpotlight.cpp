/*
 * Darkens the screen except for a disc and writes a text above it. An inverted clipping node draws
 * the dark layer only where the stencil is not, so moving the stencil moves the opening. The nodes
 * are built once, hidden, and light then repositions them on each call.
 */
#include "WorldScene/Dialogs/TeachSpotlight.h"

#include "Common/run/Globals.h"
#include "Common/ui/UiFonts.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace {
constexpr float kTextAbove = 150;  // from the lit disc's centre
constexpr float kTextWidth = 600;
}  // namespace

std::shared_ptr<TeachSpotlight> TeachSpotlight::create() {
  auto s = std::make_shared<TeachSpotlight>();
  s->init();
  return s;
}

void TeachSpotlight::init() {
  setName("TeachSpotlight");
  hole_ = engine::Node::create();
  hole_->addChild(engine::Sprite::create(kStencil));
  clip_ = engine::ClippingNode::create(hole_);
  clip_->setInverted(true);
  clip_->setAlphaThreshold(0);
  // The layer is 1.5 times the visible size and shifted back by a quarter, leaving a margin on all
  // sides: for a width of 640 it spans -160 to 800.
  auto dark = engine::ColorLayer::create({0, 0, 0, kAlpha}, gVisibleSize.width * 1.5f,
                                         gVisibleSize.height * 1.5f);
  dark->setPosition(gVisibleOrigin.x - gVisibleSize.width * 0.25f,
                    gVisibleOrigin.y - gVisibleSize.height * 0.25f);
  clip_->addChild(dark);
  addChild(clip_);
  text_ = engine::Label::createWithTTF("", uiFonts().title, 34, {kTextWidth, 0},
                                       engine::TextHAlign::Center, engine::TextVAlign::Center);
  text_->enableOutline({60, 40, 110, 255}, 3);
  addChild(text_, 1);
  setVisible(false);
}

void TeachSpotlight::light(engine::Vec2 worldPoint, const std::string& text) {
  const engine::Vec2 p = convertToNodeSpace(worldPoint);
  hole_->setPosition(p.x, p.y);
  text_->setString(text);
  // Centred on the screen rather than on the disc, so a tray near an edge does not push the
  // 600-wide text out.
  text_->setPosition(gVisibleOrigin.x + gVisibleSize.width / 2, p.y + kTextAbove);
  setVisible(true);
}
