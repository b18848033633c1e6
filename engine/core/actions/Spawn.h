/*
 * Groups finite actions under one duration and keeps a flag for each, so that parts of unequal
 * length can end at their own times.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/actions/Action.h"

namespace engine {

// Runs actions side by side; it lasts as long as the longest.
class Spawn final : public FiniteTimeAction {
 public:
  using Parts = std::vector<std::shared_ptr<FiniteTimeAction>>;
  static std::shared_ptr<Spawn> create(Parts parts);
  template <class... A>
  static std::shared_ptr<Spawn> create(std::shared_ptr<A>... parts) {
    return create(Parts{std::static_pointer_cast<FiniteTimeAction>(parts)...});
  }
  explicit Spawn(Parts parts);

  std::shared_ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  static float longest(const Parts& parts);
  Parts parts_;
  // Parallel to parts_: 1 from just before a part's start until just before its stop, otherwise 0.
  std::vector<char> running_;
};

}  // namespace engine
