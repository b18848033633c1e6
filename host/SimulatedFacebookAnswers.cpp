/*
 * Turns a fault into a changed text, a changed wait or no callback at all, then hands the delivery
 * to the Later scheduler. One-shot callback handles and named entry points share the delay rule,
 * and with it the count of out-of-order calls.
 */
#include "host/SimulatedFacebookAnswers.h"

#include "host/GameEntry.h"

namespace host {

// The count goes up before the division, so it starts at 1. With a delay of 1 and 31 late seconds,
// successive out-of-order calls wait 32, 16.5 and about 11.3 seconds. The count is not reset, so
// the waits keep shrinking towards the plain delay.
double FaultedAnswers::delayFor(FacebookAnswer fault, const Timing& timing) {
  if (fault == FacebookAnswer::Late) return timing.delaySeconds + timing.lateSeconds;
  if (fault == FacebookAnswer::OutOfOrder) {
    return timing.delaySeconds + timing.lateSeconds / static_cast<double>(++outOfOrderCalls_);
  }
  return timing.delaySeconds;
}

HostAnswer FaultedAnswers::answer(int handle, FacebookAnswer fault, std::string text,
                                  std::string damaged, Timing timing) {
  switch (fault) {
    case FacebookAnswer::Fail:
      return HostAnswer::failed();
    case FacebookAnswer::Never:
      return HostAnswer::done();
    case FacebookAnswer::Empty:
      text.clear();
      break;
    case FacebookAnswer::Error:
      text = "error";
      break;
    case FacebookAnswer::Malformed:
      text = std::move(damaged);
      break;
    case FacebookAnswer::Normal:
    case FacebookAnswer::Late:
    case FacebookAnswer::OutOfOrder:
    case FacebookAnswer::Twice:
      break;
  }
  const double delay = delayFor(fault, timing);
  const int times = fault == FacebookAnswer::Twice ? 2 : 1;
  for (int i = 0; i < times; ++i) {
    // With a delay of 1 second, a twice answer arrives at 1 and 2 seconds. Each step keeps its own
    // copy of the text.
    later_(delay + timing.delaySeconds * i,
           [handle, text](GameEntry& game) { game.runCallback(handle, text); });
  }
  return HostAnswer::done();
}

void FaultedAnswers::callEntry(const std::string& entry, const std::string& status,
                               FacebookAnswer fault, Timing timing,
                               std::function<void()> beforeFirst) {
  const double delay = delayFor(fault, timing);
  const int times = fault == FacebookAnswer::Twice ? 2 : 1;
  for (int i = 0; i < times; ++i) {
    // Only the first delivery carries the state change; a repeated status must not apply it again
    // after the state may have moved on.
    std::function<void()> before = i == 0 ? beforeFirst : std::function<void()>();
    later_(delay + timing.delaySeconds * i, [entry, status, before](GameEntry& game) {
      if (before) before();
      game.runEntryPoint(entry, status);
    });
  }
}

}  // namespace host
