// The level screen's, the shop's and the ranking strip's layouts: each reads cleanly with every node its code
// looks up by name, and the places the level's rules depend on hold (the ready slot below
// the touch limit, the pegs between the bucket and the board, the skill bottles where the
// skill tutorial's arrow expects them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/ui/GameLayout.h"
#include "art/ArtTestSupport.h"
#include "engine/layout/NodeSearch.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/HeadlessScreenTest.h"

namespace arttest {
namespace {

class LevelLayoutTest : public support::HeadlessScreenTest {
 protected:
  void SetUp() override {
    paths.add(resDir().string());
    ASSERT_NO_FATAL_FAILURE(openScreen(720, 1280));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("Tex/gamesceneui.json"));
  }
  void TearDown() override {
    engine::director().reset();
    closeScreen();
  }

  std::shared_ptr<engine::Node> load(const std::string& name) {
    engine::LayoutLoadResult r = loadGameLayout(name);
    EXPECT_TRUE(r.ok) << name << ": " << r.error;
    timeline = r.timeline;
    return r.root;
  }

  static std::shared_ptr<engine::Node> node(const std::shared_ptr<engine::Node>& root,
                                            const std::string& name) {
    auto n = engine::seekNodeByName(root, name);
    EXPECT_TRUE(n) << name;
    return n;
  }

