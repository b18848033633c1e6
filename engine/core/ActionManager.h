#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/CallbackErrors.h"

namespace engine {

class Action;
class Node;

// Steps the actions of every node, in the order they were run. A node's actions pause
// with the node; an action never runs after its node is gone.
class ActionManager final {
 public:
  explicit ActionManager(CallbackErrors& errors);
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts `action` on `target` (the action must not be running already).
  std::shared_ptr<Action> addAction(std::shared_ptr<Action> action, Node& target, bool paused);
  // The same, paused while the node is not running or is paused (what Node::runAction does).
  std::shared_ptr<Action> runAction(Node& target, std::shared_ptr<Action> action);
  void removeAction(const Action* action);
  void removeAllActionsFromTarget(const Node* target);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActions();
  std::shared_ptr<Action> getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);

  void update(float dt);

 private:
  struct Element;
  Element* find(const Node* target) const;
  // Whether `action` runs on a live node here.
  bool holds(const Action& action) const;
  // The actions of a node that is gone: nothing of them runs again, and each may be run on
  // another node.
  static void dropActionsOfGoneNode(std::vector<std::shared_ptr<Action>>& actions);
  void purge();

  CallbackErrors& errors_;
  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<const Node*, Element*> byTarget_;
  bool updating_ = false;
  uint64_t serial_ = 0;  // counts steps
};

}  // namespace engine
