#pragma once

#include <optional>
#include <string>
#include <vector>

// The host's friends' progress: "name#id#score#url" per record, records joined by "$",
// best first. `score` is the friend's level on the map.
struct ScoreRecord {
  std::string name;
  std::string id;
  std::string score;  // shown as it came; read as a level only to place a head
  std::string url;
};

// Records with another field count than four or without an id are logged and skipped;
// the rest keep the answer's order. An empty text holds no record.
std::vector<ScoreRecord> parseScoreRecords(const std::string& text);

// The medal of a place in the friends' list: nullopt hides it, an empty name keeps the
// row layout's own (gold) medal, else the sprite frame to show.
std::optional<std::string> medalFrameForPlace(int place);

// The ids of the listed friends other than the player, in order.
std::vector<std::string> listedFriendIds(const std::vector<ScoreRecord>& rows,
                                         const std::string& playerId);
// The send-all id text: a comma before every id ("" for none).
std::string sendAllIdText(const std::vector<std::string>& ids);

// The level a head stands at: the score read as a whole number from 1 to `lastLevel`.
std::optional<int> headLevel(const ScoreRecord& row, int lastLevel);
