/*
 * Builds the ranking of one level: joinFriendIds() writes the request's ids, rankFriends()
 * filters, merges and sorts the answer, and the other two look places up in the sorted result.
 */
#include "Social/FriendRanking.h"

#include <algorithm>

#include "Lib/Log.h"

std::string joinFriendIds(const std::map<std::string, User::FriendInfo>& friends) {
  std::string ids;
  for (const auto& [id, info] : friends) {
    // Ids "12" and "7" give "12-7"; no friends give an empty text.
    if (!ids.empty()) ids += '-';
    ids += id;
  }
  return ids;
}

FriendRanking rankFriends(FriendRanking answer,
                          const std::map<std::string, User::FriendInfo>& friends,
                          const std::string& playerId, int64_t localBest) {
  FriendRanking ranking;
  for (auto& entry : answer) {
    const bool known = friends.count(entry.first) || (!playerId.empty() && entry.first == playerId);
    if (!known) {
      Log::w("ranking: skipped the record of an unknown id \"%s\"", entry.first.c_str());
      continue;
    }
    ranking.push_back(std::move(entry));
  }
  if (!playerId.empty() && localBest != -1) {
    bool found = false;
    for (auto& entry : ranking) {
      if (entry.first == playerId) {
        // The local best wins even over a higher server score: 900 replaces 1200.
        entry.second = localBest;
        found = true;
      }
    }
    if (!found) ranking.emplace_back(playerId, localBest);
  }
  // Sorted after the merge, as the new score may move the player.
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return ranking;
}

std::optional<int> placeOf(const FriendRanking& ranking, const std::string& playerId) {
  if (playerId.empty()) return std::nullopt;
  for (size_t i = 0; i < ranking.size(); ++i) {
    if (ranking[i].first == playerId) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::optional<FBRankDlgApi::RankEntry> entryBehind(const FriendRanking& ranking, int place,
                                                   int behind) {
  // Place 2 with `behind` 1 gives index 2, the third entry. A negative sum turns into a huge
  // size_t and fails the bound below.
  const size_t index = static_cast<size_t>(place - 1 + behind);
  if (place < 1 || index >= ranking.size()) return std::nullopt;
  return ranking[index];
}
