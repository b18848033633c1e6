/*
 * Holds the scene tree and carries lifecycle, drawing and coordinates through it. Parents own
 * their children by shared pointer and children point back with a raw parent_, which is cleared
 * when the link ends. Adding to a running parent enters the child's subtree and removal exits it;
 * both lead to applyPauseState(), which starts or holds the node's timers and actions. Drawing
 * hands transform, opacity and tint down from parent to child, while the world and displayed
 * getters work them out by climbing parent_. Child order is settled late: changes set
 * childrenDirty_, and sorting waits for drawing or getChildren().
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/actions/Action.h"

namespace engine {

namespace {

// Multiplies two channels where 255 stands for 1, rounding to the nearest value. 100 and 130 give
// 13127 / 255 = 51, where plain division would cut 50.98 down to 50. The product is formed as int,
// so it does not overflow the byte.
uint8_t mul255(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>((a * b + 127) / 255);
}

// The path is built when it is asked for, so it shows where the node sits at that moment. With a
// prefix it reads like "update of Main/Panel".
CallbackErrors::Where pathOf(const Node* node, std::string prefix = "") {
  std::weak_ptr<const Node> weak = node->weak_from_this();
  return [weak, prefix = std::move(prefix)]() -> std::string {
    auto n = weak.lock();
    std::string path = n ? n->describePath() : std::string("(gone)");
    return prefix.empty() ? path : prefix + " of " + path;
  };
}

}  // namespace

std::shared_ptr<Node> Node::create() {
  return std::make_shared<Node>();
}

Node::Node() = default;

// A child may outlive its parent through another shared pointer, so its raw parent_ must not be
// left dangling.
Node::~Node() {
  // Timers, actions and listeners hold this node weakly and drop themselves.
  for (auto& child : children_) child->parent_ = nullptr;
}

// --- tree ---

void Node::addChild(std::shared_ptr<Node> child) {
  addChild(std::move(child), 0);
}

void Node::addChild(std::shared_ptr<Node> child, int z, int tag) {
  // Set before the child is attached, so its onEnter already sees the tag.
  if (child) child->setTag(tag);
  addChild(std::move(child), z);
}

void Node::addChild(std::shared_ptr<Node> child, int z, const std::string& name) {
  if (child) child->setName(name);
  addChild(std::move(child), z);
}

void Node::addChild(std::shared_ptr<Node> child, int z) {
  if (!child) {
    ENGINE_LOG_W("addChild: no child given to %s", describePath().c_str());
    return;
  }
  // The climb starts at this node, so adding a node to itself is refused too. A cycle would make
  // getRoot() loop forever and keep the nodes from being freed.
  for (Node* up = this; up; up = up->parent_) {
    if (up == child.get()) {
      ENGINE_LOG_E("addChild: %s cannot hold its own ancestor", describePath().c_str());
      return;
    }
  }
  if (child->parent_) {
    if (child->parent_ == this) {
      setLocalZOrder(z);
      return;
    }
    // Moved without cleanup, so its timers and actions survive: the exit holds them and entering
    // under the new parent lets them go on.
    child->removeFromParent(false);
  }
  insertChild(child, z);
  // Under a parent that is not running the child waits, and enters from the parent's onEnter().
  if (running_ && !child->running_) enterChild(*child);
}

void Node::insertChild(std::shared_ptr<Node> child, int z) {
  child->parent_ = this;
  child->localZOrder_ = z;
  // Later arrivals get higher numbers, which puts them after, and so on top of, earlier children
  // with the same z.
  child->orderOfArrival_ = nextArrival_++;
  children_.push_back(std::move(child));
  childrenDirty_ = true;
}

void Node::enterChild(Node& child) {
  director().callbackErrors().run("enter", pathOf(&child), [&] { child.onEnter(); });
}

void Node::exitChild(Node& child) {
  director().callbackErrors().run("exit", pathOf(&child), [&] { child.onExit(); });
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  // The erase below may drop the last owner, and parent_ is written after it, so the child must be
  // held until the end.
  auto keep = child->shared_from_this();
  // The child exits while still attached, so its exit code can reach its parent and root.
  if (child->running_) exitChild(*child);
  if (cleanup) child->cleanup();
  // The exit handling may have moved the child already.
  if (child->parent_ != this) return;
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const std::shared_ptr<Node>& c) { return c.get() == child; });
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (auto c = getChildByTag(tag)) removeChild(c.get(), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (auto c = getChildByName(name)) removeChild(c.get(), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  // Exit code may change children_, so a copy is walked. removeChild() passes over those that have
  // left by then, and children added meanwhile stay.
  auto snapshot = children_;
  for (auto& c : snapshot) removeChild(c.get(), cleanup);
}

const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
  // Sorts first, so callers get draw order. The reference is to the live list: adding or removing
  // children while looping over it breaks the loop.
  sortChildren();
  return children_;
}

std::shared_ptr<Node> Node::getChildByTag(int tag) const {
  // Looks at direct children alone. It does not sort first, so with duplicate tags the match
  // depends on the list's present order.
  for (auto& c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

std::shared_ptr<Node> Node::getChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  localZOrder_ = z;
  if (parent_) {
    // A reordered child goes behind its new equals, as engines do.
    orderOfArrival_ = parent_->nextArrival_++;
    parent_->childrenDirty_ = true;
  }
}

Node* Node::getRoot() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

void Node::sortChildren() const {
  if (!childrenDirty_) return;
  // Lowest z first, then arrival. Children with z 0, 0, -1 and arrivals 4, 5, 6 end up as 6, 4, 5.
  std::stable_sort(children_.begin(), children_.end(),
                   [](const std::shared_ptr<Node>& a, const std::shared_ptr<Node>& b) {
                     if (a->localZOrder_ != b->localZOrder_)
                       return a->localZOrder_ < b->localZOrder_;
                     return a->orderOfArrival_ < b->orderOfArrival_;
                   });
  childrenDirty_ = false;
}

// --- properties ---

void Node::setPosition(Vec2 position) {
  position_ = position;
}
void Node::setAnchorPoint(Vec2 anchor) {
  anchor_ = anchor;
}
void Node::setContentSize(Size size) {
  contentSize_ = size;
}
void Node::setScale(float s) {
  scaleX_ = scaleY_ = s;
}
void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
}
void Node::setScaleX(float sx) {
  scaleX_ = sx;
}
void Node::setScaleY(float sy) {
  scaleY_ = sy;
}
void Node::setRotation(float degrees) {
  rotation_ = degrees;
}

float Node::getDisplayedOpacity() const {
  float o = opacity_ / 255.0f;
  // Opacities multiply up the tree: 128 under a parent of 128 shows at about 0.25.
  for (Node* p = parent_; p; p = p->parent_) o *= p->opacity_ / 255.0f;
  return o;
}

Color3B Node::getDisplayedColor() const {
  Color3B c = color_;
  // Each ancestor's colour is multiplied in, nearest first, with rounding at each step.
  for (Node* p = parent_; p; p = p->parent_) c = p->cascadeColor(c);
  return c;
}

// A white parent tint leaves the node's own colour as it is.
Color3B Node::cascadeColor(Color3B parentTint) const {
  return {mul255(color_.r, parentTint.r), mul255(color_.g, parentTint.g),
          mul255(color_.b, parentTint.b)};
}

// --- geometry ---

Affine Node::nodeToParentTransform() const {
  // parent <- translate(position) * rotate * scale * translate(-anchor in points)
  float cosR = 1, sinR = 0;
  // Unrotated nodes skip the trigonometry and keep an exact 1 and 0.
  if (rotation_ != 0) {
    float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    cosR = std::cos(rad);
    sinR = std::sin(rad);
  }
  Affine m;
  // Clockwise with y up: (1,0) turns towards (0,-1).
  m.a = cosR * scaleX_;
  m.b = -sinR * scaleX_;
  m.c = sinR * scaleY_;
  m.d = cosR * scaleY_;
  float ax = anchor_.x * contentSize_.width;
  float ay = anchor_.y * contentSize_.height;
  // Chosen so that the anchor lands on position_. Size 100x50, anchor (0.5, 0.5), scale 2 and
  // position (200, 100) give an offset of (100, 50); the local anchor (50, 25) then maps to (200,
  // 100).
  m.tx = position_.x - (m.a * ax + m.c * ay);
  m.ty = position_.y - (m.b * ax + m.d * ay);
  return m;
}

Affine Node::nodeToWorldTransform() const {
  Affine m = nodeToParentTransform();
  // The parent's matrix goes on the left, because a point passes through the node's own transform
  // first and the root's last.
  for (Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
  return m;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 localPoint) const {
  return nodeToWorldTransform().apply(localPoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
  Vec2 anchorInPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  // Measured from the anchor instead of the lower left corner: a world point right on the anchor
  // gives (0, 0).
  return convertToNodeSpace(worldPoint) - anchorInPoints;
}

Vec2 Node::convertToWorldSpaceAR(Vec2 localPoint) const {
  Vec2 anchorInPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  // The anchor offset is added in local space, before scale and rotation apply, which makes this
  // the reverse of convertToNodeSpaceAR().
  return convertToWorldSpace(localPoint + anchorInPoints);
}

Rect Node::getBoundingBox() const {
  Affine m = nodeToParentTransform();
  // All four corners are needed, as rotation or a negative scale can make any of them the
  // outermost. A 100x50 node turned by 90 degrees gets a box of 50x100, in the parent's space.
  Vec2 corners[4] = {m.apply({0, 0}), m.apply({contentSize_.width, 0}),
                     m.apply({0, contentSize_.height}),
                     m.apply({contentSize_.width, contentSize_.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (auto& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {{minX, minY}, {maxX - minX, maxY - minY}};
}

bool Node::containsWorldPoint(Vec2 worldPoint) const {
  // Tested in the node's own space, so a rotated node is hit on its true shape and not on its
  // bounding box.
  Vec2 p = convertToNodeSpace(worldPoint);
  return Rect{{0, 0}, contentSize_}.contains(p);
}

// --- lifecycle ---

void Node::onEnter() {
  // Set before the children enter, so a child added by their enter code is entered by addChild()
  // at once; the running_ test below keeps it from entering twice.
  running_ = true;
  applyPauseState();
  auto snapshot = children_;
  for (auto& c : snapshot)
    if (c->parent_ == this && !c->running_) enterChild(*c);
  // Runs last, when the children present at the start have had their enter call.
  if (onEnterHook_) director().callbackErrors().run("enter", pathOf(this), onEnterHook_);
}

void Node::onExit() {
  auto snapshot = children_;
  // Children leave first, while this node still counts as running; the hook below runs after it
  // has stopped.
  for (auto& c : snapshot)
    if (c->parent_ == this && c->running_) exitChild(*c);
  running_ = false;
  applyPauseState();
  if (onExitHook_) director().callbackErrors().run("exit", pathOf(this), onExitHook_);
}

void Node::cleanup() {
  // Timers and actions are dropped for good here, whereas onExit() just holds them. A node that is
  // to be used again must be removed with cleanup false to keep them.
  stopAllActions();
  unscheduleAllCallbacks();
  auto snapshot = children_;
  for (auto& c : snapshot) c->cleanup();
}

// --- drawing ---

void Node::visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity,
                 Color3B parentTint) {
  // Hiding a node hides its whole subtree, since its children are reached through it.
  if (!visible_) return;
  visitChildrenAndSelf(renderer, toWorldFrom(parentToWorld), cascadeOpacity(parentOpacity),
                       cascadeColor(parentTint));
}

void Node::visitChildrenAndSelf(Renderer& renderer, const Affine& toWorld, float opacity,
                                Color3B tint) {
  // Sorting brings the negative z children to the front of the list, so the first loop draws them
  // behind this node and the second draws the rest over it.
  sortChildren();
  size_t i = 0;
  // Drawing does not change the tree; indices are re-checked all the same.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
    children_[i]->visit(renderer, toWorld, opacity, tint);
  draw(renderer, toWorld, opacity, tint);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, opacity, tint);
}

void Node::draw(Renderer&, const Affine&, float, Color3B) {}

// --- timers ---

uint64_t Node::schedule(TimerCallback callback, float interval, const std::string& key) {
  return schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

uint64_t Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                        const std::string& key) {
  auto weak = weak_from_this();
  // The scheduler is given a weak target, which a node still in its constructor cannot supply. The
  // result 0 then means that nothing was scheduled.
  if (weak.expired()) {
    ENGINE_LOG_E("schedule '%s': node not owned by a shared pointer", key.c_str());
    return 0;
  }
  Scheduler::TimerOptions options;
  options.interval = interval;
  options.repeat = repeat;
  options.delay = delay;
  // A timer set before the node is active starts on hold, and applyPauseState() releases it later.
  options.paused = !activeForUpdates();
  options.key = key;
  options.where = pathOf(this, "'" + key + "'");
  // Lets nodes that never had a timer skip scheduler calls. It is not cleared here, so any new way
  // of scheduling must set it too.
  hasTimers_ = true;
  return director().scheduler().schedule(std::move(callback), std::weak_ptr<void>(weak), options);
}

uint64_t Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
  // Interval 0 with repeat 0: the delay alone decides when the single call comes.
  return schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  director().scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return director().scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
  if (hasTimers_) director().scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate(int priority) {
  auto weak = weak_from_this();
  if (weak.expired()) {
    ENGINE_LOG_E("scheduleUpdate: node not owned by a shared pointer");
    return;
  }
  hasTimers_ = true;
  // The lambda holds a bare this, so the weak target passed beside it is what ties the calls to
  // the node's life.
  director().scheduler().scheduleUpdate([this](float dt) { update(dt); }, std::weak_ptr<void>(weak),
                                        priority, !activeForUpdates(), pathOf(this, "update"));
}

void Node::unscheduleUpdate() {
  if (hasTimers_) director().scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::pause() {
  paused_ = true;
  applyPauseState();
}

void Node::resume() {
  paused_ = false;
  applyPauseState();
}

// Acts on this node alone: pause() and resume() do not reach its children. Entering, exiting,
// pausing and resuming all come through here, so the managers follow each of those changes.
void Node::applyPauseState() {
  auto& d = director();
  if (activeForUpdates()) {
    if (hasTimers_) d.scheduler().resumeTarget(this);
    d.actionManager().resumeTarget(this);
  } else {
    if (hasTimers_) d.scheduler().pauseTarget(this);
    d.actionManager().pauseTarget(this);
  }
}

// --- actions ---

std::shared_ptr<Action> Node::runAction(std::shared_ptr<Action> action) {
  if (!action) return nullptr;
  return director().actionManager().runAction(*this, std::move(action));
}

void Node::stopAllActions() {
  director().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
  // An action that belongs to another node is left running.
  if (action && action->getTarget() == this) director().actionManager().removeAction(action.get());
}

void Node::stopActionByTag(int tag) {
  director().actionManager().removeActionByTag(tag, this);
}

std::shared_ptr<Action> Node::getActionByTag(int tag) const {
  return director().actionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
  return director().actionManager().getNumberOfRunningActionsInTarget(this);
}

std::string Node::describePath() const {
  std::vector<const Node*> chain;
  // Collected from the node upwards and then written in reverse, so the root comes first. A named
  // root, an unnamed child with tag 7 and a bare node below it read "Main/#7/?".
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    const Node* n = *it;
    if (!n->name_.empty())
      out += n->name_;
    else if (n->tag_ != kInvalidTag)
      out.append(1, '#').append(std::to_string(n->tag_));
    else
      out += "?";
  }
  return out;
}

}  // namespace engine
