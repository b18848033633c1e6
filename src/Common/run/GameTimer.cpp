#include "Common/run/GameTimer.h"

#include <utility>

#include "Common/run/Globals.h"
#include "engine/core/Scheduler.h"

void gameScheduleOnce(std::function<void()> function, float delaySeconds) {
  if (!function) return;
  gScheduler->scheduleOnce([function = std::move(function)](float) { function(); }, {},
                           delaySeconds);
}

void gameScheduleOnce(std::function<void()> function, float delaySeconds,
                      std::weak_ptr<void> object) {
  if (!function) return;
  // Not the timer's target: a target's timers pause while it is off the running tree, and
  // this one must fire whatever became of the scene.
  gScheduler->scheduleOnce(
      [function = std::move(function), object = std::move(object)](float) {
        if (auto held = object.lock()) function();
      },
      {}, delaySeconds);
}

void unscheduleScriptEntry(uint64_t timerId) {
  if (timerId == 0) return;
  gScheduler->unschedule(timerId);
}
