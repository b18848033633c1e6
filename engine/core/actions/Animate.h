#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/actions/Action.h"

namespace engine {

// Frame animation without knowing what a frame is: it tells `setFrame` which frame to show
// whenever that changes, and `restore` (when given) runs when the action ends or is stopped,
// to put back the picture the node had. A sprite builds one from its animation.
class Animate : public FiniteTimeAction {
 public:
  using FrameSetter = std::function<void(int frameIndex)>;
  // Each frame shows for its own duration; the frames play `loops` times.
  static std::shared_ptr<Animate> create(std::vector<float> frameDurations, unsigned loops,
                                         FrameSetter setFrame, std::function<void()> restore = {});
  // `frameCount` frames of `delayPerFrame` seconds each.
  static std::shared_ptr<Animate> create(int frameCount, float delayPerFrame, unsigned loops,
                                         FrameSetter setFrame, std::function<void()> restore = {});
  Animate(std::vector<float> frameDurations, unsigned loops, FrameSetter setFrame,
          std::function<void()> restore);

  std::shared_ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  int getCurrentFrameIndex() const { return current_; }

 private:
  static float total(const std::vector<float>& durations, unsigned loops);
  void show(int index);

  std::vector<float> durations_;
  unsigned loops_;
  double loopLength_ = 0;
  FrameSetter setFrame_;
  std::function<void()> restore_;
  int current_ = -1;
  unsigned currentLoop_ = 0;
};

}  // namespace engine
