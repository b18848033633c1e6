/*
 * Restarts the unlimited-life period from now with the time left plus the new hours, then tops up
 * the lives and brings the notifications into line.
 */
#include "Common/services/UnlimitedLife.h"

#include <algorithm>
#include <cmath>

#include "Common/progress/User.h"
#include "Common/services/PushService.h"

void startUnlimitedLife(User& user, PushService* push, int64_t now, double hours) {
  const auto added = static_cast<int64_t>(std::llround(hours * 3600));
  user.saveBool("UnlimitedLife", true);
  int64_t total = added;
  if (user.UnlimitedLifeTM > 0) {
    // Read before the new start is saved: 3600 s begun 1000 s ago leaves 2600, and one more hour
    // makes 6200.
    const int64_t left = user.UnlimitedLifeTM - (now - user.UnlimitedLifeStartTM);
    total = std::max<int64_t>(left, 0) + added;
  }
  user.saveInt("UnlimitedLifeTM", total);
  user.saveInt("UnlimitedLifeStartTM", now);
  // Lives full: five more, held at the cap.
  user.saveInt("Life", std::min(user.Life + 5, user.LifeTotal));
  if (push && user.Life >= user.LifeTotal) {
    push->cancelFirstLifeNotification();
    push->cancelLivesFullNotification();
  } else if (push) {
    push->setLivesFullNotification();
  }
}
