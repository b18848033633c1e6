#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/actions/Action.h"
#include "engine/layout/Timeline.h"

namespace engine {

// Plays frames `from` to `to` of a layout's timeline on the layout's root (the node it
// runs on), at 60 frames a second. Once: it ends on frame `to` and calls the last-frame
// callback. Looping: it starts again from `from` each time `to` is reached, calling the
// callback each time, and never ends (stop it). Tracks find their nodes by name when the
// action starts; a node removed meanwhile is skipped.
class TimelineAction final : public Action {
 public:
  static std::shared_ptr<TimelineAction> create(std::shared_ptr<const Timeline> timeline, int from,
                                                int to, bool loop);
  // A named range of the timeline; an unknown name plays nothing and ends at once (logged).
  static std::shared_ptr<TimelineAction> create(std::shared_ptr<const Timeline> timeline,
                                                const std::string& animation, bool loop);
  TimelineAction(std::shared_ptr<const Timeline> timeline, int from, int to, bool loop);

  void setLastFrameCallback(std::function<void()> callback) { lastFrame_ = std::move(callback); }
  // The frame shown now (fractional between keyframes).
  float getCurrentFrame() const { return from_ + static_cast<float>(position_); }
  int getStartFrame() const { return from_; }
  int getEndFrame() const { return to_; }
  bool isLooping() const { return loop_; }

  std::shared_ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 private:
  void show(float frame);
  void lastFrameReached();

  std::shared_ptr<const Timeline> timeline_;
  int from_;
  int to_;
  bool loop_;
  std::function<void()> lastFrame_;
  std::vector<std::weak_ptr<Node>> nodes_;  // per track
  double position_ = 0;                     // frames since `from`
  bool done_ = false;
};

}  // namespace engine
