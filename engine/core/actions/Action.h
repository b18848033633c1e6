#pragma once

#include <memory>

namespace engine {

class Node;

// Something that changes a node over time, stepped by the ActionManager.
//
// Time is kept exactly: an action whose time runs out within a step ends on its exact end
// value, and composites hand the rest of the step on (a Sequence starts its next step
// with the leftover time in the same frame), so durations add up on the 1/60 clock.
class Action {
 public:
  static constexpr int kInvalidTag = -1;
  // Time within this much of an end counts as the end (absorbs float drift of 1/60 steps).
  static constexpr double kTimeEpsilon = 1e-4;

  virtual ~Action() = default;

  // A fresh, not started copy.
  virtual std::shared_ptr<Action> clone() const = 0;
  // Called when the action starts on `target` (again on every round of a repeat).
  virtual void startWithTarget(Node* target);
  // Called once when the action ends or is stopped; the target is forgotten.
  virtual void stop();
  // Advances by `dt` seconds.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  // Sets the state for progress `t` (0 start .. 1 end; eases may go beyond).
  virtual void update(float t);

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Action(const Action&) = default;
  Node* target_ = nullptr;  // alive while the manager steps this action

 private:
  friend class ActionManager;
  // The node went away without stopping the action: forget it without running stop(),
  // which may touch the node.
  void forgetTarget() { target_ = nullptr; }

  int tag_ = kInvalidTag;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  std::shared_ptr<FiniteTimeAction> cloneFinite() const {
    return std::static_pointer_cast<FiniteTimeAction>(clone());
  }

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

  double getElapsed() const { return elapsed_; }

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}
  FiniteTimeAction(const FiniteTimeAction&) = default;

 private:
  float duration_;
  double elapsed_ = 0;
  bool done_ = false;
};

}  // namespace engine
