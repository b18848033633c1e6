/*
 * Settles what a press on a waiting lock's buttons means and carries out the opening itself. The
 * choice functions weigh the values passed in, with -1 as the mark of no wait, and openEpisodeLock
 * writes the outcome through the player record and its saver.
 */
#include "WorldScene/Dialogs/EpisodeUnlock.h"

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/services/PushService.h"
#include "Lib/Log.h"

UnlockNowChoice unlockNowChoice(int currentLock, int gold, int price) {
  if (currentLock == -1) return UnlockNowChoice::NoLockWaiting;
  return gold >= price ? UnlockNowChoice::Pay : UnlockNowChoice::ShortOfDiamonds;
}

AskFriendsChoice askFriendsChoice(int currentLock, bool android, bool network, bool session,
                                  bool canUnlock) {
  if (currentLock == -1 || !android) return AskFriendsChoice::Nothing;
  if (!network) return AskFriendsChoice::NoNetwork;
  if (!session) return AskFriendsChoice::Login;
  return canUnlock ? AskFriendsChoice::OpenByHelp : AskFriendsChoice::AskFriends;
}

const char* askFriendsLabelKey(int helpingFriends) {
  return helpingFriends >= 3 ? "Unlock" : "AskFriends";
}

std::optional<int> openEpisodeLock(User& user, PushService* push) {
  // Copied before the saves: the lock's number is still needed for the log and the return value
  // once CurrentLock has been saved as -1.
  const int lock = user.CurrentLock;
  if (lock == -1) return std::nullopt;
  GameSaver& saver = user.saver();
  user.saveBool("MapLock" + std::to_string(lock) + "Unlocked", true);
  // A null push skips just the cancelling; the lock still opens.
  if (push) push->cancelEpisodeUnlockNotification();
  saver.saveInt("UnlockFriendsNumber", 0);
  user.saveInt("CurrentLock", -1);
  user.saveInt("UnlockStartTime", -1);
  const int level = user.Level + 1;
  user.saveInt("Level", level);
  unlockLevel(saver, user.levels(), level);
  Log::i("episode lock %d open, level %d", lock, level);
  return lock;
}
