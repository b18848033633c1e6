#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-4;  // float drift of summed 1/60 steps
}

struct Scheduler::Entry {
  EntryId id = 0;
  Callback callback;
  std::weak_ptr<void> target;
  const void* targetKey = nullptr;
  bool hasTarget = false;
  bool isUpdate = false;
  int priority = 0;
  bool paused = false;
  bool cancelled = false;
  bool fresh = true;  // added during the current step
  // timers
  double interval = 0;
  double delay = 0;
  bool useDelay = false;
  unsigned repeat = kRepeatForever;
  unsigned timesRun = 0;
  double elapsed = 0;
  std::string key;
  CallbackErrors::Where where;

  bool dead() const { return cancelled || (hasTarget && target.expired()); }
  bool matches(const void* t) const { return hasTarget && targetKey == t && !target.expired(); }
};

Scheduler::Scheduler(CallbackErrors& errors) : errors_(errors) {}
Scheduler::~Scheduler() = default;

std::shared_ptr<Scheduler::Entry> Scheduler::makeEntry(Callback callback,
                                                       std::weak_ptr<void> target) {
  auto e = std::make_shared<Entry>();
  e->id = nextId_++;
  e->callback = std::move(callback);
  // An empty weak pointer means no target; an expired one a target already gone.
  std::weak_ptr<void> empty;
  e->hasTarget = target.owner_before(empty) || empty.owner_before(target);
  if (e->hasTarget) {
    auto locked = target.lock();
    e->targetKey = locked.get();
    if (!locked) e->cancelled = true;
  }
  e->target = std::move(target);
  e->fresh = updating_;
  return e;
}

Scheduler::EntryId Scheduler::schedule(Callback callback, std::weak_ptr<void> target,
                                       const TimerOptions& options) {
  auto e = makeEntry(std::move(callback), std::move(target));
  if (!options.key.empty() && e->hasTarget) unschedule(options.key, e->targetKey);
  e->interval = std::max(0.0f, options.interval);
  e->delay = std::max(0.0f, options.delay);
  e->useDelay = options.delay > 0;
  e->repeat = options.repeat;
  e->paused = options.paused;
  e->key = options.key;
  e->where = options.where;
  timers_.push_back(e);
  return e->id;
}

Scheduler::EntryId Scheduler::scheduleOnce(Callback callback, std::weak_ptr<void> target,
                                           float delay, const std::string& key) {
  TimerOptions options;
  options.repeat = 0;
  options.delay = delay;
  options.key = key;
  auto id = schedule(std::move(callback), std::move(target), options);
  // A zero delay still waits for the next step.
  return id;
}

void Scheduler::unschedule(EntryId id) {
  if (id == 0) return;
  for (auto* list : {&timers_, &updates_})
    for (auto& e : *list)
      if (e->id == id) e->cancelled = true;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  for (auto& e : timers_)
    if (!e->cancelled && e->key == key && e->matches(target)) e->cancelled = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Entry>& e) {
    return !e->dead() && e->key == key && e->matches(target);
  });
}

bool Scheduler::isScheduled(EntryId id) const {
  for (auto* list : {&timers_, &updates_})
    for (auto& e : *list)
      if (e->id == id) return !e->dead();
  return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (auto* list : {&timers_, &updates_})
    for (auto& e : *list)
      if (e->matches(target)) e->cancelled = true;
  if (!updating_) purge();
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&timers_, &updates_})
    for (auto& e : *list) e->cancelled = true;
  // Callbacks may hold the last reference to objects: let them go now.
  if (!updating_) purge();
}

Scheduler::EntryId Scheduler::scheduleUpdate(Callback callback, std::weak_ptr<void> target,
                                             int priority, bool paused,
                                             CallbackErrors::Where where) {
  auto e = makeEntry(std::move(callback), std::move(target));
  if (e->hasTarget) unscheduleUpdate(e->targetKey);
  e->isUpdate = true;
  e->priority = priority;
  e->paused = paused;
  e->where = std::move(where);
  // After every entry of the same or lower priority: registration order within one.
  auto pos =
      std::upper_bound(updates_.begin(), updates_.end(), priority,
                       [](int p, const std::shared_ptr<Entry>& x) { return p < x->priority; });
  updates_.insert(pos, e);
  return e->id;
}

void Scheduler::unscheduleUpdate(const void* target) {
  for (auto& e : updates_)
    if (e->matches(target)) e->cancelled = true;
}

void Scheduler::pauseTarget(const void* target) {
  for (auto* list : {&timers_, &updates_})
    for (auto& e : *list)
      if (e->matches(target)) e->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  for (auto* list : {&timers_, &updates_})
    for (auto& e : *list)
      if (e->matches(target)) e->paused = false;
}

size_t Scheduler::timerCount() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](auto& e) { return !e->dead(); }));
}

void Scheduler::run(Entry& e, float dt) {
  // The target stays alive while its callback runs, even if the callback drops it.
  std::shared_ptr<void> hold = e.hasTarget ? e.target.lock() : nullptr;
  if (e.hasTarget && !hold) {
    e.cancelled = true;
    return;
  }
  // Entries are never changed once made (a new timer of the same key is a new entry), and
  // the step's snapshot keeps this one alive, so its callback can run in place.
  errors_.run(e.isUpdate ? "update" : "timer", e.where, [&] { e.callback(dt); });
}

void Scheduler::update(float dt) {
  if (updating_) return;  // a nested step from inside a callback would run entries twice
  updating_ = true;
  for (auto& e : timers_) e->fresh = false;
  for (auto& e : updates_) e->fresh = false;

  {
    auto snapshot = updates_;
    for (auto& e : snapshot) {
      if (e->dead() || e->paused || e->fresh) continue;
      run(*e, dt);
    }
  }
  {
    auto snapshot = timers_;
    for (auto& p : snapshot) {
      Entry& e = *p;
      if (e.dead() || e.paused || e.fresh) continue;
      e.elapsed += dt;
      double due = e.useDelay ? e.delay : e.interval;
      if (e.elapsed + kEpsilon < due) continue;
      double ran = e.elapsed;
      e.elapsed -= due;
      if (e.elapsed < 0) e.elapsed = 0;
      // One run a step: whole missed intervals are dropped, the overrun part is kept.
      if (e.interval > 0 && e.elapsed >= e.interval) e.elapsed = std::fmod(e.elapsed, e.interval);
      if (e.interval <= 0) e.elapsed = 0;
      e.useDelay = false;
      bool last = e.repeat != kRepeatForever && e.timesRun >= e.repeat;
      ++e.timesRun;
      if (last) e.cancelled = true;  // before the run: the callback may reschedule its key
      run(e, static_cast<float>(ran));
    }
  }
  updating_ = false;
  purge();
}

void Scheduler::purge() {
  auto deadEntry = [](const std::shared_ptr<Entry>& e) { return e->dead(); };
  std::erase_if(timers_, deadEntry);
  std::erase_if(updates_, deadEntry);
}

}  // namespace engine
