#include "host/StorePrompt.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

namespace host {

namespace kit = overlaykit;

namespace {
// Two middle-sized buttons side by side leave the panel's rim some room at this size.
constexpr float kButtonScale = 0.9f;
}  // namespace

std::shared_ptr<StorePrompt> StorePrompt::create(const StoreItem& item, const OverlayFonts& fonts,
                                                 Answer answer) {
  auto prompt = std::make_shared<StorePrompt>();
  prompt->setName(kName);
  prompt->answer_ = std::move(answer);
  prompt->build(item, fonts);
  return prompt;
}

void StorePrompt::build(const StoreItem& item, const OverlayFonts& fonts) {
  addChild(kit::screenCover({20, 14, 34, 160}), 0, "Cover");

  auto panel = kit::smallPanel();
  panel->setName("Panel");
  panel->setPosition(kit::screenCentre());
  addChild(panel, 1);
  const engine::Size size = panel->getContentSize();
  const float mid = size.width / 2;

  auto ribbon = kit::ribbon("Store", fonts);
  ribbon->setPosition(mid, size.height - 4);
  panel->addChild(ribbon, 2);

  auto name = kit::label(item.title, fonts.title, 42, kit::kNight);
  name->setName("ProductName");
  name->setDimensions(size.width - 60, 0);
  name->setPosition(mid, size.height - 122);
  panel->addChild(name, 1);

  const float priceY = size.height - 208;
  if (kit::hasFrame("panel_inner_s.png")) {
    auto well = engine::Sprite::createWithSpriteFrameName("panel_inner_s.png");
    well->setScale(0.9f, 0.7f);
    well->setPosition(mid, priceY);
    panel->addChild(well, 1);
  }
  auto price =
      kit::outlinedLabel(item.price, fonts.title, 52, {255, 255, 255, 255}, {150, 70, 10, 255}, 4);
  price->setName("ProductPrice");
  price->setPosition(mid, priceY + 2);
  panel->addChild(price, 2);

  // Under the panel, on the dim cover: a reminder that this is the desktop's stand-in.
  auto note = kit::label("Desktop store: nothing is charged", fonts.body, 24, {255, 255, 255, 255});
  note->setOpacity(200);
  note->setPosition(kit::screenCentre() - engine::Vec2{0, size.height / 2 + 40});
  addChild(note, 1);

  std::weak_ptr<StorePrompt> self = std::static_pointer_cast<StorePrompt>(shared_from_this());
  auto onEnded = [self](bool confirmed) {
    return [self, confirmed](engine::Button&, engine::TouchEventType phase) {
      if (phase != engine::TouchEventType::Ended) return;
      if (auto p = self.lock()) p->close(confirmed);
    };
  };
  // The way out on the left, the purchase on the right, as the phone's own sheets have them.
  auto cancel = kit::button(kit::ButtonTone::Blue, "Cancel", fonts);
  cancel->setName("CancelButton");
  cancel->setScale(kButtonScale);
  cancel->setPosition(mid - 122, 94);
  cancel->addTouchEventListener(onEnded(false));
  panel->addChild(cancel, 1);
  auto confirm = kit::button(kit::ButtonTone::Orange, "Confirm", fonts);
  confirm->setName("ConfirmButton");
  confirm->setScale(kButtonScale);
  confirm->setPosition(mid + 122, 94);
  confirm->addTouchEventListener(onEnded(true));
  panel->addChild(confirm, 1);

  // Behind the buttons in touch order: every touch that misses them ends here.
  cover_ = engine::EventListenerTouch::create();
  cover_->setSwallowTouches(true);
  cover_->onTouchBegan = [](const engine::Touch&) { return true; };
  keys_ = engine::EventListenerKey::create();
  keys_->setSwallowKeys(true);  // the screen below must not act on the same back press
  keys_->onKeyReleased = [self](engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    if (auto p = self.lock()) p->cancel();
  };
}

void StorePrompt::onEnter() {
  engine::Layer::onEnter();
  auto& events = engine::director().eventDispatcher();
  // A press held on the scene below is let go, as when a phone's sheet slides up.
  events.cancelActiveTouch();
  events.addListenerWithSceneGraphPriority(cover_, *this);
  events.addListenerWithSceneGraphPriority(keys_, *this);
}

void StorePrompt::onExit() {
  auto& events = engine::director().eventDispatcher();
  events.removeListener(cover_.get());
  events.removeListener(keys_.get());
  engine::Layer::onExit();
  // Gone with its scene before the player chose: the scene takes the nodes with it.
  if (Answer answer = std::exchange(answer_, nullptr)) answer(false);
}

void StorePrompt::close(bool confirmed) {
  Answer answer = std::exchange(answer_, nullptr);
  if (!answer) return;
  if (getParent()) removeFromParent();
  answer(confirmed);
}

void StorePrompt::dismiss() {
  answer_ = nullptr;
  if (getParent()) removeFromParent();
}

}  // namespace host
