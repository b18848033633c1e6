#pragma once

#include <memory>
#include <vector>

#include "engine/core/actions/Action.h"

namespace engine {

// Runs actions one after another. A step that ends one action goes on into the next with
// the time left (instant actions run in the same frame). Moves forward in time only.
class Sequence final : public FiniteTimeAction {
 public:
  using Steps = std::vector<std::shared_ptr<FiniteTimeAction>>;
  static std::shared_ptr<Sequence> create(Steps steps);
  template <class... A>
  static std::shared_ptr<Sequence> create(std::shared_ptr<A>... steps) {
    return create(Steps{std::static_pointer_cast<FiniteTimeAction>(steps)...});
  }
  explicit Sequence(Steps steps);

  std::shared_ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  static float total(const Steps& steps);
  Steps steps_;
  std::vector<double> starts_;
  size_t next_ = 0;  // the step in progress
  bool nextStarted_ = false;
};

}  // namespace engine
