/*
 * Checks the texts built for sharing a result and the two panels that offer the sharing. The first
 * test calls the story builders directly; the others give a panel callbacks that record posts,
 * music and trips to the map, then compare the records and the panel's labels. Time is stepped by
 * hand: show() starts a swap of two cards on the level-up panel, and the labels are read before
 * and after it.
 */
#include <gtest/gtest.h>

#include "Lib/UILoader.h"
#include "Social/FBLevelUpShare.h"
#include "Social/FBNewRecordShare.h"
#include "Social/ShareStory.h"
#include "engine/ui/Button.h"
#include "foundation_ui/UiFixture.h"

namespace social_test {
namespace {

TEST(ShareStory, TellsWhatThePlayerDid) {
  struct Case {
    const char* name;
    ShareParams params;
    // Chooses the builder; the new-record params hold no shareType that could do it.
    bool newRecord;
    ShareStory story;
  };
  // Every story gets level 8 as its argument. LEVEL_UP and the new record print that 8, but
  // LEVEL_PASS takes its number from friendLevelScore, so "Level: 20" gives "on level 20" and the
  // 8 does not appear.
  const Case cases[] = {
      {"beat a friend's score",
       {{"shareType", "LEVEL_UP"}, {"friendName", "Teo"}, {"friendPicture", "t.png"}},
       false,
       {"beatShare", "Teo",
        "I beat Teo's high score on level 8 in Plinkora! Come claim the top spot for yourself!",
        "t.png"}},
      {"passed a friend on the map: the level on the friend's card, one blank before it",
       {{"shareType", "LEVEL_PASS"},
        {"friendName", "Mara"},
        {"friendLevelScore", "Level: 20"},
        {"friendPicture", "m.png"}},
       false,
       {"passShare", "Mara",
        "I surpassed Mara on level 20 in Plinkora! There's still time to catch me, come play!",
        "m.png"}},
      {"a new record names the friend of the second row",
       {{"firstFriendName", "Ilse"},
        {"firstFriendPicture", "i.png"},
        {"secondFriendName", "Noor"},
        {"secondFriendPicture", "n.png"}},
       true,
       {"beatShare", "Ilse",
        "I beat Ilse's high score on level 8 in Plinkora! Come claim the top spot for yourself!",
        "i.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ShareStory s = c.newRecord ? newRecordStory(c.params, 8) : levelUpStory(c.params, 8);
    EXPECT_EQ(s.method, c.story.method);
    EXPECT_EQ(s.title, c.story.title);
    EXPECT_EQ(s.description, c.story.description);
    EXPECT_EQ(s.picture, c.story.picture);
  }
}

class SharePanelTest : public fui::UiTest {
 protected:
  // The callbacks capture the fixture, so it must outlive any call a panel makes. Going to the map
  // is only counted, which leaves the panel in place to be examined.
  SharePanel::Services services() {
    SharePanel::Services s;
    s.post = [this](const ShareStory& story) { posted.push_back(story); };
    s.toMap = [this] { ++toMap; };
    s.playMusic = [this](const std::string& m) { music.push_back(m); };
    return s;
  }
  template <class P>
  std::shared_ptr<P> make() {
    auto p = P::create(services());
    scene->addChild(p, 200);
    return p;
  }

  // The search starts at one panel, since a loop adds further panels to the same scene.
  // shared_from_this needs a root already held by a shared_ptr.
  static std::shared_ptr<engine::Node> find(engine::Node& root, const std::string& name) {
    return UILoader::seekNodeByName(root.shared_from_this(), name);
  }

  std::vector<ShareStory> posted;
  std::vector<std::string> music;
  int toMap = 0;
};

// From place 4 to place 2: the player's card starts in the friend's place and both move home;
// the ranking labels change when the player's card has settled.
TEST_F(SharePanelTest, LevelUpSwapsTheCardsAndThenThePlaces) {
  struct Case {
    const char* name;
    ShareParams params;
    const char* meBefore;
    const char* friendBefore;
    const char* meAfter;
    const char* friendAfter;
  };
  // In a level up the friend starts on myCurrRanking, 2, and drops to 3 as the player takes 2; an
  // empty myPreRanking only blanks the player's first label. In a level pass the labels are
  // levels: both show 20, then the player's alone becomes 21.
  const Case cases[] = {
      {"level up from place 4",
       {{"shareType", "LEVEL_UP"},
        {"myPreRanking", "4"},
        {"myCurrRanking", "2"},
        {"myLevelScore", "9000"},
        {"friendName", "Teo"},
        {"friendLevelScore", "3000"}},
       "4",
       "2",
       "2",
       "3"},
      {"level up without a known entry place",
       {{"shareType", "LEVEL_UP"}, {"myPreRanking", ""}, {"myCurrRanking", "2"}},
       "",
       "2",
       "2",
       "3"},
      {"level pass on level 20",
       {{"shareType", "LEVEL_PASS"},
        {"myPreRanking", "20"},
        {"myCurrRanking", "21"},
        {"myLevelScore", "Level: 21"},
        {"friendLevelScore", "Level: 20"}},
       "20",
       "20",
       "21",
       "20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = make<FBLevelUpShare>();
    auto me = find(*p, "HighScoreSprite");
    auto mate = find(*p, "LowScoreSprite");
    // Read before show(), which puts each card at the other's height.
    const engine::Vec2 meHome = me->getPosition(), mateHome = mate->getPosition();
    p->show(c.params, 20);
    EXPECT_EQ(music.back(), "Music/beyond_friends.mp3");
    EXPECT_EQ(p->textOf("NameText1"), "Me");
    EXPECT_FLOAT_EQ(me->getPosition().y, mateHome.y);
    EXPECT_FLOAT_EQ(mate->getPosition().y, meHome.y);
    EXPECT_EQ(p->textOf("RankingLabel1"), c.meBefore);
    EXPECT_EQ(p->textOf("RankingLabel2"), c.friendBefore);
    // The swap must still run at 0.6 s and be over at 0.6 + 0.7 = 1.3 s. A restart by the second
    // show() would leave it just 0.7 s to finish.
    stepSeconds(0.6);
    p->show(c.params, 20);  // ignored while the swap runs
    EXPECT_TRUE(p->running());
    stepSeconds(0.7);
    EXPECT_FALSE(p->running());
    EXPECT_FLOAT_EQ(me->getPosition().y, meHome.y);
    EXPECT_FLOAT_EQ(mate->getPosition().y, mateHome.y);
    EXPECT_EQ(p->textOf("RankingLabel1"), c.meAfter);
    EXPECT_EQ(p->textOf("RankingLabel2"), c.friendAfter);
  }
}

TEST_F(SharePanelTest, NewRecordWithOneFriendLeavesTheThirdRowEmpty) {
  auto p = make<FBNewRecordShare>();
  // The player takes the top row, so the first friend lands in the second, and without
  // secondFriend keys the third stays blank.
  p->show({{"myFacebookID", "1"},
           {"myLevelScore", "12000"},
           {"firstFriendFacebookID", "12"},
           {"firstFriendName", "Teo"},
           {"firstFriendLevelScore", "3000"},
           {"firstFriendPicture", "t.png"}},
          8);
  EXPECT_EQ(music.back(), "Music/new_record.mp3");
  EXPECT_EQ(p->textOf("FirstName"), "Me");
  EXPECT_EQ(p->textOf("FirstScore"), "12000");
  EXPECT_EQ(p->textOf("SecondName"), "Teo");
  EXPECT_EQ(p->textOf("ThirdName"), "");
  EXPECT_EQ(p->textOf("ThirdScore"), "");
  // Pictures only from the cache: none there yet.
  EXPECT_FALSE(p->hasPicture("SecondImageNode"));
  p->share();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].title, "Teo");
  EXPECT_EQ(posted[0].picture, "t.png");
  EXPECT_EQ(toMap, 1);
  EXPECT_TRUE(p->isVisible());  // until the switch scene covers it
}

// Share and Close both end on the map, once, and give nothing.
TEST_F(SharePanelTest, ShareAndCloseBothLeaveForTheMapOnce) {
  for (bool viaShare : {true, false}) {
    SCOPED_TRACE(viaShare ? "share" : "close");
    // Both passes use one fixture, so the first pass's records would count in the second.
    posted.clear();
    toMap = 0;
    auto p = make<FBLevelUpShare>();
    p->show({{"shareType", "LEVEL_UP"}, {"myCurrRanking", "2"}, {"friendName", "Teo"}}, 5);
    // As long as the swap test waits before running() turns false, so the tap meets settled cards.
    stepSeconds(1.3);
    const std::string button = viaShare ? "ShareBtn" : "CloseBtn";
    auto b = std::dynamic_pointer_cast<engine::Button>(find(*p, button));
    ASSERT_TRUE(b);
    tap(b->convertToWorldSpaceAR({0, 0}));
    stepSeconds(0.5);
    // A repeated tap must add neither a map call nor a post.
    tap(b->convertToWorldSpaceAR({0, 0}));
    stepSeconds(0.5);
    EXPECT_EQ(toMap, 1);
    EXPECT_EQ(posted.size(), viaShare ? 1u : 0u);
    EXPECT_EQ(p->isVisible(), viaShare);
  }
}

}  // namespace
}  // namespace social_test
