#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackErrors.h"

namespace engine {

// Per-frame updates and timers, stepped by the director.
//
// Each entry may belong to a target, held weakly (a node, or any owner token
// std::weak_ptr<void>); nothing runs once its target is gone, and the entry is dropped.
// Entries without a target run until cancelled or done. Callbacks may schedule and cancel
// freely, themselves included; entries added during a step first run on the next step.
//
// Order in a step: updates by priority (lower first, then registration order), then
// timers in registration order. A timer fires at most once a step: a late timer keeps the
// part of an interval it overran and drops whole missed intervals.
class Scheduler final {
 public:
  using Callback = std::function<void(float dt)>;
  using EntryId = uint64_t;  // 0 is never used
  static constexpr unsigned kRepeatForever = 0xffffffffu;

  explicit Scheduler(CallbackErrors& errors);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  struct TimerOptions {
    float interval = 0;                // seconds between runs; 0: every step
    unsigned repeat = kRepeatForever;  // runs after the first
    float delay = 0;                   // wait before the first run instead of `interval`
    bool paused = false;               // starts paused (a detached node's timers do)
    std::string key;                   // per target; a new timer with the key replaces it
    CallbackErrors::Where where;       // for error reports
  };

  // `target` empty: the timer belongs to no one.
  EntryId schedule(Callback callback, std::weak_ptr<void> target, const TimerOptions& options);
  EntryId scheduleOnce(Callback callback, std::weak_ptr<void> target, float delay,
                       const std::string& key = "");
  // Cancels by entry id (timers and updates); unknown ids and 0 are ignored.
  void unschedule(EntryId id);
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;
  bool isScheduled(EntryId id) const;
  // Timers and the update of a target.
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  // One update a target; scheduling again changes its priority.
  EntryId scheduleUpdate(Callback callback, std::weak_ptr<void> target, int priority,
                         bool paused = false, CallbackErrors::Where where = {});
  void unscheduleUpdate(const void* target);

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);

  void update(float dt);

  size_t timerCount() const;  // live timers

 private:
  struct Entry;
  std::shared_ptr<Entry> makeEntry(Callback callback, std::weak_ptr<void> target);
  void run(Entry& e, float dt);
  void purge();

  CallbackErrors& errors_;
  std::vector<std::shared_ptr<Entry>> updates_;  // sorted by (priority, seq)
  std::vector<std::shared_ptr<Entry>> timers_;   // by registration
  EntryId nextId_ = 1;
  bool updating_ = false;
};

}  // namespace engine
