/*
 * Plays a range of a timeline on the tree under a target node. Starting looks up the node of each
 * track once and shows the first frame; each step then adds time to a position counted in frames
 * from the start of the range, and shows the result. Reaching the end runs the callback, once for
 * a single play or at each loop end, and that callback may stop the action, so state is settled
 * before it runs.
 */
#include "engine/layout/TimelineAction.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/layout/NodeSearch.h"

namespace engine {

namespace {
// Per step at most this many loop ends are reported; a huge step (a stall) skips the rest.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

std::shared_ptr<TimelineAction> TimelineAction::create(std::shared_ptr<const Timeline> timeline,
                                                       int from, int to, bool loop) {
  return std::make_shared<TimelineAction>(std::move(timeline), from, to, loop);
}

std::shared_ptr<TimelineAction> TimelineAction::create(std::shared_ptr<const Timeline> timeline,
                                                       const std::string& animation, bool loop) {
  std::optional<Timeline::Range> range;
  if (timeline) range = timeline->animation(animation);
  if (!range) {
    ENGINE_LOG_W("timeline: no animation '%s'; nothing played", animation.c_str());
    // An action without a timeline has a span of 0, so its first step finishes it and still runs
    // the end callback, if one is set.
    return create(nullptr, 0, 0, false);
  }
  return create(std::move(timeline), range->from, range->to, loop);
}

TimelineAction::TimelineAction(std::shared_ptr<const Timeline> timeline, int from, int to,
                               bool loop)
    : timeline_(std::move(timeline)), from_(from), to_(to < from ? from : to), loop_(loop) {}

std::shared_ptr<Action> TimelineAction::clone() const {
  auto copy = create(timeline_, from_, to_, loop_);
  // The callback is copied, but the position and found nodes are not; the copy gets those when it
  // is started.
  copy->lastFrame_ = lastFrame_;
  return copy;
}

void TimelineAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  position_ = 0;
  done_ = false;
  nodes_.clear();
  if (!timeline_ || !target) return;
  // Needs a target that is owned by a shared_ptr.
  std::shared_ptr<Node> root = target->shared_from_this();
  // A node that is not found still gets an entry, so that nodes_[i] keeps matching tracks[i]. The
  // entries are locked on use, and a node that has gone is skipped.
  for (const Timeline::Track& t : timeline_->tracks) nodes_.push_back(seekNodeByName(root, t.node));
  show(static_cast<float>(from_));
}

void TimelineAction::stop() {
  nodes_.clear();
  Action::stop();
}

void TimelineAction::show(float frame) {
  if (!timeline_) return;
  for (size_t i = 0; i < nodes_.size() && i < timeline_->tracks.size(); ++i)
    if (auto n = nodes_[i].lock())
      Timeline::apply(Timeline::sample(timeline_->tracks[i], frame), *n);
}

void TimelineAction::lastFrameReached() {
  if (!lastFrame_) return;
  std::weak_ptr<Node> weak;
  if (target_) weak = target_->weak_from_this();
  auto callback = lastFrame_;  // the callback may stop this action and with it lastFrame_
  director().callbackErrors().run(
      "timeline",
      [weak] {
        auto n = weak.lock();
        return n ? n->describePath() : std::string("(gone)");
      },
      callback);
}

void TimelineAction::step(float dt) {
  if (done_) return;
  const double span = to_ - from_;
  position_ += static_cast<double>(dt) * Timeline::kFramesPerSecond;
  // Frames within this much of the end count as the end (1/60 steps add up inexactly).
  constexpr double kEpsilon = kTimeEpsilon * Timeline::kFramesPerSecond;
  // A loop over an empty span is played once, because taking off a span of 0 would never bring the
  // position below the end.
  if (!loop_ || span <= 0) {
    if (position_ < span - kEpsilon) {
      show(static_cast<float>(from_ + position_));
      return;
    }
    position_ = span;
    done_ = true;  // before the callback: it may start this action again elsewhere
    show(static_cast<float>(to_));
    lastFrameReached();
    return;
  }
  // With a span of 30 and a position of 70, two ends are reported and the position is left at 10.
  for (int ends = 0; position_ >= span - kEpsilon; ++ends) {
    if (ends == kMaxLoopsPerStep) {
      // Takes off all remaining whole loops at once, without callbacks, and keeps the place within
      // the loop.
      position_ = std::fmod(position_, span);
      break;
    }
    // An end accepted slightly early would leave a small negative position, so it is held at 0.
    position_ = position_ - span < 0 ? 0 : position_ - span;
    show(static_cast<float>(to_));
    lastFrameReached();
    if (done_ || !target_) return;  // the callback stopped it
  }
  show(static_cast<float>(from_ + position_));
}

}  // namespace engine
