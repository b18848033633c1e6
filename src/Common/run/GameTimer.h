#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// One-shot timers that belong to no node and no scene: they fire on gScheduler even when
// the scene that started them has been replaced in the meantime, and cannot be cancelled.

// Runs `function` once, `delaySeconds` later.
void gameScheduleOnce(std::function<void()> function, float delaySeconds);
// The same for a function that needs `object`: the timer holds it weakly and does nothing
// when it has gone by then, so a callback never reaches a destroyed object.
void gameScheduleOnce(std::function<void()> function, float delaySeconds,
                      std::weak_ptr<void> object);

// Cancels the timer with that id on gScheduler; 0 (no timer) does nothing. The caller
// clears its own copy of the id.
void unscheduleScriptEntry(uint64_t timerId);
