#include "LoadingScene/LoginStreak.h"

#include "Common/progress/User.h"
#include "Lib/Date.h"

engine::CalendarDate calendarDateOf(int64_t epochSeconds, const engine::Clock& clock) {
  return clock.dateOf(epochSeconds);
}

namespace {

int64_t dayNumber(const engine::CalendarDate& date) {
  return days_from_civil(date.year, static_cast<unsigned>(date.month),
                         static_cast<unsigned>(date.day));
}

}  // namespace

void calculateAttendence(User& user, const engine::Clock& clock) {
  const int64_t now = clock.epochSeconds();
  const engine::CalendarDate todayDate = calendarDateOf(now, clock);
  const int64_t startDay = dayNumber(calendarDateOf(user.LoginStartTM, clock));
  const int64_t today = dayNumber(todayDate);
  const engine::CalendarDate lastDate = calendarDateOf(user.LastLoginTM, clock);
  const SaveFlags batch = SaveFlags::localBatch();

  if (user.FirstEnter) {
    // The map has not been entered yet: the streak shows 0, the store keeps its value.
    user.Attendence = 0;
  } else if (today == startDay) {
    user.saveInt("Attendence", 1, batch);
  } else if (!(lastDate == todayDate)) {
    if (startDay + user.Attendence == today) {
      user.Attendence += 1;
    } else {
      // A day was missed, or the clock went back: a new streak starts now.
      user.Attendence = 1;
      user.saveInt("LoginStartTM", now, batch);
    }
    user.saveInt("Attendence", user.Attendence, batch);
  }
  user.saveInt("LastLoginTM", now, batch);
}
