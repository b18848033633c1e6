/*
 * Works out which lives have come back since a saved start time and how long an unlimited period
 * still runs. Both refill functions share `credit()`, and nothing is stored here: the caller must
 * save the returned consumeTime or the same time is credited again. `period` is a divisor and must
 * be above zero.
 */
#include "WorldScene/Timers/LifeTimers.h"

#include <algorithm>

namespace {

// Lives and time for `periods` whole periods credited from `lives`.
LifeCredit credit(const LifeState& lives, int64_t periods, int64_t now, int64_t period,
                  int64_t nextStart) {
  LifeCredit c;
  const int64_t room = std::max(0, lives.lifeTotal - lives.life);
  c.added = static_cast<int>(std::min(periods, room));
  c.consumeTime = nextStart;
  c.full = lives.life + c.added >= lives.lifeTotal;
  // With a period of 1800, a start of 1000 and now 5000, two periods are credited, nextStart is
  // 4600 and 1400 seconds remain.
  c.secondsLeft = c.full ? 0 : period - (now - nextStart);
  return c;
}

}  // namespace

LifeCredit creditLivesAway(const LifeState& lives, int64_t now, int64_t period) {
  if (lives.life >= lives.lifeTotal) return {0, lives.consumeTime, true, 0};
  int64_t start = lives.consumeTime;
  if (start > now) start = now;
  const int64_t periods = (now - start) / period;
  if (lives.life + periods >= lives.lifeTotal) {
    return {lives.lifeTotal - lives.life, -1, true, 0};
  }
  return credit(lives, periods, now, period, start + periods * period);
}

LifeCredit tickLives(const LifeState& lives, int64_t now, int64_t period) {
  if (lives.life >= lives.lifeTotal) return {0, lives.consumeTime, true, 0};
  const int64_t elapsed = now - lives.consumeTime;
  if (period - elapsed > 0) return {0, lives.consumeTime, false, period - elapsed};
  const int64_t periods = elapsed / period;
  // A single period restarts at `now`, so a tick at 1801 of 1800 drops the extra second.
  if (periods <= 1) return credit(lives, 1, now, period, now);
  return credit(lives, periods, now, period, lives.consumeTime + periods * period);
}

int64_t unlimitedLeft(const UnlimitedState& state, int64_t now) {
  return state.length - (now - state.start);
}

UnlimitedPhase unlimitedPhase(const UnlimitedState& state, int64_t now) {
  if (!state.on) return UnlimitedPhase::None;
  return unlimitedLeft(state, now) > 0 ? UnlimitedPhase::Running : UnlimitedPhase::Ended;
}
