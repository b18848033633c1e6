/*
 * Turns touches, timed scrolls and frame ticks into positions of one inner container. Touches
 * arrive through the view's own listener or, forwarded by a widget inside, through interceptTouch;
 * both feed touchBegan, touchMoved and touchEnded, in that order. A release hands over to a glide
 * or a spring back, which update then advances frame by frame. Scrolling steps pass through
 * moveContainerTo, which emits the position events, while resizing places the container silently.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr float kBounceSeconds = 0.3f;
// Glide speed is multiplied by exp(-4 * dt), so a release at 400 points per second travels roughly
// 100 points before it drops below kMinGlideSpeed.
constexpr float kGlideDecay = 4.0f;       // per second, inside the range
constexpr float kOvershootDecay = 25.0f;  // per second, past an edge
constexpr float kMinGlideSpeed = 10.0f;   // points per second
constexpr float kVelocityWindow = 0.15f;  // seconds of drag that set the release speed
constexpr float kHeldStill = 0.1f;        // a finger still this long releases without glide

// Takes t from 0 to 1 and starts fast: at t = 0.5 the result is 1 - 0.125 = 0.875.
float easeOutCubic(float t) {
  float u = 1 - t;
  return 1 - u * u * u;
}

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize, Direction direction) {
  auto view = std::make_shared<ScrollView>();
  view->setDirection(direction);
  view->setContentSize(viewSize);
  view->setInnerContainerSize(viewSize);
  return view;
}

ScrollView::ScrollView() {
  container_ = Node::create();
  addChild(container_);
  listener_ = EventListenerTouch::create();
  listener_->setSwallowTouches(true);
  // Returning false declines the touch. Ancestors are checked too, so a view nested in another
  // takes no touch where the outer one hides it.
  listener_->onTouchBegan = [this](const Touch& t) {
    if (!containsWorldPoint(t.getLocation())) return false;
    for (Node* p = getParent(); p; p = p->getParent()) {
      if (auto* i = dynamic_cast<TouchInterceptor*>(p); i && !i->showsWorldPoint(t.getLocation())) {
        return false;
      }
    }
    touchBegan(t.getLocation());
    return true;
  };
  listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t.getLocation(), nullptr); };
  listener_->onTouchEnded = [this](const Touch&) { touchEnded(); };
  // A cancelled touch is released like an ended one, so it can glide or spring back as well.
  listener_->onTouchCancelled = [this](const Touch&) { touchEnded(); };
}

ScrollView::~ScrollView() {
  // The listener's lambdas hold a raw `this`, so the dispatcher must drop the listener before the
  // view is gone.
  director().eventDispatcher().removeListener(listener_.get());
}

void ScrollView::setContentSize(Size size) {
  Node::setContentSize(size);
  // Passing the container its own size reapplies the minimum and the clamp against the new view
  // size.
  if (container_) setInnerContainerSize(container_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
  Size view = getContentSize();
  Size old = container_->getContentSize();
  size.width = std::max(size.width, view.width);
  size.height = std::max(size.height, view.height);
  container_->setContentSize(size);
  // Keep the top edge where it was, as content grows downwards in a list.
  Vec2 p = container_->getPosition();
  // With a view 100 high, content growing from 300 to 400 at y = -200 moves to -300, which is
  // again the top.
  p.y -= size.height - old.height;
  container_->setPosition(clampToRange(p));
}

Rect ScrollView::containerRange() const {
  Size view = getContentSize();
  Size inner = container_->getContentSize();
  float minX = std::min(0.0f, view.width - inner.width);
  float minY = std::min(0.0f, view.height - inner.height);
  // The second pair is a size: as the maximum is 0 on both axes, it equals the negated minimum. A
  // view 100 high with content 300 high gives y from -200 to 0; content no larger than the view
  // gives an empty span.
  return {{minX, minY}, {-minX, -minY}};
}

Vec2 ScrollView::clampToRange(Vec2 p) const {
  Rect r = containerRange();
  return {std::clamp(p.x, r.minX(), r.maxX()), std::clamp(p.y, r.minY(), r.maxY())};
}

Vec2 ScrollView::allowed(Vec2 d) const {
  switch (direction_) {
    case Direction::Vertical:
      return {0, d.y};
    case Direction::Horizontal:
      return {d.x, 0};
    case Direction::Both:
      return d;
  }
  return d;
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
  // The position is not clamped, and a running glide or timed scroll is not stopped.
  moveContainerTo(position);
}

void ScrollView::emit(EventType type) {
  if (!callback_) return;
  // The callback may release the view or replace callback_, so a reference to the view and a copy
  // of the function are held while it runs.
  auto keep = weak_from_this().lock();
  auto callback = callback_;
  callback(*this, type);
}

void ScrollView::moveContainerTo(Vec2 p) {
  Vec2 old = container_->getPosition();
  if (p == old) return;
  container_->setPosition(p);
  Rect r = containerRange();
  emit(EventType::Scrolling);
  if (direction_ != Direction::Horizontal) {
    // Edge events fire on arrival only. With a minimum of -200, a step from -195 to -203 emits
    // ScrollToTop, and a further step to -210 does not.
    if (p.y <= r.minY() && old.y > r.minY()) emit(EventType::ScrollToTop);
    if (p.y >= r.maxY() && old.y < r.maxY()) emit(EventType::ScrollToBottom);
  }
  if (direction_ != Direction::Vertical) {
    if (p.x >= r.maxX() && old.x < r.maxX()) emit(EventType::ScrollToLeft);
    if (p.x <= r.minX() && old.x > r.minX()) emit(EventType::ScrollToRight);
  }
}

void ScrollView::scrollToContainerPosition(Vec2 position, float seconds) {
  Vec2 target = clampToRange(position);
  gliding_ = false;
  // update divides by autoTime_, so a duration of zero or less is finished here.
  if (seconds <= 0) {
    autoScrolling_ = false;
    moveContainerTo(target);
    emit(EventType::AutoscrollEnded);
    return;
  }
  autoScrolling_ = true;
  autoIsBounce_ = false;
  autoFrom_ = container_->getPosition();
  autoTo_ = target;
  autoTime_ = seconds;
  autoElapsed_ = 0;
}

void ScrollView::scrollToTop(float seconds) {
  scrollToContainerPosition({container_->getPositionX(), containerRange().minY()}, seconds);
}
void ScrollView::scrollToBottom(float seconds) {
  scrollToContainerPosition({container_->getPositionX(), containerRange().maxY()}, seconds);
}
void ScrollView::scrollToLeft(float seconds) {
  scrollToContainerPosition({containerRange().maxX(), container_->getPositionY()}, seconds);
}
void ScrollView::scrollToRight(float seconds) {
  scrollToContainerPosition({containerRange().minX(), container_->getPositionY()}, seconds);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds) {
  Rect r = containerRange();
  float t = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  // Percent counts from the minimum: for y from -200 to 0, 25 gives -150.
  scrollToContainerPosition({container_->getPositionX(), r.minY() + r.size.height * t}, seconds);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds) {
  Rect r = containerRange();
  float t = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
  // Horizontally the left edge is the maximum, so percent counts down: for x from -200 to 0, 25
  // gives -50.
  scrollToContainerPosition({r.maxX() - r.size.width * t, container_->getPositionY()}, seconds);
}

void ScrollView::stopAutoScroll() {
  autoScrolling_ = false;
  gliding_ = false;
}

void ScrollView::touchBegan(Vec2 world) {
  touching_ = true;
  dragging_ = false;
  // A finger on a moving list stops it where it is.
  autoScrolling_ = false;
  gliding_ = false;
  // Touch points are kept in the view's space, not the container's, so moving the container does
  // not shift them.
  touchStart_ = convertToNodeSpace(world);
  lastTouch_ = touchStart_;
  recent_.clear();
  sinceLastMove_ = 0;
}

void ScrollView::touchMoved(Vec2 world, Node* sender) {
  if (!touching_) return;
  Vec2 local = convertToNodeSpace(world);
  if (!dragging_) {
    // Distance is measured from the start of the touch, so a slow drag still adds up, and only
    // along the allowed axes: sliding sideways in a vertical view never takes a button's touch.
    if (allowed(local - touchStart_).length() <= kDragThreshold) return;
    dragging_ = true;
    // The first step covers the threshold distance too, so the content catches up with the finger.
    lastTouch_ = touchStart_;
    emit(EventType::ScrollingBegan);
    if (auto* button = dynamic_cast<Button*>(sender)) button->cancelTouch();
  }
  Vec2 delta = allowed(local - lastTouch_);
  lastTouch_ = local;
  Vec2 p = container_->getPosition();
  Rect r = containerRange();
  Vec2 next = p + delta;
  if (bounce_) {
    // Past an edge the content follows the finger at half speed.
    if (next.x < r.minX() || next.x > r.maxX()) next.x = p.x + delta.x * 0.5f;
    // The whole crossing step is halved: from y = -2 with a maximum of 0, a delta of 8 ends at 2,
    // not 6.
    if (next.y < r.minY() || next.y > r.maxY()) next.y = p.y + delta.y * 0.5f;
  } else {
    next = clampToRange(next);
  }
  // Stores how far the container is to move, after halving or clamping, so pushing against a hard
  // edge builds up no release speed.
  recent_.emplace_back(next - p, sinceLastMove_);
  sinceLastMove_ = 0;
  moveContainerTo(next);
}

void ScrollView::touchEnded() {
  if (!touching_) return;
  touching_ = false;
  if (!dragging_) return;
  dragging_ = false;
  Vec2 distance;
  float time = 0;
  // After a longer rest time stays 0, which makes the velocity zero below.
  if (sinceLastMove_ < kHeldStill) {
    time = sinceLastMove_;
    // Sums from the newest step back until the window is filled. Three steps of 12 points and 0.06
    // seconds, released at once, give 36 / 0.18 = 200 points per second.
    for (auto it = recent_.rbegin(); it != recent_.rend() && time < kVelocityWindow; ++it) {
      distance += it->first;
      time += it->second;
    }
  }
  recent_.clear();
  velocity_ = time > 0 ? distance / time : Vec2{};
  // Starting takes three times the speed at which a glide stops, so a slow release does not begin
  // one that would end almost at once.
  if (inertia_ && velocity_.length() > kMinGlideSpeed * 3) {
    gliding_ = true;
    return;
  }
  startBounceBack();
}

// Settles the container after a drag or glide. Inside the range, or with bounce off, it emits
// ScrollingEnded right away; otherwise update emits it when the spring finishes.
void ScrollView::startBounceBack() {
  Vec2 p = container_->getPosition();
  Vec2 target = clampToRange(p);
  if (!bounce_ || target == p) {
    if (target != p) moveContainerTo(target);
    emit(EventType::ScrollingEnded);
    return;
  }
  Rect r = containerRange();
  if (p.y < r.minY()) emit(EventType::BounceTop);
  if (p.y > r.maxY()) emit(EventType::BounceBottom);
  if (p.x > r.maxX()) emit(EventType::BounceLeft);
  if (p.x < r.minX()) emit(EventType::BounceRight);
  autoScrolling_ = true;
  autoIsBounce_ = true;
  autoFrom_ = p;
  autoTo_ = target;
  autoTime_ = kBounceSeconds;
  autoElapsed_ = 0;
}

void ScrollView::update(float dt) {
  if (touching_) {
    // While a finger is down, update only measures the time between moves; a timed scroll waits
    // for the release.
    sinceLastMove_ += dt;
    return;
  }
  if (autoScrolling_) {
    autoElapsed_ += dt;
    float t = std::min(1.0f, autoElapsed_ / autoTime_);
    moveContainerTo(autoFrom_ + (autoTo_ - autoFrom_) * easeOutCubic(t));
    if (t >= 1) {
      // Cleared before the events, so a callback that starts another scroll keeps it running.
      autoScrolling_ = false;
      if (!autoIsBounce_) emit(EventType::AutoscrollEnded);
      emit(EventType::ScrollingEnded);
    }
    return;
  }
  if (!gliding_) return;
  Rect r = containerRange();
  Vec2 p = container_->getPosition() + velocity_ * dt;
  bool outside = !r.contains(p);
  if (outside && !bounce_) {
    Vec2 clamped = clampToRange(p);
    // Only the blocked axis loses its speed; a diagonal glide carries on along the other.
    if (clamped.x != p.x) velocity_.x = 0;
    if (clamped.y != p.y) velocity_.y = 0;
    p = clamped;
  }
  moveContainerTo(p);
  // The exponential makes the slowdown independent of frame rate: two frames of 1/60 second slow
  // it as much as one of 1/30.
  velocity_ = velocity_ * std::exp(-(outside ? kOvershootDecay : kGlideDecay) * dt);
  if (velocity_.length() < kMinGlideSpeed) {
    gliding_ = false;
    startBounceBack();
  }
}

bool ScrollView::showsWorldPoint(Vec2 worldPoint) const {
  // Without clipping the content shows outside the view too, so no point is refused.
  return !clipping_ || containsWorldPoint(worldPoint);
}

void ScrollView::interceptTouch(TouchEventType phase, Node& sender, const Touch& touch) {
  switch (phase) {
    case TouchEventType::Began:
      touchBegan(touch.getLocation());
      break;
    case TouchEventType::Moved:
      // The sender goes along so that a drag can cancel the button's touch; the view's own
      // listener passes null.
      touchMoved(touch.getLocation(), &sender);
      break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      touchEnded();
      break;
  }
}

void ScrollView::onEnter() {
  Node::onEnter();
  director().eventDispatcher().addListenerWithSceneGraphPriority(listener_, *this);
  scheduleUpdate();
}

void ScrollView::onExit() {
  director().eventDispatcher().removeListener(listener_.get());
  unscheduleUpdate();
  // With the listener removed no end of the touch will arrive, and a touching_ left true would
  // keep update from moving anything after the next onEnter.
  touching_ = dragging_ = false;
  Node::onExit();
}

void ScrollView::visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity,
                       Color3B parentTint) {
  if (!isVisible()) return;
  const Affine toWorld = toWorldFrom(parentToWorld);
  const float opacity = cascadeOpacity(parentOpacity);
  const Color3B tint = cascadeColor(parentTint);
  if (!clipping_) {
    visitChildrenAndSelf(renderer, toWorld, opacity, tint);
    return;
  }
  renderer.beginStencil(1);
  // The rectangle is filled through toWorld, so the clip area follows the view's own transform,
  // and fully opaque whatever the view's opacity.
  renderer.fillRect({{0, 0}, getContentSize()}, toWorld, {255, 255, 255, 255});
  renderer.beginClipped(false);
  visitChildrenAndSelf(renderer, toWorld, opacity, tint);
  renderer.endClip();
}

}  // namespace engine
