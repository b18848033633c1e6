/*
 * Checks two readers that must survive damaged text: the friend records split by $ and #, and the
 * JSON set-up of the simulated Facebook. The first drops a bad record and keeps its neighbours;
 * the second falls back on the base configuration it is handed.
 */
#include <gtest/gtest.h>

#include "Social/FriendRecords.h"
#include "host/SimulatedFacebook.h"

namespace {

TEST(FriendRecords, ParsesRecordsAndSkipsDamagedOnes) {
  struct Case {
    const char* text;
    size_t friends;
    int count;
  };
  // A record needs exactly three fields and an id. In the fifth row Ann has two fields and Bo
  // four, so Cy alone counts.
  const Case cases[] = {
      {"1#Ann#a.png$2#Bo#b.png", 2, 2},
      {"1#Ann#a.png$1#Ann again#a2.png", 1, 2},  // duplicates counted, the later one kept
      {"", 0, 0},
      {"#No id#x.png$2#Bo#b.png", 1, 1},
      {"1#Ann$2#Bo#b.png#extra$3#Cy#c.png", 1, 1},  // wrong field counts
      {"$$", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    FriendRecords r = parseFriendRecords(c.text);
    EXPECT_EQ(r.friends.size(), c.friends);
    EXPECT_EQ(r.count, c.count);
  }
  FriendRecords dup = parseFriendRecords("1#Ann#a.png$1#Ann again#a2.png");
  EXPECT_EQ(dup.friends.at("1").name, "Ann again");
  EXPECT_EQ(dup.friends.at("1").url, "a2.png");
}

TEST(SimulatedFacebookConfig, AMalformedDocumentPlaysTheDefaults) {
  using host::SimulatedFacebook;
  const auto base = SimulatedFacebook::Config::defaults();
  for (const char* text : {"", "not json", "[1, 2]", R"({"friends": [{"name": "no id"}]})"}) {
    SCOPED_TRACE(text);
    const auto c = SimulatedFacebook::Config::parse(text, base);
    EXPECT_EQ(c.friends.size(), base.friends.size());
    EXPECT_FALSE(c.loggedIn);
  }
  // One unknown value does not spoil a document: its other fields still apply, and the empty
  // friends list replaces the default one.
  const auto c = SimulatedFacebook::Config::parse(
      R"({"loggedIn": true, "friendsAnswer": "sometimes", "friends": []})", base);
  EXPECT_TRUE(c.loggedIn);
  EXPECT_TRUE(c.friends.empty());
  EXPECT_EQ(c.friendsAnswer, SimulatedFacebook::Answer::Normal);  // unknown value: logged, kept
}

}  // namespace
