#pragma once

#include <string>

class GameSaver;

// The three friends who helped with the episode lock under way, kept on the phone only
// ("UnlockFriendsNumber" and the id, name and picture address of each slot); the unlock
// dialog reads them and the lock's opening sets the count back to 0.
enum class HelpAccepted {
  Stored,         // the sender took the next slot
  AlreadyHelped,  // the sender is in a slot already: nothing saved
  Enough,         // three friends helped already: nothing saved
  NoLockWaiting,  // no wait runs: there is no lock for the help to count toward
};

struct Helper {
  std::string id;
  std::string name;
  std::string url;  // empty for a sender who is no known friend: no picture
};

int helpingFriendCount(const GameSaver& saver);
HelpAccepted acceptUnlockHelp(GameSaver& saver, bool lockWaiting, const Helper& sender);
