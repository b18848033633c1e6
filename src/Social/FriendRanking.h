#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Common/progress/User.h"
#include "Common/services/SocialServices.h"

// The friends' ranking of one level: Facebook id and best score, highest first.
using FriendRanking = std::vector<FBRankDlgApi::RankEntry>;

// "id-id-..." of the friends list, for the ranking request.
std::string joinFriendIds(const std::map<std::string, User::FriendInfo>& friends);

// The server's records, kept when they name a friend or the player (others are logged and
// skipped); then the player's local best merged in (`localBest` -1: never scored, nothing
// merged) and the list sorted by score, highest first (equal scores keep their order).
FriendRanking rankFriends(FriendRanking answer,
                          const std::map<std::string, User::FriendInfo>& friends,
                          const std::string& playerId, int64_t localBest);

// The player's 1-based place, or nothing when not in the list.
std::optional<int> placeOf(const FriendRanking& ranking, const std::string& playerId);
// The entry `behind` places after the 1-based `place`, or nothing.
std::optional<FBRankDlgApi::RankEntry> entryBehind(const FriendRanking& ranking, int place,
                                                   int behind);
