#pragma once

#include <functional>
#include <string>

#include "host/Later.h"
#include "host/NativeHost.h"

namespace host {

// The faults a simulated Facebook answer can take: the real text, one of the texts of a
// host that cannot answer yet, a damaged text, no answer at all, a failed bridge call, an
// answer that comes late, out of order (each one waiting less than the one asked before
// it, so answers of close calls arrive newest first), or twice.
enum class FacebookAnswer { Normal, Empty, Error, Malformed, Never, Fail, Late, OutOfOrder, Twice };

// Delivers callback answers under their faults, all of one kind of host query.
class FaultedAnswers final {
 public:
  struct Timing {
    double delaySeconds = 1.0;  // the usual wait
    double lateSeconds = 31.0;  // added for a late answer; the longest out-of-order one
  };

  explicit FaultedAnswers(Later later) : later_(std::move(later)) {}

  // Answers `handle` with `text` shaped by `fault`; `damaged` is what a malformed answer
  // says instead. A twice answer comes again, unchanged, `delaySeconds` after the first.
  HostAnswer answer(int handle, FacebookAnswer fault, std::string text, std::string damaged,
                    Timing timing);
  // The game's entry point `entry` with `status`, once or (twice) twice.
  void callEntry(const std::string& entry, const std::string& status, FacebookAnswer fault,
                 Timing timing, std::function<void()> beforeFirst = {});

 private:
  double delayFor(FacebookAnswer fault, const Timing& timing);

  Later later_;
  int outOfOrderCalls_ = 0;
};

}  // namespace host
