/*
 * Checks the game's tables and coding rules without opening a screen: achievement ladders,
 * resource names, physics masks, bubble codes and the routing of login answers. Rules are tested
 * against local tables of cases with the expected result beside each input. The final test joins
 * the tables to the built art by looking up their icon names in the atlas file. The shipped data
 * is read as it is, so editing a table can make these tests fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "Common/services/SocialServices.h"
#include "Common/ui/Res.h"
#include "Conf/Achievements.h"
#include "Conf/BubbleCodeRules.h"
#include "Conf/Config.h"

namespace {

TEST(AchievementsTest, FixedLaddersAndTheFormOfTheRest) {
  EXPECT_EQ(Achievements::typeCount(), 8);
  // record() answers null for a step that does not exist, so the counts are asserted first; a
  // short ladder then ends the test here and not in a null dereference.
  ASSERT_EQ(Achievements::levelCount(1), 1);
  const AchievementRecord* fb = Achievements::record(1, 1);
  EXPECT_EQ(fb->Name, "Connect with Facebook");
  EXPECT_EQ(fb->ObjectAmount, 1);
  EXPECT_EQ(fb->Reward, "Life");
  EXPECT_EQ(fb->RewardIcon, "chengjiujiangli_tili");

  ASSERT_EQ(Achievements::levelCount(2), 10);
  const int stars[] = {40, 70, 150, 250, 350, 400, 450, 500, 540, 600};
  for (int s = 1; s <= 10; ++s) {
    const AchievementRecord* r = Achievements::record(2, s);
    EXPECT_EQ(r->ObjectAmount, stars[s - 1]);
    EXPECT_EQ(r->Desc, "Collect " + std::to_string(stars[s - 1]) + " stars");
    EXPECT_EQ(r->ObjectIcon, "chengjiutubiao_shoujixingxing");
  }
  EXPECT_EQ(Achievements::record(2, 3)->Reward, "DragonEgg");
  // Types and steps both count from 1. One past the last step, an unknown type and step 0 all give
  // null.
  EXPECT_EQ(Achievements::record(2, 11), nullptr);
  EXPECT_EQ(Achievements::record(9, 1), nullptr);
  EXPECT_EQ(Achievements::record(3, 0), nullptr);

  for (int type = 1; type <= 8; ++type) {
    ASSERT_GT(Achievements::levelCount(type), 0) << type;
    // Starting from 0 for each type means that the first goal must be at least 1 and every later
    // goal higher than the one before it.
    int previous = 0;
    for (int s = 1; s <= Achievements::levelCount(type); ++s) {
      const AchievementRecord* r = Achievements::record(type, s);
      EXPECT_GT(r->ObjectAmount, previous) << type << "/" << s;
      previous = r->ObjectAmount;
      EXPECT_GT(r->RewardAmount, 0);
      EXPECT_FALSE(r->Name.empty());
      // Achievement icons are stored without their extension. The atlas test at the end appends
      // ".png", so a name that already had it would be looked up with two.
      EXPECT_EQ(r->ObjectIcon.find(".png"), std::string::npos);
      EXPECT_EQ(r->RewardIcon.find(".png"), std::string::npos);
      // A reward is Life, Diamond or a booster found in Config whose type is not "Skill". The
      // lookup is tested for null before its type is read.
      const bool known =
          r->Reward == "Life" || r->Reward == "Diamond" ||
          (Config.findBooster(r->Reward) && Config.findBooster(r->Reward)->Type != "Skill");
      EXPECT_TRUE(known) << r->Reward;
    }
  }
  // Levels passed cannot exceed the levels there are.
  EXPECT_LE(Achievements::record(3, Achievements::levelCount(3))->ObjectAmount, Config.LEVEL_TOTAL);
}

TEST(ResTest, MasksGiveThePairRulesOfTheLevel) {
  const PhysicsMasks wall{edgeBox_CategoryBitmask, edgeBox_CollisionBitmask,
                          edgeBox_ContactTestBitmask};
  const PhysicsMasks slot{bucket_CategoryBitmask, bucket_CollisionBitmask,
                          bucket_ContactTestBitmask};
  // Shares the slot's category and collision masks but has no contact mask, so a ball bounces off
  // it and no contact is reported, although the ball's own masks are the same as in the slot case.
  const PhysicsMasks rim{bucket_CategoryBitmask, bucket_CollisionBitmask, 0};
  const PhysicsMasks peg{elasticSprite_CategoryBitmask, elasticSprite_CollisionBitmask,
                         elasticSprite_ContactTestBitmask};
  // With all masks at zero, a peg in this state neither stops a ball nor reports it.
  const PhysicsMasks lowered{0, 0, 0};
  const PhysicsMasks ball{dropBubble_CategoryBitmask, dropBubble_CollisionBitmask,
                          dropBubble_ContactTestBitmask};
  // Has the category of an ordinary ball but collision and contact masks of its own. Two of these
  // collide, while one of them and an ordinary ball do not, so acceptance by one side is not
  // enough: both have to accept the other's category.
  const PhysicsMasks bonus{dropBubble_CategoryBitmask, rewardBubble_CollisionBitmask,
                           rewardBubble_ContactTestBitmask};
  struct Case {
    const char* pair;
    PhysicsMasks a, b;
    bool collide, contact;
  };
  const Case cases[] = {
      {"ball-wall", ball, wall, true, true},         {"ball-slot", ball, slot, true, true},
      {"ball-rim", ball, rim, true, false},          {"ball-peg", ball, peg, true, true},
      {"ball-lowered", ball, lowered, false, false}, {"ball-ball", ball, ball, false, false},
      {"bonus-wall", bonus, wall, true, true},       {"bonus-peg", bonus, peg, true, true},
      {"bonus-bonus", bonus, bonus, true, true},     {"bonus-ball", bonus, ball, false, false},
      {"slot-wall", slot, wall, false, false},       {"peg-wall", peg, wall, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(masksCollide(c.a, c.b), c.collide) << c.pair;
    EXPECT_EQ(masksReportContact(c.a, c.b), c.contact) << c.pair;
  }
}

TEST(ResTest, EveryNameIsListedOnceWithItsKind) {
  std::set<std::string> keys;
  for (const auto& e : Res::allResources()) {
    // insert() reports false in second when the key is already there, so a repeated name fails
    // here and is printed.
    EXPECT_TRUE(keys.insert(e.key).second) << e.key;
    const std::string path = e.path;
    const bool hasExtension = path.find('.') != std::string::npos;
    // Layouts are named without an extension and every other kind of resource with one, so an
    // entry filed under the wrong kind is caught.
    EXPECT_EQ(hasExtension, e.kind != Res::Kind::Layout) << e.key;
  }
  // An exact count, which has to be changed together with the list whenever a resource is added or
  // removed.
  EXPECT_EQ(keys.size(), 58u);
  EXPECT_STREQ(Res::MainBg, "Music/background_map.mp3");
  // Compares the text of the two paths. Two names may point to the same sound; only the keys have
  // to be unique.
  EXPECT_STREQ(Res::ColorBubbleEffect, Res::ColorBubbleExplodeEffect);
}

TEST(BubbleCodeRulesTest, ClassifiesEveryKindAndRefusesTheGaps) {
  struct Case {
    long long code;
    BubbleCodeKind kind;
    // Empty when the code fixes no colour. That holds for invalid codes, but also for valid ones
    // such as 99 or 505, so an empty colour alone does not mean that a code is wrong.
    std::optional<int> colour;
  };
  using K = BubbleCodeKind;
  // Where a colour is fixed it is the last digit: 502 gives 2, 1004 gives 4 and 3001 gives 1. The
  // invalid rows sit just beside valid ranges, such as 5 after the plain colours and 1005 after
  // the ice ones, so a range check that is one too wide fails.
  const Case cases[] = {
      {3, K::Plain, 3},           {99, K::RandomPlain, {}}, {502, K::Kitten, 2},
      {505, K::Kitten, {}},       {403, K::Skill, {}},      {303, K::Iron, {}},
      {301, K::Thorn, {}},        {300, K::Crystal, {}},    {302, K::Vary, {}},
      {304, K::Death, {}},        {305, K::Cloud, {}},      {705, K::GroupVary, {}},
      {1004, K::Ice, 4},          {2003, K::Minus, 3},      {2099, K::Minus, {}},
      {3001, K::Plus, 1},         {602, K::ChargeSkill, 2}, {11200102, K::Chain, 2},
      {23312099, K::Lock, {}},    {0, K::Invalid, {}},      {5, K::Invalid, {}},
      {100, K::Invalid, {}},      {511, K::Invalid, {}},    {1005, K::Invalid, {}},
      {2005, K::Invalid, {}},     {3100, K::Invalid, {}},   {605, K::Invalid, {}},
      {20000000, K::Invalid, {}},  // in the chain range, but its digits name nothing
      {14200105, K::Invalid, {}},  // direction digit 4
      {30000001, K::Invalid, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classifyBubbleCode(c.code), c.kind) << c.code;
    EXPECT_EQ(fixedColorOfCode(c.code), c.colour) << c.code;
  }
  EXPECT_EQ(lockGroupOfCode(11200102), 1);
  EXPECT_EQ(lockGroupOfCode(23312099), 13);
  // A code outside the chain and lock kinds has no group at all, which is kept apart from a group
  // number.
  EXPECT_EQ(lockGroupOfCode(502), std::nullopt);
}

// Login and logout requests are recorded too, so an answer wrongly routed to one of them would
// show up in calls.
struct RecordingConnect final : FacebookConnectDlgApi {
  std::vector<std::string> calls;
  void facebookLogin() override { calls.push_back("login"); }
  void facebookLogout() override { calls.push_back("logout"); }
  void onLoggedIn() override { calls.push_back("in"); }
  void onLoggedOut() override { calls.push_back("out"); }
  void onLoginError() override { calls.push_back("error"); }
  void onLoginCancel() override { calls.push_back("cancel"); }
};

TEST(FacebookCallbackTest, RoutesEachHostAnswer) {
  RecordingConnect dialog;
  for (const char* answer : {"login_success", "login_error", "login_cancel", "logout_success"}) {
    EXPECT_TRUE(facebookCallback(dialog, answer));
  }
  // An unknown answer is refused and must reach no method: the list compared next still has just
  // four entries, in the order the answers were given.
  EXPECT_FALSE(facebookCallback(dialog, "login_maybe"));
  EXPECT_EQ(dialog.calls, (std::vector<std::string>{"in", "error", "cancel", "out"}));
}

}  // namespace

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// Every sprite frame the tables name is in the game's atlas, so no icon comes up blank.
TEST(TableArtTest, EveryNamedFrameIsInTheAtlas) {
  std::ifstream in(std::string(PLINKORA_RES_DIR_FOR_TESTS) + "/Tex/gamesceneui.json");
  ASSERT_TRUE(in) << "the atlas is built with the resources";
  // With exceptions switched off, text that is not valid JSON gives a discarded value. contains()
  // is false for it, so the next assertion fails cleanly where a throw would otherwise end the
  // test.
  const auto atlas = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(atlas.contains("frames"));
  const auto& frames = atlas["frames"];
  // The owner appears only in the failure message, to tell which table entry names the absent
  // frame.
  auto expectFrame = [&](const std::string& frame, const std::string& owner) {
    EXPECT_TRUE(frames.contains(frame)) << frame << " (" << owner << ")";
  };
  // Both pictures of a booster are checked, the coloured and the grey one. Their names are looked
  // up as they stand, unlike the achievement icons below, which get ".png" added.
  for (const auto& [name, b] : Config.Booster) {
    expectFrame(b.Icon, name);
    expectFrame(b.Icon_Gray, name);
  }
  for (const auto& gift : Config.LotteryGift) expectFrame(gift.Icon, "prize wheel");
  for (const auto& [level, teach] : Config.TextTeach)
    expectFrame(teach.PicName, "teaching " + level);
  for (int type = 1; type <= Achievements::typeCount(); ++type) {
    for (int s = 1; s <= Achievements::levelCount(type); ++s) {
      const AchievementRecord* r = Achievements::record(type, s);
      expectFrame(r->ObjectIcon + ".png", r->Name);
      expectFrame(r->RewardIcon + ".png", r->Name);
    }
  }
}

}  // namespace
