/*
 * Keeps one pending note per id and lets a timer fire each. Timers are not withdrawn when a note
 * is cancelled or replaced; each carries its id and generation, and fire() ignores one that no
 * longer matches.
 */
#include "host/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace host {

NotificationCenter::NotificationCenter(const engine::Clock& clock, Defer defer)
    : clock_(clock), defer_(std::move(defer)) {}

void NotificationCenter::schedule(int id, const std::string& title, const std::string& message,
                                  int delaySeconds) {
  const int delay = std::max(delaySeconds, 0);
  const uint64_t generation = nextGeneration_++;
  // Scheduling id 7 twice in a new center stores generation 1, then 2; the first timer finds 2 and
  // does nothing.
  pending_[id] = {{id, title, message, clock_.epochSeconds() + delay}, generation};
  ENGINE_LOG_I("host: notification %d scheduled in %d s", id, delay);
  if (!defer_) return;
  std::weak_ptr<int> alive = alive_;
  defer_(delay, [this, alive, id, generation] {
    if (alive.lock()) fire(id, generation);
  });
}

void NotificationCenter::cancel(int id) {
  if (pending_.erase(id) > 0) ENGINE_LOG_I("host: notification %d cancelled", id);
}

std::vector<NotificationCenter::Pending> NotificationCenter::pending() const {
  std::vector<Pending> out;
  for (const auto& [id, entry] : pending_) out.push_back(entry.note);
  return out;
}

void NotificationCenter::fire(int id, uint64_t generation) {
  auto it = pending_.find(id);
  // Replaced or cancelled since this timer was set.
  if (it == pending_.end() || it->second.generation != generation) return;
  // Taken out and erased before the hook runs, so a hook that schedules the same id again keeps
  // its new entry.
  const Pending note = std::move(it->second.note);
  pending_.erase(it);
  ENGINE_LOG_I("host: notification %d: %s: %s", id, note.title.c_str(), note.message.c_str());
  if (onDue_) onDue_(note);
}

}  // namespace host
