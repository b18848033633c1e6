/*
 * Turns touches into press reports and a matching look. The listener's handlers update three
 * flags: highlighted_ drives the look, tracking_ says the button still owes its callback an end,
 * and forwarding_ says an enclosing TouchInterceptor still gets the touch. refreshLook() derives
 * picture, tint and zoom from the enabled and highlighted state, so it must run after either
 * changes. A touch runs through onBegan(), onMoved() and onEnded(), but cancelTouch() or onExit()
 * can cut it short.
 */
#include "engine/ui/Button.h"

#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TouchInterceptor.h"

namespace engine {
namespace {

constexpr float kPressedZoom = 1.1f;
constexpr Color3B kGreyed{150, 150, 150};

}  // namespace

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, bool fromSpriteFrames) {
  auto button = std::make_shared<Button>();
  button->loadTextures(normal, pressed, disabled, fromSpriteFrames);
  return button;
}

Button::Button() {
  setAnchorPoint({0.5f, 0.5f});
  picture_ = Sprite::create();
  // Below the title, which is added at 1.
  addChild(picture_, -1);
  listener_ = EventListenerTouch::create();
  listener_->setSwallowTouches(swallow_);
  // The listener dies with this node, but a callback may outlive a removal mid-touch.
  listener_->onTouchBegan = [this](const Touch& t) { return onBegan(t); };
  listener_->onTouchMoved = [this](const Touch& t) { onMoved(t); };
  listener_->onTouchEnded = [this](const Touch& t) { onEnded(t, false); };
  listener_->onTouchCancelled = [this](const Touch& t) { onEnded(t, true); };
}

Button::~Button() {
  director().eventDispatcher().removeListener(listener_.get());
}

// An empty name gives null, which refreshLook() answers with a tint or zoom instead. A sprite
// frame name that is not found gives a placeholder, so it still counts as a picture.
std::shared_ptr<SpriteFrame> Button::loadFrame(const std::string& name,
                                               bool fromSpriteFrame) const {
  if (name.empty()) return nullptr;
  if (fromSpriteFrame) {
    SpriteFrameCache* frames = director().spriteFrameCache();
    auto frame = frames ? frames->spriteFrameByName(name) : nullptr;
    return frame ? frame : placeholderFrame(name);
  }
  TextureCache* cache = director().textureCache();
  return cache ? SpriteFrame::ofTexture(cache->addImage(name), name) : nullptr;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, bool fromSpriteFrames) {
  normal_ = loadFrame(normal, fromSpriteFrames);
  pressed_ = loadFrame(pressed, fromSpriteFrames);
  disabled_ = loadFrame(disabled, fromSpriteFrames);
  // Replaces any size set earlier; without a normal picture the button becomes zero-sized.
  setContentSize(normal_ ? normal_->originalSize : Size{});
  refreshLook();
}

void Button::setContentSize(Size size) {
  Node::setContentSize(size);
  layoutChildren();
}

void Button::layoutChildren() {
  Size size = getContentSize();
  if (picture_) {
    picture_->setPosition(size.width / 2, size.height / 2);
    // The picture fills the button, whatever size it was given.
    auto frame = picture_->getSpriteFrame();
    if (frame) picture_->setContentSize(size);
  }
  if (title_) title_->setPosition(size.width / 2, size.height / 2);
}

// Disabled wins over highlighted. Without a picture for the state the normal one stays: greyed to
// 150 per channel when disabled, scaled to 1.1 when pressed. The layout comes last so the new
// frame is stretched to the button's size.
void Button::refreshLook() {
  std::shared_ptr<SpriteFrame> frame = normal_;
  float zoom = 1;
  Color3B tint{255, 255, 255};
  if (!enabled_) {
    if (disabled_) {
      frame = disabled_;
    } else {
      tint = kGreyed;
    }
  } else if (highlighted_) {
    if (pressed_) {
      frame = pressed_;
    } else {
      zoom = kPressedZoom;
    }
  }
  picture_->setSpriteFrame(frame);
  picture_->setColor(tint);
  picture_->setScale(zoom);
  if (title_) title_->setScale(zoom);
  layoutChildren();
}

void Button::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // cancelTouch() refreshes the look itself, and enabled_ is already false by then, so the
  // disabled look appears before Canceled is reported.
  if (!enabled_ && tracking_) {
    cancelTouch();
  } else {
    refreshLook();
  }
}

void Button::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  listener_->setSwallowTouches(swallow);
}

void Button::setTitleText(const std::string& text) {
  getTitleLabel()->setString(text);
}

