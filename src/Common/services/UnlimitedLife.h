#pragma once

#include <cstdint>

class User;
class PushService;

// Starts or extends a period of unlimited lives by `hours` on top of any time still left,
// and fills the lives: UnlimitedLife, UnlimitedLifeTM, UnlimitedLifeStartTM and Life are
// saved (mirrored, flushed) and the life notifications are cancelled. The screen shows
// the result itself. A recorded period that has already run out leaves no time to add.
void startUnlimitedLife(User& user, PushService* push, int64_t now, double hours);
