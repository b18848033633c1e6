/*
 * Plays a timed, full-screen ad. create() builds the picture once, onEnter() puts up the touch
 * cover and starts the frame updates, and update() adds up the time until the overlay takes itself
 * away. The countdown and the bar are both worked out in refresh() from seconds_ and played_, so
 * they can't drift apart. build() sets up either bar_ or blockFill_, so both are tested before
 * use.
 */
#include "host/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/Sprite.h"

namespace host {

namespace kit = overlaykit;

namespace {
constexpr float kBlockBarWidth = 420;  // the bar without the kit's pictures
}  // namespace

std::shared_ptr<AdOverlay> AdOverlay::create(const std::string& caption, double seconds,
                                             const OverlayFonts& fonts) {
  auto overlay = std::make_shared<AdOverlay>();
  overlay->setName(kName);
  // A negative length becomes 0: the ad shows a full bar and goes at its first update.
  overlay->seconds_ = std::max(seconds, 0.0);
  overlay->build(caption, fonts);
  return overlay;
}

void AdOverlay::build(const std::string& caption, const OverlayFonts& fonts) {
  addChild(kit::screenCover({24, 18, 38, 240}), 0, "Cover");
  const engine::Vec2 centre = kit::screenCentre();

  auto title =
      kit::outlinedLabel(caption, fonts.title, 120, {255, 255, 255, 255}, {88, 70, 190, 255}, 6);
  title->setName("Caption");
  title->setPosition(centre + engine::Vec2{0, 90});
  addChild(title, 1);

  countdown_ = kit::outlinedLabel("", fonts.title, 80, kit::kGold, {126, 74, 0, 255}, 4);
  countdown_->setName("Countdown");
  countdown_->setPosition(centre + engine::Vec2{0, -36});
  addChild(countdown_, 1);

  const engine::Vec2 barAt = centre + engine::Vec2{0, -136};
  if (kit::hasFrame("progress_bg.png") && kit::hasFrame("progress_fill.png")) {
    auto back = engine::Sprite::createWithSpriteFrameName("progress_bg.png");
    back->setPosition(barAt);
    addChild(back, 1);
    bar_ = engine::LoadingBar::create("progress_fill.png", 0, true);
  } else {
    auto back = engine::ColorLayer::create({255, 255, 255, 60}, kBlockBarWidth, 16);
    // The layer is placed by its lower left corner, so half its width and height come off to
    // centre it.
    back->setPosition(barAt - engine::Vec2{kBlockBarWidth / 2, 8});
    addChild(back, 1);
    blockFill_ = engine::ColorLayer::create({110, 214, 74, 255}, 0, 16);
    blockFill_->setPosition(back->getPosition());
    addChild(blockFill_, 2);
  }
  if (bar_) {
    bar_->setAnchorPoint({0.5f, 0.5f});
    bar_->setPosition(barAt);
    addChild(bar_, 2);
  }

  cover_ = engine::EventListenerTouch::create();
  cover_->setSwallowTouches(true);
  cover_->onTouchBegan = [](const engine::Touch&) { return true; };
  refresh();
}

int AdOverlay::secondsLeft() const {
  // Rounds up: 2.3 seconds left show as 3. The 1e-6 keeps a sum like 2.0000001 from showing as 3.
  return static_cast<int>(std::ceil(std::max(seconds_ - played_, 0.0) - 1e-6));
}

void AdOverlay::refresh() {
  countdown_->setString(std::to_string(secondsLeft()));
  const float done = seconds_ > 0 ? static_cast<float>(std::min(played_ / seconds_, 1.0)) : 1.0f;
  if (bar_) bar_->setPercent(100 * done);
  if (blockFill_) blockFill_->setContentSize({kBlockBarWidth * done, 16});
}

void AdOverlay::onEnter() {
  engine::Layer::onEnter();
  auto& events = engine::director().eventDispatcher();
  // Without this, a finger already down could go on working the controls under the ad.
  events.cancelActiveTouch();
  events.addListenerWithSceneGraphPriority(cover_, *this);
  scheduleUpdate();
}

void AdOverlay::onExit() {
  engine::director().eventDispatcher().removeListener(cover_.get());
  engine::Layer::onExit();
}

void AdOverlay::update(float dt) {
  played_ += dt;
  if (played_ + 1e-6 < seconds_) {
    refresh();
    return;
  }
  // The parent may hold the last reference; keep lets this call finish on a living object.
  auto keep = shared_from_this();
  unscheduleUpdate();
  removeFromParent();
}

}  // namespace host
