#pragma once

#include <memory>
#include <vector>

#include "engine/core/CallbackErrors.h"
#include "engine/core/EventListenerKey.h"
#include "engine/core/EventListenerTouch.h"
#include "engine/core/Touch.h"

namespace engine {

class Node;

// Delivers touches (one at a time) and the back key to listeners.
//
// Order: fixed-priority listeners below 0 (lower first), then listeners attached to nodes,
// front-most first (the node drawn last gets the touch first; listeners of one node in the
// order they were added), then fixed-priority listeners above 0. A node listener gets
// nothing while its node, or an ancestor, is invisible, while the node is not in the
// running scene, or while the node is paused; a touch listener that claimed a touch gets
// its moved/ended/cancelled while its node is alive, running and not paused (hiding a
// pressed button still lets it see the release). Keys ignore visibility. Node listeners
// die with their node, fixed ones with their owner token when one is given.
class EventDispatcher final {
 public:
  EventDispatcher(CallbackErrors& errors, std::function<Node*()> runningScene);
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  void addListenerWithSceneGraphPriority(std::shared_ptr<EventListenerTouch> listener, Node& node);
  // `priority` must not be 0 (it is the scene-graph band).
  void addListenerWithFixedPriority(std::shared_ptr<EventListenerTouch> listener, int priority,
                                    std::weak_ptr<void> owner = {});
  void addListenerWithSceneGraphPriority(std::shared_ptr<EventListenerKey> listener, Node& node);
  void addListenerWithFixedPriority(std::shared_ptr<EventListenerKey> listener, int priority,
                                    std::weak_ptr<void> owner = {});
  void removeListener(const EventListenerTouch* listener);
  void removeListener(const EventListenerKey* listener);
  void removeListenersForTarget(const Node* node);
  void removeAllListeners();

  // Points are design-surface coordinates. A began while a touch is down is ignored.
  void touchBegan(Vec2 point);
  void touchMoved(Vec2 point);
  void touchEnded(Vec2 point);
  void touchCancelled(Vec2 point);
  bool isTouchActive() const { return touchActive_; }
  // Cancels the touch in progress (the scene it began in has gone, for one).
  void cancelActiveTouch();

  // The back key, delivered on release.
  void backKeyReleased();
  void keyReleased(KeyCode key);

  // While disabled nothing is delivered (the runner's input switch).
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 private:
  struct Registration;
  std::vector<std::shared_ptr<Registration>> ordered(bool touch) const;
  bool deliverable(const Registration& r, bool needVisible) const;
  void add(std::shared_ptr<Registration> r);
  void endTouch(Vec2 point, bool cancelled);
  void purge();

  CallbackErrors& errors_;
  std::function<Node*()> runningScene_;
  std::vector<std::shared_ptr<Registration>> registrations_;
  std::vector<std::shared_ptr<Registration>> claimed_;
  Touch touch_;
  bool touchActive_ = false;
  bool enabled_ = true;
  uint64_t nextSeq_ = 1;
  int dispatching_ = 0;
};

}  // namespace engine
