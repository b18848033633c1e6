#pragma once

#include <cstdint>
#include <optional>
#include <string>

class PushService;
class User;
struct ConfigTable;

// The episode lock's plain rules and the one place that opens a lock.

// What "Unlock now" does.
enum class UnlockNowChoice {
  NoLockWaiting,    // no wait runs: nothing at all
  Pay,              // enough diamonds: pay and open the lock
  ShortOfDiamonds,  // the diamond shop, then back
};
UnlockNowChoice unlockNowChoice(int currentLock, int gold, int price);

// What the ask-friends button does (it reads "Unlock" with three helping friends).
enum class AskFriendsChoice {
  Nothing,     // no lock waiting, or not Android
  NoNetwork,   // the message box
  Login,       // the connect dialog starts a login; the dialog stays
  OpenByHelp,  // three friends helped: the lock opens without the new-episode dialog
  AskFriends,  // the ask-for-unlock picker
};
AskFriendsChoice askFriendsChoice(int currentLock, bool android, bool network, bool session,
                                  bool canUnlock);

// The caption key of the ask button for a count of helping friends.
const char* askFriendsLabelKey(int helpingFriends);

// Opens the lock whose wait runs (CurrentLock), saving every step: "MapLock<c>Unlocked",
// "UnlockFriendsNumber" 0, "CurrentLock" and "UnlockStartTime" -1, "Level" one up and
// that level open; the lock's notification is cancelled. Gives the lock opened, or
// nothing when no wait runs. The map node's part (the lock button, the walk) is the map's.
std::optional<int> openEpisodeLock(User& user, PushService* push);
