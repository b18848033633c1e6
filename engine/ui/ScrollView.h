#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EventListenerTouch.h"
#include "engine/core/Node.h"
#include "engine/ui/TouchInterceptor.h"

namespace engine {

// A clipped view onto a larger inner container. Put content into getInnerContainer().
//
// Dragging moves the container along the allowed directions; on release it glides on
// (inertia) and, when past an edge, springs back (bounce) or, without bounce, stops at the
// edge. A touch that starts on a button inside stays the button's until it has moved more
// than kDragThreshold points; then the view takes it over and the button gets Canceled.
//
// The container's position is its lower-left corner in the view. Its y runs from
// viewHeight - innerHeight (the top of the content shows; where a new view starts) up to
// 0 (the bottom shows); its x from 0 (the left edge shows) down to viewWidth - innerWidth.
class ScrollView : public Node, public TouchInterceptor {
 public:
  enum class Direction { Vertical, Horizontal, Both };
  enum class EventType {
    ScrollToTop,
    ScrollToBottom,
    ScrollToLeft,
    ScrollToRight,
    Scrolling,  // every change of the container's position
    BounceTop,
    BounceBottom,
    BounceLeft,
    BounceRight,
    ScrollingBegan,  // a drag took over the touch
    ScrollingEnded,  // the drag, glide, bounce or scroll-to came to rest
    AutoscrollEnded  // a scroll-to finished
  };
  using EventCallback = std::function<void(ScrollView& sender, EventType type)>;

  static constexpr float kDragThreshold = 10;  // points

  static std::shared_ptr<ScrollView> create(Size viewSize,
                                            Direction direction = Direction::Vertical);
  ScrollView();
  ~ScrollView() override;

  const std::shared_ptr<Node>& getInnerContainer() const { return container_; }
  // Never smaller than the view.
  void setInnerContainerSize(Size size);
  Size getInnerContainerSize() const { return container_->getContentSize(); }
  void setInnerContainerPosition(Vec2 position);
  Vec2 getInnerContainerPosition() const { return container_->getPosition(); }

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
  bool isInertiaScrollEnabled() const { return inertia_; }
  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }
  void setTouchEnabled(bool enabled) { listener_->setEnabled(enabled); }
  void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

  // Scrolls to a point over `seconds` (0: at once), easing out. Percent 0 is the top or
  // left, 100 the bottom or right.
  void scrollToTop(float seconds);
  void scrollToBottom(float seconds);
  void scrollToLeft(float seconds);
  void scrollToRight(float seconds);
  void scrollToPercentVertical(float percent, float seconds);
  void scrollToPercentHorizontal(float percent, float seconds);
  void scrollToContainerPosition(Vec2 position, float seconds);
  void stopAutoScroll();
  bool isDragging() const { return dragging_; }
  bool isScrolling() const { return dragging_ || gliding_ || autoScrolling_; }

  // The range of container positions: lower-left is the minimum.
  Rect containerRange() const;

  void interceptTouch(TouchEventType phase, Node& sender, const Touch& touch) override;
  bool showsWorldPoint(Vec2 worldPoint) const override;

  void setContentSize(Size size) override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity,
             Color3B parentTint) override;

 private:
  Vec2 allowed(Vec2 delta) const;
  Vec2 clampToRange(Vec2 p) const;
  void moveContainerTo(Vec2 p);
  void emit(EventType type);
  void touchBegan(Vec2 world);
  void touchMoved(Vec2 world, Node* sender);
  void touchEnded();
  void startBounceBack();

  std::shared_ptr<Node> container_;
  std::shared_ptr<EventListenerTouch> listener_;
  EventCallback callback_;
  Direction direction_ = Direction::Vertical;
  bool bounce_ = true;
  bool inertia_ = true;
  bool clipping_ = true;

  bool touching_ = false;
  bool dragging_ = false;
  Vec2 touchStart_;
  Vec2 lastTouch_;
  // Recent drag steps (view-space delta, seconds) for the release velocity.
  std::vector<std::pair<Vec2, float>> recent_;
  float sinceLastMove_ = 0;

  bool gliding_ = false;
  Vec2 velocity_;
  bool autoScrolling_ = false;
  bool autoIsBounce_ = false;
  Vec2 autoFrom_, autoTo_;
  float autoTime_ = 0, autoElapsed_ = 0;
};

}  // namespace engine
