/*
 * Scrolls a node so that another node stays centred on the screen. startWithTarget() turns the
 * boundary into limits for the node's position, and step() sets that position afresh from the
 * followed node, so elapsed time plays no part. The followed node is held weakly, and its end is
 * what ends the action.
 */
#include "engine/core/actions/Follow.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<Follow> Follow::create(const std::shared_ptr<Node>& followed, Rect boundary) {
  return std::make_shared<Follow>(followed, boundary);
}

Follow::Follow(const std::shared_ptr<Node>& followed, Rect boundary)
    : followed_(followed),
      boundary_(boundary),
      bounded_(boundary.size.width > 0 || boundary.size.height > 0) {}

std::shared_ptr<Action> Follow::clone() const {
  // If the followed node is gone, the copy holds nothing and is done from the start.
  return create(followed_.lock(), boundary_);
}

void Follow::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  Size screen = director().getDesignSize();
  halfScreen_ = {screen.width / 2, screen.height / 2};
  if (bounded_) {
    // The node's position may range so that the screen stays inside the boundary; a
    // boundary smaller than the screen pins it to the middle.
    left_ = -(boundary_.maxX() - screen.width);
    // For a boundary of 0..2000 and a screen 1000 wide, x may range over -1000..0.
    right_ = -boundary_.minX();
    bottom_ = -(boundary_.maxY() - screen.height);
    top_ = -boundary_.minY();
    // Also keeps the limits in order, which std::clamp requires. A boundary of 0..600 on that
    // screen gives 400 and 0, so x is pinned at 200.
    if (right_ < left_) left_ = right_ = (left_ + right_) / 2;
    if (top_ < bottom_) top_ = bottom_ = (top_ + bottom_) / 2;
  }
}

void Follow::step(float) {
  auto followed = followed_.lock();
  if (!target_ || !followed) return;
  // The node moves opposite to the followed one: at x = 700 with half a screen of 500, it goes to
  // -200.
  Vec2 p = halfScreen_ - followed->getPosition();
  if (bounded_) p = {std::clamp(p.x, left_, right_), std::clamp(p.y, bottom_, top_)};
  target_->setPosition(p);
}

bool Follow::isDone() const {
  return followed_.expired();
}

}  // namespace engine
