#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/SimulatedFacebook.h"
#include "tools/scoreserver/FriendSeed.h"

namespace scoreserver_test {
namespace {

using scoreserver::SeedScore;

TEST(FriendSeed, ScoresComeFromEachFriendOfFacebookJson) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<SeedScore> scores;  // empty with `defaults` set: the default friends'
    bool defaults;
    bool warns;
  };
  const std::vector<Case> cases = {
      {"two friends, one without scores",
       R"({"friends": [{"id": "11", "scores": {"1": 4200, "2": 3100}}, {"id": "12"}]})",
       {{"11", 1, 4200}, {"11", 2, 3100}},
       false,
       false},
      {"no friends key plays the default friends", R"({"loggedIn": true})", {}, true, false},
      {"an empty friends list seeds nothing", R"({"friends": []})", {}, false, false},
      {"not JSON", "{friends", {}, true, true},
      {"friends not a list", R"({"friends": 3})", {}, false, true},
      {"unreadable levels and scores are skipped",
       R"({"friends": [{"id": "11", "scores": {"0": 5, "x": 5, "3": "lots", "4": 2.5, "5": 80}}]})",
       {{"11", 5, 80}},
       false,
       true},
      {"a friend without an id is skipped",
       R"({"friends": [{"scores": {"1": 5}}, {"id": 12, "scores": {"1": 5}}, {"id": "13", "scores": {"1": 6}}]})",
       {{"13", 1, 6}},
       false,
       true},
  };
  for (const auto& c : cases) {
    std::string warning;
    const auto scores = scoreserver::friendScoresFromFacebookJson(c.text, warning);
    EXPECT_EQ(scores, c.defaults ? scoreserver::defaultFriendScores() : c.scores) << c.what;
    EXPECT_EQ(!warning.empty(), c.warns) << c.what << ": " << warning;
  }
}

// The server's default scores belong to the simulated Facebook's default friends, so the
// strips and the friends' list show the same people.
TEST(FriendSeed, DefaultScoresAreThoseOfTheSimulatedDefaultFriends) {
  std::set<std::string> friendIds;
  for (const auto& f : host::SimulatedFacebook::Config::defaults().friends) friendIds.insert(f.id);
  std::set<std::string> seededIds;
  for (const auto& s : scoreserver::defaultFriendScores()) seededIds.insert(s.id);
  EXPECT_EQ(seededIds, friendIds);
  // Level 1 has a score of every friend, so the first entry dialog shows them all.
  const auto scores = scoreserver::defaultFriendScores();
  EXPECT_EQ(
      std::count_if(scores.begin(), scores.end(), [](const SeedScore& s) { return s.level == 1; }),
      static_cast<long>(friendIds.size()));
}

}  // namespace
}  // namespace scoreserver_test
