#pragma once

#include <map>
#include <optional>
#include <string>

#include "Common/progress/User.h"
#include "Common/services/SocialServices.h"

// What follows the win dialog: at most one booster unlocked, then a share panel or the
// way back to the map.

// The first booster or skill record whose UnlockLevel is the level and whose
// "<name>Unlocked" flag of the player is exactly false; nullopt when none.
std::optional<std::string> boosterToUnlock(const User& user, int level);

enum class ShareOutcome { ToMap, LevelPass, LevelUp, NewRecord };

struct ShareDecision {
  ShareOutcome outcome = ShareOutcome::ToMap;
  std::map<std::string, std::string> params;  // the panel's parameters
};

struct ShareInputs {
  int level = 1;
  bool android = false;
  std::optional<bool> loggedIn;  // isFacebookLoggedIn; none reads as not logged in
  std::optional<int> myRanking;  // getMyRanking now
  std::optional<FBRankDlgApi::RankEntry> firstBelow;   // one place below, now
  std::optional<FBRankDlgApi::RankEntry> secondBelow;  // two places below, now
};

// The share decision. Every case ends somewhere: one that matches no panel goes to the
// map (with the interstitial on the way).
ShareDecision decideShare(const User& user, const ShareInputs& in);
