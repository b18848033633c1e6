/*
 * Cuts the host's text at "$" into records and at "#" into fields, as a list or as a map by id.
 */
#include "Social/FriendRecords.h"

#include <vector>

#include "Lib/Log.h"

namespace {

// Keeps empty parts: "a##b" gives three, and an empty text gives one.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    // At the last part `at` is npos, and substr stops at the end of the text.
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

std::vector<FriendRecord> parseFriendRecordList(const std::string& text) {
  std::vector<FriendRecord> out;
  for (const std::string& record : split(text, '$')) {
    const auto fields = split(record, '#');
    if (fields.size() != 3 || fields[0].empty()) {
      Log::w("friends: skipped the record \"%s\"", record.c_str());
      continue;
    }
    out.push_back({fields[0], fields[1], fields[2]});
  }
  return out;
}

FriendRecords parseFriendRecords(const std::string& text) {
  FriendRecords out;
  for (auto& record : parseFriendRecordList(text)) {
    out.friends[record.id] = {std::move(record.name), std::move(record.url)};
    // Ids A, B, A give two friends and a count of 3.
    ++out.count;
  }
  return out;
}
