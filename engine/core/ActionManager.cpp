#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/actions/Action.h"

namespace engine {

struct ActionManager::Element {
  std::weak_ptr<Node> target;
  const Node* raw = nullptr;
  // Slots of actions removed during a step are emptied and compacted afterwards.
  std::vector<std::shared_ptr<Action>> actions;
  // How many of `actions` were there before the step in progress began: later ones were
  // added by callbacks of this step and start on the next.
  size_t stepCount = 0;
  uint64_t stepSerial = 0;
  bool paused = false;
};

ActionManager::ActionManager(CallbackErrors& errors) : errors_(errors) {}
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return nullptr;
  Element* el = it->second;
  // The address of a node that is gone may belong to a new node now.
  if (el->target.expired()) {
    dropActionsOfGoneNode(el->actions);
    return nullptr;
  }
  return el;
}

void ActionManager::dropActionsOfGoneNode(std::vector<std::shared_ptr<Action>>& actions) {
  for (auto& a : actions)
    if (a) a->forgetTarget();
  actions.clear();
}

bool ActionManager::holds(const Action& action) const {
  Element* el = find(action.getTarget());
  return el && std::any_of(el->actions.begin(), el->actions.end(),
                           [&action](const auto& a) { return a.get() == &action; });
}

std::shared_ptr<Action> ActionManager::addAction(std::shared_ptr<Action> action, Node& target,
                                                 bool paused) {
  if (!action) return nullptr;
  if (action->getTarget()) {
    if (holds(*action)) {
      ENGINE_LOG_W("runAction on %s: the action is running already", target.describePath().c_str());
      return action;
    }
    action->forgetTarget();  // its node went away while it ran
  }
  auto weak = target.weak_from_this();
  if (weak.expired()) {
    ENGINE_LOG_E("runAction: node not owned by a shared pointer");
    return action;
  }
  Element* el = find(&target);
  if (!el) {
    auto it = byTarget_.find(&target);
    if (it != byTarget_.end()) {
      el = it->second;  // a stale element of a node that is gone: reuse it
    } else {
      elements_.push_back(std::make_unique<Element>());
      el = elements_.back().get();
      byTarget_[&target] = el;
    }
    el->target = weak;
    el->raw = &target;
    el->paused = paused;
    el->actions.clear();
    el->stepCount = 0;  // nothing of a new element runs in a step already under way
  }
  el->actions.push_back(action);
  action->startWithTarget(&target);
  return action;
}

std::shared_ptr<Action> ActionManager::runAction(Node& target, std::shared_ptr<Action> action) {
  return addAction(std::move(action), target, !target.isRunning() || target.isPaused());
}

void ActionManager::removeAction(const Action* action) {
  if (!action) return;
  Node* target = action->getTarget();
  if (!target) return;
  Element* el = find(target);
  if (!el) return;
  for (auto& slot : el->actions) {
    if (slot.get() == action) {
      auto keep = std::move(slot);
      slot = nullptr;
      keep->stop();
      break;
    }
  }
  if (!updating_) purge();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  Element* el = find(target);
  if (!el) return;
  // Slots are emptied in place, so that actions added meanwhile (stopping may run code)
  // stay behind them and wait for the next step.
  size_t count = el->actions.size();
  for (size_t i = 0; i < count && i < el->actions.size(); ++i) {
    auto a = std::move(el->actions[i]);
    el->actions[i] = nullptr;
    if (a) a->stop();
  }
  if (!updating_) purge();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Element* el = find(target);
  if (!el || tag == Action::kInvalidTag) return;
  for (auto& slot : el->actions) {
    if (slot && slot->getTag() == tag) {
      auto keep = std::move(slot);
      slot = nullptr;
      keep->stop();
      break;
    }
  }
  if (!updating_) purge();
}

void ActionManager::removeAllActions() {
  for (size_t e = 0; e < elements_.size(); ++e) {
    Element* el = elements_[e].get();
    bool gone = el->target.expired();  // nothing to reset on a node that is gone
    size_t count = el->actions.size();
    for (size_t i = 0; i < count && i < el->actions.size(); ++i) {
      auto a = std::move(el->actions[i]);
      el->actions[i] = nullptr;
      if (!a) continue;
      if (gone)
        a->forgetTarget();
      else
        a->stop();
    }
  }
  if (!updating_) purge();
}

std::shared_ptr<Action> ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* el = find(target);
  if (!el) return nullptr;
  for (auto& a : el->actions)
    if (a && a->getTag() == tag) return a;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* el = find(target);
  if (!el) return 0;
  return static_cast<size_t>(
      std::count_if(el->actions.begin(), el->actions.end(), [](auto& a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
  if (Element* el = find(target)) el->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (Element* el = find(target)) el->paused = false;
}

void ActionManager::update(float dt) {
  if (updating_) return;
  updating_ = true;
  ++serial_;
  // Every element's count is fixed now, before any callback of this step can add.
  for (auto& el : elements_) {
    el->stepSerial = serial_;
    el->stepCount = el->actions.size();
  }
  size_t elementCount = elements_.size();
  for (size_t i = 0; i < elementCount; ++i) {
    Element* el = elements_[i].get();
    if (el->actions.empty()) continue;
    std::shared_ptr<Node> hold = el->target.lock();  // alive for the whole step
    if (!hold) {
      // Paused ones too (a node taken off without cleanup, then dropped): their actions,
      // and whatever their callbacks hold, go now.
      dropActionsOfGoneNode(el->actions);
      continue;
    }
    if (el->paused) continue;
    for (size_t j = 0; j < el->stepCount && j < el->actions.size(); ++j) {
      if (el->paused) break;  // a callback paused the node
      std::shared_ptr<Action> a = el->actions[j];
      if (!a) continue;
      bool failed = false;
      try {
        a->step(dt);
      } catch (const std::exception& e) {
        failed = true;
        errors_.report(e.what(), "action", [hold] { return hold->describePath(); });
      } catch (...) {
        failed = true;
        errors_.report("unknown exception", "action", [hold] { return hold->describePath(); });
      }
      if (failed || a->isDone()) {
        // Unless a callback of the action removed it already.
        if (j < el->actions.size() && el->actions[j] == a) {
          el->actions[j] = nullptr;
          if (a->getTarget()) a->stop();
        }
      }
    }
  }
  updating_ = false;
  purge();
}

void ActionManager::purge() {
  for (auto& el : elements_) std::erase(el->actions, nullptr);
  for (auto it = elements_.begin(); it != elements_.end();) {
    Element* el = it->get();
    if (el->actions.empty()) {
      byTarget_.erase(el->raw);
      it = elements_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