std::string Button::getTitleText() const {
  return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontFile) {
  titleFont_ = fontFile;
  getTitleLabel()->setFontFile(fontFile);
}

void Button::setTitleFontSize(float size) {
  titleSize_ = size;
  getTitleLabel()->setFontSize(size);
}

void Button::setTitleColor(Color3B color) {
  getTitleLabel()->setColor(color);
}

// The label is made on first use with the stored font and size, which is why the font setters save
// their value before calling this.
const std::shared_ptr<Label>& Button::getTitleLabel() {
  if (!title_) {
    title_ = Label::createWithTTF("", titleFont_, titleSize_, {}, TextHAlign::Center,
                                  TextVAlign::Center);
    addChild(title_, 1);
    layoutChildren();
  }
  return title_;
}

TouchInterceptor* Button::interceptor() const {
  for (Node* p = getParent(); p; p = p->getParent()) {
    if (auto* i = dynamic_cast<TouchInterceptor*>(p)) return i;
  }
  return nullptr;
}

// A point inside the button still misses when an interceptor at any level above does not show it
// there.
bool Button::hitTest(Vec2 worldPoint) const {
  if (!containsWorldPoint(worldPoint)) return false;
  for (Node* p = getParent(); p; p = p->getParent()) {
    if (auto* i = dynamic_cast<TouchInterceptor*>(p); i && !i->showsWorldPoint(worldPoint)) {
      return false;
    }
  }
  return true;
}

void Button::report(TouchEventType phase) {
  if (!callback_) return;
  // The callback may remove this button from its parent; keep it alive until we return.
  auto keep = weak_from_this().lock();
  // A copy, so the running function survives if it replaces callback_.
  auto callback = callback_;
  callback(*this, phase);
}

bool Button::onBegan(const Touch& touch) {
  if (!enabled_ || !hitTest(touch.getLocation())) return false;
  auto keep = weak_from_this().lock();
  tracking_ = true;
  forwarding_ = true;
  highlighted_ = true;
  refreshLook();
  report(TouchEventType::Began);
  // Looked up after the report, because the callback may have moved or removed the button;
  // onExit() clears forwarding_.
  if (auto* i = interceptor(); i && forwarding_)
    i->interceptTouch(TouchEventType::Began, *this, touch);
  return true;
}

void Button::onMoved(const Touch& touch) {
  auto keep = weak_from_this().lock();
  if (tracking_) {
    bool inside = hitTest(touch.getLocation());
    // Dragging out and back in switches the highlight off and on again without ending the touch.
    if (inside != highlighted_) {
      highlighted_ = inside;
      refreshLook();
    }
    report(TouchEventType::Moved);
  }
  // Outside the tracking check: after cancelTouch() the interceptor still receives the rest of the
  // touch.
  if (auto* i = interceptor(); i && forwarding_)
    i->interceptTouch(TouchEventType::Moved, *this, touch);
}

void Button::onEnded(const Touch& touch, bool cancelled) {
  auto keep = weak_from_this().lock();
  // The interceptor hears of the end first. If it calls cancelTouch() now, Canceled is reported
  // there and the tracking_ check below prevents a second end.
  if (auto* i = interceptor(); i && forwarding_) {
    i->interceptTouch(cancelled ? TouchEventType::Canceled : TouchEventType::Ended, *this, touch);
  }
  forwarding_ = false;
  if (!tracking_) return;
  tracking_ = false;
  // Ended needs the button highlighted at release and the release point still inside; anything
  // else reports Canceled.
  bool inside = !cancelled && highlighted_ && hitTest(touch.getLocation());
  highlighted_ = false;
  refreshLook();
  report(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

// Leaves forwarding_ set. The flags are cleared before the report, so a nested call from the
// callback returns at once.
void Button::cancelTouch() {
  if (!tracking_) return;
  auto keep = weak_from_this().lock();
  tracking_ = false;
  highlighted_ = false;
  refreshLook();
  report(TouchEventType::Canceled);
}

void Button::onEnter() {
  Node::onEnter();
  director().eventDispatcher().addListenerWithSceneGraphPriority(listener_, *this);
}

void Button::onExit() {
  director().eventDispatcher().removeListener(listener_.get());
  // Leaving the scene drops the touch silently: the callback gets neither Ended nor Canceled, and
  // a late onEnded() finds both flags false and does nothing.
  if (tracking_) {
    tracking_ = false;
    highlighted_ = false;
    refreshLook();
  }
  forwarding_ = false;
  Node::onExit();
}

}  // namespace engine
