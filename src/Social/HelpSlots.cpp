/*
 * Stores up to three different helpers in the save, filling the slots in order; the saved count
 * tells which slots are in use and which comes next.
 */
#include "Social/HelpSlots.h"

#include <array>

#include "Common/progress/GameSaver.h"

namespace {

struct SlotKeys {
  const char* id;
  const char* name;
  const char* url;
};
constexpr std::array<SlotKeys, 3> kSlots = {{
    {"FirstFriendId", "FirstFriendName", "FirstFriendUrl"},
    {"SecondFriendId", "SecondFriendName", "SecondFriendUrl"},
    {"ThirdFriendId", "ThirdFriendName", "ThirdFriendUrl"},
}};

}  // namespace

int helpingFriendCount(const GameSaver& saver) {
  // A missing or negative count reads as 0 and one above 3 as 3, so it can bound the loop over
  // kSlots.
  const auto n = saver.readInt("UnlockFriendsNumber");
  if (!n || *n < 0) return 0;
  return *n > 3 ? 3 : static_cast<int>(*n);
}

HelpAccepted acceptUnlockHelp(GameSaver& saver, bool lockWaiting, const Helper& sender) {
  // Help kept with no lock waiting would open the next lock the moment its wait began.
  if (!lockWaiting) return HelpAccepted::NoLockWaiting;
  const int count = helpingFriendCount(saver);
  if (count >= 3) return HelpAccepted::Enough;
  for (int i = 0; i < count; ++i) {
    if (saver.readString(kSlots[i].id).value_or("") == sender.id) {
      return HelpAccepted::AlreadyHelped;
    }
  }
  // The count is below 3 here, so it is also the index of the next slot.
  const SlotKeys& slot = kSlots[count];
  const SaveFlags local = SaveFlags::localOnly();
  saver.saveString(slot.id, sender.id, local);
  saver.saveString(slot.name, sender.name, local);
  saver.saveString(slot.url, sender.url, local);
  // Saved last: a slot counts once its three texts have been written.
  saver.saveInt("UnlockFriendsNumber", count + 1, local);
  return HelpAccepted::Stored;
}
