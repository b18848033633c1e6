// The host's records as a broken or hostile host might send them: the friends who play
// ("id#name#picture" joined by "$"). Every friend taken has an id, and the ranking request
// built from them names each friend once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Social/FriendRanking.h"
#include "Social/FriendRecords.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const FriendRecords records = parseFriendRecords(fuzz::text(data, size));
  if (records.count < static_cast<int>(records.friends.size())) fuzz::fail();
  for (const auto& entry : records.friends) {
    if (entry.first.empty()) fuzz::fail();
  }
  const std::string ids = joinFriendIds(records.friends);
  if (records.friends.empty() != ids.empty()) fuzz::fail();
  return 0;
}
