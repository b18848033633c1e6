// The host's game requests as a broken or hostile host might send them
// ("from_id#from_name#request_id#object_id#action_type#created_time" joined by "$"), sorted
// as the inbox sorts one answer, with the first two episode locks open. Every row is a
// well-formed request less than a week old about a lock still closed, its sender, action and
// object named once; no more records are sorted than the answer holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "Social/RequestRecords.h"
#include "fuzz/FuzzInput.h"

namespace {

constexpr int64_t kNow = 1'767'225'600;
const std::string kLife = "plinkora_life";

bool aboutOpenLock(const std::string& objectId) {
  return objectId == "plinkora_episode_key_45" || objectId == "plinkora_episode_key_60";
}

bool holdsSeparator(const std::string& field) {
  return field.find_first_of("#$") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const std::string text = fuzz::text(data, size);
  const SortedRequests sorted = sortRequests(text, kNow, aboutOpenLock);

  const int pieces = static_cast<int>(std::count(text.begin(), text.end(), '$')) + 1;
  if (sorted.recordCount > pieces) fuzz::fail();
  if (sorted.rows.size() + sorted.toDelete.size() > static_cast<size_t>(sorted.recordCount))
    fuzz::fail();

  std::set<std::string> keys;
  for (const RequestRecord& r : sorted.rows) {
    for (const std::string* field :
         {&r.from_id, &r.from_name, &r.request_id, &r.object_id, &r.action_type}) {
      if (holdsSeparator(*field)) fuzz::fail();
    }
    if (r.action_type != "askfor" && r.action_type != "send") fuzz::fail();
    if (r.created_time <= kNow - kRequestMaxAgeSeconds) fuzz::fail();  // a week old or older
    if (aboutOpenLock(r.object_id)) fuzz::fail();
    if (!keys.insert(r.from_id + r.action_type + r.object_id).second) fuzz::fail();
    const RequestKind kind = requestKind(r, kLife);
    const bool life = kind == RequestKind::AskForLife || kind == RequestKind::GiveLife;
    if (life != (r.object_id == kLife)) fuzz::fail();
  }
  for (const std::string& id : sorted.toDelete) {
    if (holdsSeparator(id)) fuzz::fail();
  }
  return 0;
}
