/*
 * Draws an enlarged black layer and listens for touches while the mask is on stage. init fixes the
 * alpha and the swallow choice, onEnter turns that choice into a listener and onExit takes the
 * listener away, so a mask that enters again gets a new one. The start of a touch is routed to
 * onTouchBegan, which looks at the current screen before claiming it.
 */
#include "Common/dialogs/MaskLayer.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/run/Globals.h"
#include "Common/scenes/ScreenLayer.h"
#include "Conf/DesignSize.h"
#include "engine/core/Director.h"
#include "engine/core/EventListenerTouch.h"
#include "engine/nodes/ColorLayer.h"

namespace {

// Half as large again as the design surface, about its centre: wide enough for the widest
// visible area of the fixed-height mode and tall enough for the no-border one.
constexpr float kCoverScale = 1.5f;

}  // namespace

std::shared_ptr<MaskLayer> MaskLayer::create(uint8_t alpha, bool touchable) {
  auto mask = std::make_shared<MaskLayer>();
  mask->init(alpha, touchable);
  return mask;
}

void MaskLayer::init(uint8_t alpha, bool touchable) {
  alpha_ = alpha;
  touchable_ = touchable;
  setName("MaskLayer");
  dim_ = engine::ColorLayer::create({0, 0, 0, alpha}, kDesignWidth, kDesignHeight);
  // With the anchor in the middle the scale grows evenly on all sides: at 1.5 a surface 1000 wide
  // reaches from -250 to 1250.
  dim_->setAnchorPoint({0.5f, 0.5f});
  dim_->setPosition(kDesignWidth / 2, kDesignHeight / 2);
  dim_->setScale(kCoverScale);
  addChild(dim_);
}

void MaskLayer::onEnter() {
  engine::Layer::onEnter();
  if (listener_) return;
  listener_ = engine::EventListenerTouch::create();
  // The two settings are opposites: a touchable mask must not swallow.
  listener_->setSwallowTouches(!touchable_);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  listener_->onTouchBegan = [this, weak](const engine::Touch&) {
    // The locked pointer holds the mask for the whole call, even if hiding the panel drops it from
    // the host.
    auto self = weak.lock();
    return self ? onTouchBegan() : false;
  };
  gDirector->eventDispatcher().addListenerWithSceneGraphPriority(listener_, *this);
}

void MaskLayer::onExit() {
  if (listener_) {
    // The dispatcher is given the raw pointer, so this has to come before the reset.
    gDirector->eventDispatcher().removeListener(listener_.get());
    listener_.reset();
  }
  engine::Layer::onExit();
}

bool MaskLayer::onTouchBegan() {
  auto screen = gCurrentScene.lock();
  if (screen && screen->name() == "WorldScene") {
    DlgHost* ui = screen->ui();
    if (ui && ui->sideDlgActive()) ui->hideMessageDlg();
  }
  return true;
}
