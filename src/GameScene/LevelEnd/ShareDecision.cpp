/*
 * Chooses what follows a won level from the player record and the rankings passed in, and fills
 * the text parameters of the chosen share panel. decideShare tests its cases in priority order: a
 * friend noted on entry comes before any ranking, and the current ranking is compared with the one
 * from entry when there is one. The panel builders rely on those tests for the optional values
 * they read. The player record is only read.
 */
#include "GameScene/LevelEnd/ShareDecision.h"

namespace {

std::string friendName(const User& user, const std::string& id) {
  auto it = user.friendsList.find(id);
  return it == user.friendsList.end() ? std::string() : it->second.name;
}

std::string friendPicture(const User& user, const std::string& id) {
  auto it = user.friendsList.find(id);
  return it == user.friendsList.end() ? std::string() : it->second.url;
}

// A level with no record gives "-1", so at() is never asked for a missing level.
std::string highScoreText(const User& user, int level) {
  return user.levels().has(level) ? std::to_string(user.levels().at(level).highScore) : "-1";
}

// Needs myEnterFriend to be set. Winning level 12 reports ranking 12 to 13, with "Level: 13"
// against the friend's "Level: 12".
ShareDecision levelPass(const User& user, int level) {
  const User::EnterFriend& f = *user.myEnterFriend;
  return {ShareOutcome::LevelPass,
          {{"myFacebookID", user.FacebookID},
           {"myPreRanking", std::to_string(level)},
           {"myCurrRanking", std::to_string(level + 1)},
           {"myLevelScore", "Level: " + std::to_string(level + 1)},
           {"friendFacebookID", f.id},
           {"friendName", f.name},
           {"friendLevelScore", "Level: " + std::to_string(level)},
           {"friendPicture", friendPicture(user, f.id)},
           {"shareType", "LEVEL_PASS"}}};
}

ShareDecision levelUp(const User& user, int level, const std::string& previous, int now,
                      const FBRankDlgApi::RankEntry& below) {
  return {ShareOutcome::LevelUp,
          {{"myFacebookID", user.FacebookID},
           {"myPreRanking", previous},
           {"myCurrRanking", std::to_string(now)},
           {"myLevelScore", highScoreText(user, level)},
           {"friendFacebookID", below.first},
           {"friendName", friendName(user, below.first)},
           {"friendLevelScore", std::to_string(below.second)},
           {"friendPicture", friendPicture(user, below.first)},
           {"shareType", "LEVEL_UP"}}};
}

ShareDecision newRecord(const User& user, const ShareInputs& in) {
  ShareDecision d{
      ShareOutcome::NewRecord,
      {{"myFacebookID", user.FacebookID}, {"myLevelScore", highScoreText(user, in.level)}}};
  auto add = [&](const char* prefix, const std::optional<FBRankDlgApi::RankEntry>& e) {
    // An empty place adds no keys, rather than keys with empty values.
    if (!e) return;
    const std::string p = prefix;
    d.params[p + "FacebookID"] = e->first;
    d.params[p + "Name"] = friendName(user, e->first);
    d.params[p + "LevelScore"] = std::to_string(e->second);
    d.params[p + "Picture"] = friendPicture(user, e->first);
  };
  add("firstFriend", in.firstBelow);
  add("secondFriend", in.secondBelow);
  return d;
}

}  // namespace

std::optional<std::string> boosterToUnlock(const User& user, int level) {
  for (const auto& [name, record] : user.config().Booster) {
    if (record.UnlockLevel != level) continue;
    const std::string key = name + "Unlocked";
    // A record whose level matches but whose flag fails this test does not end the search; later
    // records are still tried.
    if (user.fieldKind(key) == User::FieldKind::Bool && user.fieldText(key) == "false") return name;
  }
  return std::nullopt;
}

ShareDecision decideShare(const User& user, const ShareInputs& in) {
  const ShareDecision toMap{};
  if (!in.android || !in.loggedIn.value_or(false)) return toMap;
  if (user.myEnterFriend) return levelPass(user, in.level);
  const std::optional<int> r = in.myRanking;
  if (!user.myEnterRanking) {
    // Without a ranking from entry there is no climb to measure, so even first place needs a
    // friend below here.
    if (!in.firstBelow || !r) return toMap;
    if (*r == 1) return newRecord(user, in);
    if (*r > 1) return levelUp(user, in.level, "", *r, *in.firstBelow);
    return toMap;
  }
  const int entered = *user.myEnterRanking;
  // A smaller number is a better place: 5 on entry and 3 now is a climb, 5 and 5 is not. First
  // place needs no friend below in this branch.
  if (!r || *r >= entered) return toMap;
  if (*r == 1) return newRecord(user, in);
  if (*r > 1 && in.firstBelow)
    return levelUp(user, in.level, std::to_string(entered), *r, *in.firstBelow);
  return toMap;
}
