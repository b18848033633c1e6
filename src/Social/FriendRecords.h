#pragma once

#include <map>
#include <string>
#include <vector>

#include "Common/progress/User.h"

// The host's friend records: "id#name#picture" joined by "$".
struct FriendRecords {
  std::map<std::string, User::FriendInfo> friends;  // a later record of an id replaces it
  int count = 0;                                    // records taken, duplicates counted
};

struct FriendRecord {
  std::string id;
  std::string name;
  std::string url;
};

// The records in the host's order (duplicates kept); records without an id or with another
// field count than three are logged and skipped.
std::vector<FriendRecord> parseFriendRecordList(const std::string& text);

// Records without an id or with another field count than three are logged and skipped.
FriendRecords parseFriendRecords(const std::string& text);
