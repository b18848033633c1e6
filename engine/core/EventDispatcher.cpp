/*
 * Keeps touch and key listeners in one list and works out their order afresh for each began and
 * each key. Listeners that answer true in touchBegan() are put in claimed_, and later moves and
 * the end of that touch go to those alone. deliverable() is asked just before a callback, because
 * an earlier one may have changed the tree or removed a listener. While dispatching_ is above zero
 * a removal just sets a flag; purge() erases when no delivery is under way.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Node.h"

namespace engine {

// One listener with its place in the order: either touch or key is set, not both. Node and owner
// are weak, so a registration does not keep them alive. hasOwner is stored apart because a weak
// pointer that was never given an owner also reports itself expired.
struct EventDispatcher::Registration {
  std::shared_ptr<EventListenerTouch> touch;
  std::shared_ptr<EventListenerKey> key;
  bool sceneGraph = false;
  std::weak_ptr<Node> node;
  int priority = 0;
  std::weak_ptr<void> owner;
  bool hasOwner = false;
  uint64_t seq = 0;
  bool removed = false;

  bool enabled() const { return touch ? touch->isEnabled() : key && key->isEnabled(); }
};

namespace {

// True for a weak pointer that was never assigned, false for one whose object has died, which
// expired() cannot tell apart. An owner that is already dead therefore still counts as given, and
// its listener gets nothing.
bool isEmpty(const std::weak_ptr<void>& w) {
  std::weak_ptr<void> empty;
  return !w.owner_before(empty) && !empty.owner_before(w);
}

// Draw order of every visible node of the tree: later means drawn on top.
void collectDrawOrder(const Node& node, std::unordered_map<const Node*, int>& order, int& next) {
  // A hidden node cuts off its whole subtree, just as in Node::visit().
  if (!node.isVisible()) return;
  const auto& children = node.getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    collectDrawOrder(*children[i], order, next);
  // The node is numbered between its negative and its other children, as it is drawn. With
  // children at z -1 and 0, the first gets 0, the node 1 and the second 2.
  order[&node] = next++;
  for (; i < children.size(); ++i) collectDrawOrder(*children[i], order, next);
}

CallbackErrors::Where whereOf(const std::shared_ptr<Node>& node) {
  // Fixed-priority listeners have no node, so their errors carry no path.
  if (!node) return {};
  std::weak_ptr<Node> weak = node;
  return [weak] {
    auto n = weak.lock();
    return n ? n->describePath() : std::string("(gone)");
  };
}

}  // namespace

EventDispatcher::EventDispatcher(CallbackErrors& errors, std::function<Node*()> runningScene)
    : errors_(errors), runningScene_(std::move(runningScene)) {}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::add(std::shared_ptr<Registration> r) {
  r->seq = nextSeq_++;
  if (dispatching_ == 0) purge();
  // Growing the list during a delivery is harmless, since deliveries walk a copy; a listener added
  // in a callback first takes part in the next event.
  registrations_.push_back(std::move(r));
}

void EventDispatcher::addListenerWithSceneGraphPriority(
    std::shared_ptr<EventListenerTouch> listener, Node& node) {
  // A node not owned by a shared pointer, such as one still in its constructor, would give a
  // registration that is expired from the start, so the call does nothing.
  if (!listener || node.weak_from_this().expired()) return;
  auto r = std::make_shared<Registration>();
  r->touch = std::move(listener);
  r->sceneGraph = true;
  r->node = node.weak_from_this();
  add(std::move(r));
}

void EventDispatcher::addListenerWithFixedPriority(std::shared_ptr<EventListenerTouch> listener,
                                                   int priority, std::weak_ptr<void> owner) {
  if (!listener) return;
  if (priority == 0) {
    ENGINE_LOG_W("touch listener: fixed priority 0 is the scene-graph band; using 1");
    priority = 1;
  }
  auto r = std::make_shared<Registration>();
  r->touch = std::move(listener);
  r->priority = priority;
  // Must come before the move below, which empties owner.
  r->hasOwner = !isEmpty(owner);
  r->owner = std::move(owner);
  add(std::move(r));
}

void EventDispatcher::addListenerWithSceneGraphPriority(std::shared_ptr<EventListenerKey> listener,
                                                        Node& node) {
  if (!listener || node.weak_from_this().expired()) return;
  auto r = std::make_shared<Registration>();
  r->key = std::move(listener);
  r->sceneGraph = true;
  r->node = node.weak_from_this();
  add(std::move(r));
}

void EventDispatcher::addListenerWithFixedPriority(std::shared_ptr<EventListenerKey> listener,
                                                   int priority, std::weak_ptr<void> owner) {
  if (!listener) return;
  if (priority == 0) priority = 1;
  auto r = std::make_shared<Registration>();
  r->key = std::move(listener);
  r->priority = priority;
  r->hasOwner = !isEmpty(owner);
  r->owner = std::move(owner);
  add(std::move(r));
}

void EventDispatcher::removeListener(const EventListenerTouch* listener) {
  // No early exit: a listener added several times loses all its registrations at once.
  for (auto& r : registrations_)
    if (r->touch.get() == listener) r->removed = true;
  if (dispatching_ == 0) purge();
}

void EventDispatcher::removeListener(const EventListenerKey* listener) {
  for (auto& r : registrations_)
    if (r->key.get() == listener) r->removed = true;
  if (dispatching_ == 0) purge();
}

void EventDispatcher::removeListenersForTarget(const Node* node) {
  for (auto& r : registrations_)
    if (r->sceneGraph && r->node.lock().get() == node) r->removed = true;
  if (dispatching_ == 0) purge();
}

void EventDispatcher::removeAllListeners() {
  for (auto& r : registrations_) r->removed = true;
  // The claimants are forgotten without a cancelled call. Clearing touchActive_ also stops a
  // touchMoved() loop that is under way.
  claimed_.clear();
  touchActive_ = false;
  if (dispatching_ == 0) purge();
}

void EventDispatcher::purge() {
  // An erased registration may still sit in claimed_ or in a running delivery's copy; shared
  // ownership keeps it valid there, and deliverable() turns it down.
  std::erase_if(registrations_, [](const std::shared_ptr<Registration>& r) {
    return r->removed || (r->sceneGraph && r->node.expired()) ||
           (r->hasOwner && r->owner.expired());
  });
}

bool EventDispatcher::deliverable(const Registration& r, bool needVisible) const {
  if (r.removed || !r.enabled()) return false;
  if (!r.sceneGraph) return !r.hasOwner || !r.owner.expired();
  auto node = r.node.lock();
  if (!node || !node->isRunning() || node->isPaused()) return false;
  Node* scene = runningScene_ ? runningScene_() : nullptr;
  // A node in a detached tree, or in a scene that has been replaced, has another root and is
  // refused.
  if (!scene || node->getRoot() != scene) return false;
  if (needVisible)
    for (Node* n = node.get(); n; n = n->getParent())
      if (!n->isVisible()) return false;
  return true;
}

std::vector<std::shared_ptr<EventDispatcher::Registration>> EventDispatcher::ordered(
    bool touch) const {
  std::vector<std::shared_ptr<Registration>> below, graph, above;
  for (auto& r : registrations_) {
    if (r->removed || (touch ? !r->touch : !r->key)) continue;
    if (r->sceneGraph)
      graph.push_back(r);
    else
      (r->priority < 0 ? below : above).push_back(r);
  }
  // Lower priority goes first and seq settles ties. As no two registrations share a seq, plain
  // std::sort gives a fixed order.
  auto byPriority = [](const std::shared_ptr<Registration>& a,
                       const std::shared_ptr<Registration>& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->seq < b->seq;
  };
  std::sort(below.begin(), below.end(), byPriority);
  std::sort(above.begin(), above.end(), byPriority);
  if (!graph.empty()) {
    std::unordered_map<const Node*, int> order;
    int next = 0;
    if (Node* scene = runningScene_ ? runningScene_() : nullptr)
      collectDrawOrder(*scene, order, next);
    // Nodes not drawn (hidden, or elsewhere) sort last; deliverable() skips them anyway.
    auto rank = [&order](const Registration& r) {
      auto node = r.node.lock();
      auto it = node ? order.find(node.get()) : order.end();
      // Real ranks start at 0, so -1 falls behind them all in the descending sort.
      return it == order.end() ? -1 : it->second;
    };
    std::vector<std::pair<int, std::shared_ptr<Registration>>> ranked;
    for (auto& r : graph) ranked.emplace_back(rank(*r), r);
    // Highest rank first: a node drawn fifth is asked before one drawn second. Listeners of the
    // same node share a rank and keep the order they were added in.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second->seq < b.second->seq;
    });
    graph.clear();
    for (auto& [rankValue, r] : ranked) graph.push_back(r);
  }
  below.insert(below.end(), graph.begin(), graph.end());
  below.insert(below.end(), above.begin(), above.end());
  return below;
}

void EventDispatcher::touchBegan(Vec2 point) {
  if (!enabled_ || touchActive_) return;
  touch_ = {point, point, point};
  // Set before the callbacks, so a began sent from inside one of them is ignored.
  touchActive_ = true;
  claimed_.clear();
  // A counter rather than a flag, because a callback may start another delivery; the list is
  // purged when the outermost one finishes.
  ++dispatching_;
  for (auto& r : ordered(true)) {
    if (!deliverable(*r, true) || !r->touch->onTouchBegan) continue;
    auto node = r->node.lock();  // alive through its own callback
    auto listener = r->touch;
    bool claimed = false;
    errors_.run("touch began", whereOf(node), [&] { claimed = listener->onTouchBegan(touch_); });
    if (!claimed) continue;
    claimed_.push_back(r);
    // Reached by claimants alone: a swallowing listener that answers false lets the touch through
    // to those behind it.
    if (listener->isSwallowTouches()) break;
  }
  --dispatching_;
  if (dispatching_ == 0) purge();
}

void EventDispatcher::touchMoved(Vec2 point) {
  if (!enabled_ || !touchActive_) return;
  // Moves from x 10 to 12 and then 15 give the second callback previous 12 and current 15.
  touch_.previousLocation = touch_.location;
  touch_.location = point;
  ++dispatching_;
  // A callback may end the touch, which empties claimed_, so the loop needs its own copy.
  auto snapshot = claimed_;
  for (auto& r : snapshot) {
    if (!touchActive_) break;  // a listener cancelled the touch
    if (!deliverable(*r, false) || !r->touch->onTouchMoved) continue;
    auto node = r->node.lock();
    auto listener = r->touch;
    errors_.run("touch moved", whereOf(node), [&] { listener->onTouchMoved(touch_); });
  }
  --dispatching_;
  if (dispatching_ == 0) purge();
}

void EventDispatcher::touchEnded(Vec2 point) {
  endTouch(point, false);
}
void EventDispatcher::touchCancelled(Vec2 point) {
  endTouch(point, true);
}

void EventDispatcher::cancelActiveTouch() {
  if (touchActive_) endTouch(touch_.location, true);
}

void EventDispatcher::endTouch(Vec2 point, bool cancelled) {
  if (!touchActive_) return;
  touch_.previousLocation = touch_.location;
  touch_.location = point;
  // The touch is closed before any handler runs, so a handler can begin a new touch without its
  // claims being wiped, and a nested end returns at once.
  touchActive_ = false;
  auto snapshot = std::move(claimed_);
  claimed_.clear();
  // Checked after the state is cleared: a touch that ends while input is disabled is not reported,
  // yet it does not block the next began once input is back.
  if (!enabled_) return;
  ++dispatching_;
  for (auto& r : snapshot) {
    if (!deliverable(*r, false)) continue;
    auto& handler = cancelled ? r->touch->onTouchCancelled : r->touch->onTouchEnded;
    if (!handler) continue;
    auto node = r->node.lock();
    auto listener = r->touch;
    // The handler is copied, so a callback that replaces its own listener's handlers does not
    // destroy the function being run.
    auto call = cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
    errors_.run(cancelled ? "touch cancelled" : "touch ended", whereOf(node),
                [&] { call(touch_); });
  }
  --dispatching_;
  if (dispatching_ == 0) purge();
}

void EventDispatcher::backKeyReleased() {
  keyReleased(KeyCode::Back);
}

void EventDispatcher::keyReleased(KeyCode key) {
  if (!enabled_) return;
  ++dispatching_;
  // Keys also reach listeners on hidden nodes. Their rank of -1 puts them behind those of visible
  // nodes but ahead of the positive fixed priorities.
  for (auto& r : ordered(false)) {
    if (!deliverable(*r, false) || !r->key->onKeyReleased) continue;
    auto node = r->node.lock();
    auto listener = r->key;
    errors_.run("key", whereOf(node), [&] { listener->onKeyReleased(key); });
    // A listener without a handler was skipped above, so it cannot swallow the key.
    if (listener->isSwallowKeys()) break;
  }
  --dispatching_;
  if (dispatching_ == 0) purge();
}

}  // namespace engine
