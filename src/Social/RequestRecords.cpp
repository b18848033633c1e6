/*
 * Sorts the host's request text into rows to show and request ids to delete. Each piece is parsed
 * first, then tested for repeats, age and an open lock.
 */
#include "Social/RequestRecords.h"

#include <optional>
#include <set>

#include "Lib/Log.h"
#include "Lib/TextUtil.h"

// The object decides between life and help, the action between asking and giving; anything but
// "askfor" is giving.
RequestKind requestKind(const RequestRecord& record, const std::string& lifeObjectId) {
  const bool ask = record.action_type == "askfor";
  if (record.object_id == lifeObjectId)
    return ask ? RequestKind::AskForLife : RequestKind::GiveLife;
  return ask ? RequestKind::AskForHelp : RequestKind::GiveHelp;
}

namespace {

// Demands six fields, a whole-number time and one of two actions; otherwise gives nothing.
std::optional<RequestRecord> readRecord(const std::string& text) {
  const auto fields = splitString(text, '#');
  if (fields.size() != 6) return std::nullopt;
  const auto time = parseWholeNumber(fields[5]);
  if (!time) return std::nullopt;
  if (fields[4] != "askfor" && fields[4] != "send") return std::nullopt;
  return RequestRecord{fields[0], fields[1], fields[2], fields[3], fields[4], *time};
}

}  // namespace

SortedRequests sortRequests(const std::string& text, int64_t now,
                            const std::function<bool(const std::string& objectId)>& aboutOpenLock) {
  SortedRequests out;
  if (text.empty()) return out;
  std::set<std::string> seen;  // RequestIdOidSet: sender, action and object
  for (const std::string& piece : splitString(text, '$')) {
    // Counts unreadable pieces too, though they reach neither list.
    ++out.recordCount;
    auto record = readRecord(piece);
    if (!record) {
      Log::w("requests: skipped the record \"%s\"", piece.c_str());
      continue;
    }
    const std::string key = record->from_id + record->action_type + record->object_id;
    // Less than a week old, written so that no sent time can overflow the difference.
    const bool fresh = record->created_time > now - kRequestMaxAgeSeconds;
    const bool openLock = aboutOpenLock && aboutOpenLock(record->object_id);
    // The first good record of a key wins. A stale one is not entered in `seen`, so a fresh one
    // after it still gets its row.
    if (seen.count(key) || !fresh || openLock) {
      out.toDelete.push_back(record->request_id);
      continue;
    }
    seen.insert(key);
    out.rows.push_back(std::move(*record));
  }
  return out;
}
