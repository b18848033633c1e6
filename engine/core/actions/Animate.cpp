/*
 * Turns progress into a frame index and reports it through a callback. The constructor fixes the
 * total length and the length of one loop; update() then finds the loop and the frame for a given
 * progress and calls show() only when either has changed. startWithTarget() resets that memory, so
 * one object can be run again.
 */
#include "engine/core/actions/Animate.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Animate::total(const std::vector<float>& durations, unsigned loops) {
  double sum = 0;
  for (float d : durations) sum += std::max(0.0f, d);
  return static_cast<float>(sum * loops);
}

Animate::Animate(std::vector<float> durations, unsigned loops, FrameSetter setFrame,
                 std::function<void()> restore)
    : FiniteTimeAction(total(durations, loops)),
      durations_(std::move(durations)),
      loops_(loops),
      setFrame_(std::move(setFrame)),
      restore_(std::move(restore)) {
  // Reads the member, since the parameter of nearly the same name has been moved from by now.
  for (float d : durations_) loopLength_ += std::max(0.0f, d);
}

std::shared_ptr<Animate> Animate::create(std::vector<float> durations, unsigned loops,
                                         FrameSetter setFrame, std::function<void()> restore) {
  return std::make_shared<Animate>(std::move(durations), loops, std::move(setFrame),
                                   std::move(restore));
}

std::shared_ptr<Animate> Animate::create(int frameCount, float delayPerFrame, unsigned loops,
                                         FrameSetter setFrame, std::function<void()> restore) {
  // A negative count gives an empty list, for which update() shows nothing.
  return create(std::vector<float>(static_cast<size_t>(std::max(0, frameCount)), delayPerFrame),
                loops, std::move(setFrame), std::move(restore));
}

std::shared_ptr<Action> Animate::clone() const {
  return create(durations_, loops_, setFrame_, restore_);
}

void Animate::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // No frame has index -1, so the first update always shows one.
  current_ = -1;
  currentLoop_ = 0;
}

void Animate::stop() {
  // The restore runs while getTarget() still names the node.
  if (getTarget() && restore_) restore_();
  FiniteTimeAction::stop();
}

void Animate::show(int index) {
  current_ = index;
  if (setFrame_) setFrame_(index);
}

void Animate::update(float t) {
  if (!target_ || durations_.empty() || loops_ == 0) return;
  int last = static_cast<int>(durations_.size()) - 1;
  // The second test also keeps a zero loop length out of the divisions below.
  if (t >= 1 || loopLength_ <= 0) {
    // Skips the callback when the last frame of the last loop is already showing.
    if (current_ != last || currentLoop_ + 1 < loops_) show(last);
    currentLoop_ = loops_ - 1;
    return;
  }
  // With durations 0.1 and 0.2 and two loops, t = 0.75 gives at = 0.45, loop 1 and inLoop = 0.15;
  // that is past the first edge at 0.1, so frame 1 shows.
  double at = t * loopLength_ * loops_;
  unsigned loop = std::min(loops_ - 1, static_cast<unsigned>(at / loopLength_));
  double inLoop = at - loop * loopLength_;
  int index = 0;
  double edge = 0;
  for (int i = 0; i <= last; ++i) {
    edge += durations_[static_cast<size_t>(i)];
    if (inLoop < edge - kTimeEpsilon) break;
    index = std::min(i + 1, last);
  }
  // A new loop counts as a change even when the index is the same, so a single-frame animation
  // calls setFrame_ once per loop.
  if (index != current_ || loop != currentLoop_) {
    currentLoop_ = loop;
    show(index);
  }
}

}  // namespace engine