  std::shared_ptr<engine::Timeline> timeline;
};

std::vector<std::string> numbered(const std::string& head, int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back(head + std::to_string(i));
  return out;
}

std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(LevelLayoutTest, EveryLayoutReadsCleanlyWithTheNodesItsCodeLooksUp) {
  struct Case {
    std::string layout;
    std::vector<std::string> nodes;
  };
  const std::vector<Case> cases = {
      {"GameScene/TopUI", join({{"GoalImgNode", "GoalNum", "Score", "Level", "ScoreBar"},
                                numbered("Star", 1, 3),
                                {"Star1Bg", "Star2Bg", "Star3Bg"}})},
      {"GameScene/BottomUI",
       join({{"ComboBg", "ComboNum", "MaxImg", "HitImg", "WarnMoveBg", "WarnMoveLeftLabel"},
             numbered("Skill", 1, 4),
             numbered("SkillLoadingBar", 1, 4),
             numbered("SkillFull", 1, 4),
             numbered("Booster", 1, 4),
             numbered("Bg", 1, 4),
             numbered("Num", 1, 4),
             numbered("Lock", 1, 4)})},
      {"GameScene/Launcher",
       join({{"BubbleNum", "RedBubbleNum", "BtnSwitchBubble", "GirlNode", "SwitchArrow"},
             numbered("Bounce", 1, 6),
             numbered("ShootBubble", 1, 4)})},
      {"GameScene/TargetDlg", {"PetModeChar", "StarModeChar", "TargetTip"}},
      {"GameScene/SpeedUpTip", {}},
      {"GameScene/TeachOp", {}},
      {"GameScene/GameWinDlg",
       join({{"GameWinDlg", "GameWinDlgLevel", "Difficult", "LabelScore", "GameWinScore", "RankDlg",
              "BtnGameWinNext", "BtnCloseWinDlg", "Star1Bg", "Star2Bg", "Star3Bg"},
             numbered("Star", 1, 3)})},
      {"GameScene/GameFailDlg",
       {"Title", "Price", "UserDiamondNum", "LabelBuy", "BtnBuy", "BtnClose", "FailTip",
        "GoalImgNode", "GoalNum", "DiscountTM", "Clock"}},
      {"GameScene/RetryDlg",
       {"RetryLevel", "Difficult", "RetryTip", "LabelRetry", "BtnRetry", "BtnClose", "RankDlg",
        "Tray1", "Tray2"}},
      {"GameScene/QuitLevelDlg",
       {"Title", "QuitText", "BtnContinue", "LabelContinue", "BtnQuit", "LabelQuit", "BtnClose"}},
      {"GameScene/GraphTeachDlg", {"TechText", "TeachImgNode", "BtnOk"}},
      {"GameScene/TextTeachDlg", {"TechText"}},
      {"GameScene/WatchVideoDlg",
       {"Title", "Info", "BubbleNum", "BtnWatchAd", "LabelWatchAd", "BtnCloseWatchAd"}},
      {"GameScene/BoosterUnlockDlg",
       {"Title", "BoosterName", "BoosterDesc", "BoosterImgNode", "Light", "BoosterUnlockOk",
        "LabelOk", "BtnClose"}},
      {"Common/BuyBoosterDlg",
       {"Title", "BoosterName", "BoosterImgNode", "DiamondNum", "BuyBtnLabel", "Delete", "BtnBuy",
        "BtnClose"}},
      {"Common/BuyMultiBoosterDlg", join({{"BoosterTitle", "BuyBoosterTip", "BtnClose"},
                                          numbered("ImgNode", 1, 4),
                                          numbered("ItemNum", 1, 4),
                                          numbered("Price", 1, 4),
                                          numbered("Discount", 2, 4),
                                          numbered("Buy", 1, 4)})},
      {"Common/BuyDiamondDlg", join({{"Title", "CancelBuyDiamondDlg"},
                                     numbered("Price", 1, 6),
                                     numbered("GoldNum", 1, 6),
                                     numbered("Buy", 1, 6)})},
      {"Common/PurchaseConnectDlg", {}},
      {"Common/PurchaseSuccessDlg", {"Title", "SuccessTip", "LabelOk", "BtnOk", "BtnClose"}},
      {"Common/PurchaseFailDlg", {"Title", "FailTip", "LabelOk", "BtnOk", "BtnClose"}},
      {"Common/FBRankDlg", {"BtnConnectFacebook", "FBLabel", "FriendView", "HighScoreLabel"}},
      {"Common/RankFriendProfile", {"Num", "Score", "Name", "ImageNode"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    auto root = load(c.layout);
    ASSERT_TRUE(root);
    for (const std::string& name : c.nodes) node(root, name);
  }
}

TEST_F(LevelLayoutTest, EachStartBoosterTrayHoldsItsOwnPartsWithTheLockOnTop) {
  auto root = load("GameScene/RetryDlg");
  ASSERT_TRUE(root);
  for (const char* tray : {"Tray1", "Tray2"}) {
    SCOPED_TRACE(tray);
    auto t = node(root, tray);
    ASSERT_TRUE(t);
    for (const char* part : {"Bg", "Num", "Add", "Selected", "ImgNode"}) {
      auto p = node(t, part);
      if (p) {
        EXPECT_LT(p->getLocalZOrder(), 100) << part;
      }
    }
    auto lock = node(t, "Lock");
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->getLocalZOrder(), 100);
    EXPECT_FALSE(lock->isVisible());
  }
}

TEST_F(LevelLayoutTest, TheOffersCountdownGoesWithItsClock) {
  // The countdown's end hides only the clock; a number left standing would read "1".
  auto root = load("GameScene/GameFailDlg");
  ASSERT_TRUE(root);
  auto clock = node(root, "Clock");
  auto number = node(root, "DiscountTM");
  ASSERT_TRUE(clock && number);
  EXPECT_EQ(number->getParent(), clock.get());
}

TEST_F(LevelLayoutTest, LauncherPlacesAimAndPegsWhereTheRulesNeedThem) {
  auto root = load("GameScene/Launcher");
  ASSERT_TRUE(root);
  // A ready bubble below the touch limit (y 400) makes every accepted aim point upwards.
  auto ready = node(root, "ShootBubble1");
  ASSERT_TRUE(ready);
  EXPECT_LT(ready->getPosition().y, 400 - 30);
  for (const auto& name : numbered("Bounce", 1, 6)) {
    auto peg = node(root, name);
    ASSERT_TRUE(peg);
    const auto p = peg->getPosition();
    // Between the walls, above the bucket's cups (top at y 195) and below the board's
    // lowest row at home (its bubbles reach down to y 550), with room for a ball to pass.
    EXPECT_GT(p.x, 16 + 50) << name;
    EXPECT_LT(p.x, 720 - 16 - 50) << name;
    EXPECT_GT(p.y, 195 + 16 + 25) << name;
    EXPECT_LT(p.y, 550 - 16) << name;
  }
}

TEST_F(LevelLayoutTest, SkillTutorialArrowsLandBesideTheirBottles) {
  // The tutorial puts its arrow 120 to the right of bottles 1 and 4 (pointing left) and 120
  // to the left of bottles 2 and 3 (pointing right): those sit on the left and right edges.
  auto root = load("GameScene/BottomUI");
  ASSERT_TRUE(root);
  for (int i = 1; i <= 4; ++i) {
    auto bottle = node(root, "Skill" + std::to_string(i));
    ASSERT_TRUE(bottle);
    const float x = bottle->getPosition().x;
    const bool leftEdge = i == 1 || i == 4;
    EXPECT_EQ(x < 360, leftEdge) << "Skill" << i;
    const float arrow = leftEdge ? x + 120 : x - 120;
    EXPECT_GT(arrow, 40) << "Skill" << i;
    EXPECT_LT(arrow, 680) << "Skill" << i;
  }
}

TEST_F(LevelLayoutTest, TeachingHandLoopsOverFramesZeroTo120) {
  auto root = load("GameScene/TeachOp");
  ASSERT_TRUE(root);
  ASSERT_TRUE(timeline);
  EXPECT_GE(timeline->duration, 120);
  ASSERT_FALSE(timeline->tracks.empty());
  for (const auto& track : timeline->tracks) EXPECT_TRUE(engine::seekNodeByName(root, track.node));
  // The loop restarts without a jump: every track ends where it starts.
  for (const auto& track : timeline->tracks) {
    const auto first = engine::Timeline::sample(track, 0);
    const auto last = engine::Timeline::sample(track, 120);
    if (first.position) {
      EXPECT_EQ(*first.position, *last.position) << track.node;
    }
    if (first.opacity) {
      EXPECT_EQ(*first.opacity, *last.opacity) << track.node;
    }
  }
}

}  // namespace
}  // namespace arttest
