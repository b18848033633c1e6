/*
 * Checks how friends who helped with a lock are kept. acceptUnlockHelp() writes each new friend
 * into the next of three saved slots, and helpingFriendCount() reads the count back. Both work on
 * a saver over a memory store, so each test starts with empty slots.
 */
#include <gtest/gtest.h>

#include "Common/progress/GameSaver.h"
#include "Conf/Config.h"
#include "Social/HelpSlots.h"
#include "engine/storage/KeyValueStore.h"

namespace {

class HelpSlots : public ::testing::Test {
 protected:
  std::unique_ptr<engine::KeyValueStore> store = engine::makeMemoryStore();
  GameSaver saver{*store, Config.TEA_KEY};
};

TEST_F(HelpSlots, ThreeDistinctFriendsFillTheSlotsInOrder) {
  EXPECT_EQ(acceptUnlockHelp(saver, true, {"11", "Mara", "m.png"}), HelpAccepted::Stored);
  EXPECT_EQ(acceptUnlockHelp(saver, true, {"11", "Mara", "m.png"}), HelpAccepted::AlreadyHelped);
  EXPECT_EQ(acceptUnlockHelp(saver, true, {"12", "Teo", "t.png"}), HelpAccepted::Stored);
  // Friend 11 is no longer the latest helper here, so the check for repeats must look through all
  // the filled slots.
  EXPECT_EQ(acceptUnlockHelp(saver, true, {"11", "Mara", "m.png"}), HelpAccepted::AlreadyHelped);
  EXPECT_EQ(acceptUnlockHelp(saver, true, {"13", "Ilse", ""}), HelpAccepted::Stored);
  EXPECT_EQ(acceptUnlockHelp(saver, true, {"14", "Noor", "n.png"}), HelpAccepted::Enough);
  EXPECT_EQ(helpingFriendCount(saver), 3);
  EXPECT_EQ(saver.readString("FirstFriendId"), "11");
  EXPECT_EQ(saver.readString("SecondFriendName"), "Teo");
  EXPECT_EQ(saver.readString("SecondFriendUrl"), "t.png");
  EXPECT_EQ(saver.readString("ThirdFriendId"), "13");
  EXPECT_EQ(saver.readString("ThirdFriendUrl"), "");
}

// Help taken while no lock waits would count toward the next lock at once.
TEST_F(HelpSlots, NothingIsStoredWhileNoLockWaits) {
  EXPECT_EQ(acceptUnlockHelp(saver, false, {"11", "Mara", "m.png"}), HelpAccepted::NoLockWaiting);
  EXPECT_EQ(helpingFriendCount(saver), 0);
  // The count alone would miss a half write that saved the friend but did not raise the number.
  EXPECT_FALSE(saver.isStored("FirstFriendId"));
}

// Unreadable text counts as 0 and 7 is cut to 3, so a damaged save cannot point past the third
// slot.
TEST_F(HelpSlots, ADamagedCountReadsAsHeldBetweenNoneAndThree) {
  saver.saveString("UnlockFriendsNumber", "lots");
  EXPECT_EQ(helpingFriendCount(saver), 0);
  saver.saveInt("UnlockFriendsNumber", 7);
  EXPECT_EQ(helpingFriendCount(saver), 3);
  EXPECT_EQ(acceptUnlockHelp(saver, true, {"11", "Mara", ""}), HelpAccepted::Enough);
}

}  // namespace
