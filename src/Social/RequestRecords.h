#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The host's game requests: six fields "from_id#from_name#request_id#object_id#
// action_type#created_time" per record, records joined by "$".
struct RequestRecord {
  std::string from_id;
  std::string from_name;
  std::string request_id;
  std::string object_id;
  std::string action_type;  // "askfor" or "send"
  int64_t created_time = 0;
};

// The four rows of the inbox, by object (a life or an episode lock) and action.
enum class RequestKind {
  AskForLife,  // the sender asks the player for a life
  GiveLife,    // the sender gives the player a life
  AskForHelp,  // the sender asks for help with an episode lock
  GiveHelp,    // the sender helps the player with an episode lock
};
RequestKind requestKind(const RequestRecord& record, const std::string& lifeObjectId);

// A request this old or older is dropped: one week, in seconds.
constexpr int64_t kRequestMaxAgeSeconds = 604800;

// One refresh's sorting of the answer: the records that become rows, in order, and the
// request ids to delete on Facebook at once (duplicates, old ones, open locks).
// A record that cannot be read (field count, time, action) gets no row and is kept on
// Facebook: it may be a request a newer game understands.
struct SortedRequests {
  std::vector<RequestRecord> rows;
  std::vector<std::string> toDelete;
  int recordCount = 0;  // every record of the answer, dropped ones included
};

SortedRequests sortRequests(const std::string& text, int64_t now,
                            const std::function<bool(const std::string& objectId)>& aboutOpenLock);
