#include "Common/services/MyServer.h"
#include "Social/FBRankDlg.h"
#include "boot/BootFixture.h"

namespace social_test {
namespace {

// The strip over a hand-driven score server: each request waits until the test answers
// it with the server's text (or with no answer at all).
class RankStripTest : public boot_test::BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    user->FacebookID = "me";
    user->friendsList = {{"a", {"Ann", "a.png"}}, {"b", {"Bo", "b.png"}}};
    FBRankDlg::Services s;
    s.sessionReady = [this] { return session; };
    s.request = [this](int level, const std::vector<std::string>& ids, FBRankDlg::RankDone done) {
      requests.push_back({level, ids});
      pending.push_back(std::move(done));
    };
    s.localBest = [this](int) { return localBest; };
    strip = FBRankDlg::create(s);
  }

  // The server's body as the score client reads it; nothing: the request failed.
  void answer(const std::optional<std::string>& body) {
    ASSERT_FALSE(pending.empty());
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    if (!body) return done(std::nullopt);
    FriendRanking ranking;
    for (const auto& r : parseRankAnswer(*body)) ranking.emplace_back(r.id, r.score);
    done(ranking);
  }

  std::vector<std::string> cards() const {
    std::vector<std::string> out;
    for (const auto& c : strip->shownCards()) out.push_back(c.num + " " + c.name + " " + c.score);
    return out;
  }

  bool session = true;
  int64_t localBest = 9000;
  std::vector<std::pair<int, std::vector<std::string>>> requests;
  std::vector<FBRankDlg::RankDone> pending;
  std::shared_ptr<FBRankDlg> strip;
};

TEST_F(RankStripTest, OrdersThePlayerAmongFriendsByScoreAndAsksOncePerLevel) {
  strip->getRank(8);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].first, 8);
  EXPECT_EQ(requests[0].second, (std::vector<std::string>{"a", "b"}));
  answer("a,12000-b,3000");
  EXPECT_EQ(cards(), (std::vector<std::string>{"1. Ann 12000", "2. Me 9000", "3. Bo 3000"}));
  EXPECT_EQ(strip->getMyRanking(8), 2);
  EXPECT_EQ(strip->getFirstRankingFriend(8), (FBRankDlgApi::RankEntry{"b", 3000}));
  EXPECT_EQ(strip->getSecondRankingFriend(8), std::nullopt);

  // A new best is merged and re-sorted from the cache, without asking again.
  localBest = 15000;
  int placed = 0;
  strip->getRank(8, [&placed] { ++placed; });
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(cards(), (std::vector<std::string>{"1. Me 15000", "2. Ann 12000", "3. Bo 3000"}));
  EXPECT_EQ(strip->getMyRanking(8), 1);
  EXPECT_EQ(strip->getSecondRankingFriend(8), (FBRankDlgApi::RankEntry{"b", 3000}));
}

// Damaged answers: unreadable records and unknown ids are skipped, an empty body is an
// empty ranking, and a player who never scored is not in it.
TEST_F(RankStripTest, AMalformedAnswerKeepsOnlyWhatReads) {
  struct Case {
    const char* body;
    int64_t best;
    std::vector<std::string> cards;
  };
  const std::vector<Case> cases = {
      {"stranger,99999-a,500", 9000, {"1. Me 9000", "2. Ann 500"}},
      {"a,lots-b,70-,5-garbage", 9000, {"1. Me 9000", "2. Bo 70"}},
      {"", 9000, {"1. Me 9000"}},
      {"a,500", -1, {"1. Ann 500"}},
  };
  int level = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    localBest = c.best;
    int placed = 0;
    strip->getRank(level, [&placed] { ++placed; });
    answer(c.body);
    EXPECT_EQ(cards(), c.cards);
    EXPECT_EQ(placed, c.best == -1 ? 0 : 1);
    EXPECT_EQ(strip->getMyRanking(level).has_value(), c.best != -1);
    ++level;
  }
}

TEST_F(RankStripTest, NoAnswerCachesNothingAndTheNextOpeningAsksAgain) {
  strip->getRank(3);
  answer(std::nullopt);
  EXPECT_TRUE(cards().empty());
  EXPECT_EQ(strip->getMyRanking(3), std::nullopt);
  strip->getRank(3);
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(RankStripTest, WithoutASessionOrFriendsNothingIsAsked) {
  session = false;
  strip->getRank(3);
  session = true;
  user->friendsList.clear();
  strip->getRank(3);
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(cards().empty());
}

// Mended: the ranking and the cards belong to one Facebook id; another id (or none, after a
// logout) starts from nothing, and a late answer asked for the old id is dropped.
TEST_F(RankStripTest, AnotherFacebookIdForgetsTheRanking) {
  strip->getRank(8);
  answer("a,12000");
  strip->getRank(9);
  user->FacebookID.clear();
  EXPECT_EQ(strip->getMyRanking(8), std::nullopt);
  EXPECT_FALSE(strip->isUserRanked(8, "a"));
  EXPECT_TRUE(cards().empty());
  user->FacebookID = "other";
  answer("a,12000");  // level 9, asked for "me"
  EXPECT_TRUE(cards().empty());
  EXPECT_FALSE(strip->isUserRanked(9, "a"));
  strip->getRank(8);
  EXPECT_EQ(requests.size(), 3u);
}

}  // namespace
}  // namespace social_test
