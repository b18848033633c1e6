/*
 * Runs a list of loading steps, one per resume, and then a closing tail. With steps A and B, the
 * first resume runs A, the second counts A and runs B, and the third counts B and runs the tail.
 * Exceptions are turned into a failed result here and do not reach the caller.
 */
#include "LoadingScene/LoadingCoroutine.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <iterator>
#include <utility>

LoadingCoroutine::LoadingCoroutine(std::vector<Step> steps, std::function<void()> tail,
                                   std::function<void(int)> onStepDone)
    : steps_(std::move(steps)), tail_(std::move(tail)), onStepDone_(std::move(onStepDone)) {}

std::string LoadingCoroutine::nextStepName() const {
  return next_ < steps_.size() ? steps_[next_].name : std::string("tail");
}

LoadingCoroutine::Result LoadingCoroutine::resume() {
  if (over_) return {Status::Failed, "cannot resume a finished loading"};
  std::string where = nextStepName();
  try {
    // The first resume has no finished step behind it, so nothing is counted.
    if (started_) {
      ++done_;
      if (onStepDone_) onStepDone_(done_);
    }
    started_ = true;
    // A loop, because an expansion may give no steps or begin with another expansion; next_ stays
    // put until a runnable step stands there.
    while (next_ < steps_.size() && steps_[next_].expand) {
      auto expand = std::move(steps_[next_].expand);
      std::vector<Step> more = expand();
      steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(next_));
      steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(next_),
                    std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    where = nextStepName();
    if (next_ < steps_.size()) {
      const std::function<void()> run = steps_[next_++].run;
      if (run) run();
      return {Status::Suspended, {}};
    }
    // Set before the tail runs, so a resume from inside the tail fails instead of running it
    // twice.
    over_ = true;
    if (tail_) tail_();
    return {Status::Finished, {}};
  } catch (const std::exception& e) {
    over_ = true;
    return {Status::Failed, "loading step " + where + ": " + e.what()};
  } catch (...) {
    over_ = true;
    return {Status::Failed, "loading step " + where + ": unknown exception"};
  }
}

// One step of 3 gives (100 + 2) / 3 = 34; a fourth gives 134, held at 100. With no total, the
// first finished step already shows 100.
int loadingPercent(int stepsDone, int total) {
  if (total <= 0 || stepsDone <= 0) return stepsDone > 0 ? 100 : 0;
  // Whole numbers: the smallest integer not below stepsDone * 100 / total.
  const long long p = (static_cast<long long>(stepsDone) * 100 + total - 1) / total;
  return static_cast<int>(std::min<long long>(p, 100));
}
