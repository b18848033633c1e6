/*
 * Turns the host's friends text into records and derives what the friends' list and the map take
 * from them: medals, the ids to send to, and the level of a head. Each function works on its
 * arguments alone, and ids run from parseScoreRecords through listedFriendIds to sendAllIdText.
 */
#include "Social/ScoreRecords.h"

#include "Lib/Log.h"
#include "Lib/TextUtil.h"

std::vector<ScoreRecord> parseScoreRecords(const std::string& text) {
  std::vector<ScoreRecord> out;
  if (text.empty()) return out;
  for (const std::string& piece : splitString(text, '$')) {
    const auto fields = splitString(piece, '#');
    // The id is tested here because the later steps match and join by it; an empty name, score or
    // url is kept.
    if (fields.size() != 4 || fields[1].empty()) {
      Log::w("scores: skipped the record \"%s\"", piece.c_str());
      continue;
    }
    out.push_back({fields[0], fields[1], fields[2], fields[3]});
  }
  return out;
}

std::optional<std::string> medalFrameForPlace(int place) {
  switch (place) {
    case 1:
      return std::string();
    case 2:
      return std::string("cebian_yin.png");
    case 3:
      return std::string("cebian_tong.png");
    default:
      return std::nullopt;
  }
}

std::vector<std::string> listedFriendIds(const std::vector<ScoreRecord>& rows,
                                         const std::string& playerId) {
  std::vector<std::string> ids;
  for (const auto& row : rows) {
    if (row.id != playerId) ids.push_back(row.id);
  }
  return ids;
}

std::string sendAllIdText(const std::vector<std::string>& ids) {
  std::string text;
  // Ids "4" and "9" give ",4,9".
  for (const auto& id : ids) text += "," + id;
  return text;
}

std::optional<int> headLevel(const ScoreRecord& row, int lastLevel) {
  const auto level = parseWholeNumber(row.score);
  // With `lastLevel` 50, "50" gives 50 while "0" and "51" give nullopt. The upper bound also makes
  // the cast to int below lossless.
  if (!level || *level < 1 || *level > lastLevel) return std::nullopt;
  return static_cast<int>(*level);
}
