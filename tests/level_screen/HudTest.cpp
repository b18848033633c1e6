#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameScene/Board/Bubble.h"
#include "GameScene/UI/BoosterSlots.h"
#include "GameScene/UI/HudRules.h"
#include "GameScene/UI/SkillButtons.h"
#include "LevelFixture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/ui/Button.h"

namespace level_test {
namespace {

TEST(HudRules, StarMarksAreFractionsOfTheThreeStarScore) {
  const auto marks = hud::starMarks(5000, 7500, 10000);
  ASSERT_TRUE(marks);
  EXPECT_DOUBLE_EQ(marks->p1, 0.5);
  EXPECT_DOUBLE_EQ(marks->p2, 0.75);
  EXPECT_DOUBLE_EQ(marks->p3, 1);
  // A bar 400 wide centred on x = 300: the marks at the centre, a quarter right, the end.
  EXPECT_FLOAT_EQ(hud::starMarkX(400, marks->p1, 300), 300);
  EXPECT_FLOAT_EQ(hud::starMarkX(400, marks->p2, 300), 400);
  EXPECT_FLOAT_EQ(hud::starMarkX(400, marks->p3, 300), 500);
}

TEST(HudRules, AThreeStarScoreNotAboveZeroGivesNoMarks) {
  EXPECT_FALSE(hud::starMarks(100, 200, 0));
  EXPECT_FALSE(hud::starMarks(0, 0, -5));
}

TEST(HudRules, CountersAndBanners) {
  EXPECT_FALSE(hud::shotsCounterIsRed(6));
  EXPECT_TRUE(hud::shotsCounterIsRed(5));
  EXPECT_EQ(hud::comboLook(2), hud::ComboLook::Keep);
  EXPECT_EQ(hud::comboLook(3), hud::ComboLook::Hit);
  EXPECT_EQ(hud::comboLook(5), hud::ComboLook::Hit);
  EXPECT_EQ(hud::comboLook(6), hud::ComboLook::Max);
  // The skill bar climbs 4 a frame, the last step exactly onto its target.
  EXPECT_DOUBLE_EQ(hud::climbSkillFill(0, 91.6), 4);
  EXPECT_DOUBLE_EQ(hud::climbSkillFill(88, 91.6), 91.6);
  EXPECT_DOUBLE_EQ(hud::climbSkillFill(100, 0), 0);
}

TEST_F(LevelTest, TheShotsCounterTurnsRedAtFiveAndWhiteAgainAboveIt) {
  enterLevel(2);
  hud().setShootBubbleNum(6);
  EXPECT_TRUE(hud().shootBubbleNum()->isVisible());
  EXPECT_FALSE(hud().redShootBubbleNum()->isVisible());
  hud().setShootBubbleNum(5);
  EXPECT_FALSE(hud().shootBubbleNum()->isVisible());
  EXPECT_TRUE(hud().redShootBubbleNum()->isVisible());
  EXPECT_EQ(hud().redShootBubbleNum()->getString(), "5");
  hud().setShootBubbleNum(13);  // a paid continue
  EXPECT_TRUE(hud().shootBubbleNum()->isVisible());
  EXPECT_FALSE(hud().redShootBubbleNum()->isVisible());
}

TEST_F(LevelTest, TheScoreBarPlacesItsMarksAndShowsThemAsTheScorePasses) {
  enterLevel(2);
  GameLogic& g = logic();
  ASSERT_GT(g.star3Score, 0);
  EXPECT_DOUBLE_EQ(g.p1, static_cast<double>(g.star1Score) / g.star3Score);
  auto* bar = hud().scoreBar();
  ASSERT_TRUE(bar);
  const float w = bar->getContentSize().width * bar->getScaleX();
  EXPECT_NEAR(hud().starMarkBg(3)->getPositionX(), bar->getPositionX() + w / 2, 0.01);
  EXPECT_FALSE(hud().starMark(1)->isVisible());
  g.addScore(static_cast<int>(g.star1Score) + 1);
  seconds(3);
  EXPECT_TRUE(hud().starMark(1)->isVisible());
  EXPECT_FALSE(hud().starMark(2)->isVisible());
}

TEST_F(LevelTest, TheScoreBarNeverDividesByAThreeStarScoreNotAboveZero) {
  enterLevel(2);
  GameLogic& g = logic();
  g.star3Score = 0;
  hud().initScoreBar();
  EXPECT_TRUE(std::isfinite(g.p1) && std::isfinite(g.p2));
  g.addScore(5000);
  EXPECT_TRUE(std::isfinite(g.percent));
  seconds(1);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(hud().starMark(i)->isVisible()) << i;
}

TEST(LevelCheck, RefusesALevelWhoseThreeStarScoreIsNotAboveZero) {
  const std::string header = "h\nh\n";
  const std::string row =
      "1,pet,4,25,\"Add5Ball,GoldBall\",\"ColorBall,GuideLine,ThreeBall,DragonEgg\",,,3000,"
      "9000,0,,,\"1,2,3\"\n";
  const LevelData data = LevelData::fromText(
      header + row,
      [](int) { return std::optional<std::string>("1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1\n"); },
      Config);
  EXPECT_FALSE(data.isStartable(1));
  bool named = false;
  for (const auto& f : data.faults()) named |= f.column == 11;
  EXPECT_TRUE(named) << "the fault names the three-star column";
}

// A booster's change of the ready bubble would be undone by a skill arriving in it, so a
// press while a skill flies in does nothing and spends nothing.
TEST_F(LevelTest, BoosterPressesAreRefusedWhileASkillFliesIntoTheReadyBubble) {
  user->saveInt("ColorBall", 3);
  user->saveBool("ColorBallUnlocked", true);
  enterLevel(2);
  seconds(5);
  GameLogic& g = logic();
  g.changingSkillBubble = true;
  hud().boosterSlots().boosterClicked("ColorBall");
  EXPECT_FALSE(g.colorBallUsed);
  EXPECT_EQ(user->ColorBall, 3);
  g.changingSkillBubble = false;
  hud().boosterSlots().boosterClicked("ColorBall");
  EXPECT_TRUE(g.colorBallUsed);
  EXPECT_EQ(user->ColorBall, 2);
  hud().boosterSlots().boosterClicked("ColorBall");  // undo gives it back
  EXPECT_FALSE(g.colorBallUsed);
  EXPECT_EQ(user->ColorBall, 3);
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// Level 6 offers only Fire, 14 bubbles to a charge: the bar climbs 4 a frame toward the
// counted share, the fourteenth fills it, and a press flies the skill into the ready bubble.
TEST_F(LevelTest, ASkillButtonChargesAndFliesIntoTheReadyBubble) {
  enterLevel(6);
  seconds(5);
  GameLogic& g = logic();
  SkillButtons& skills = hud().skillButtons();
  EXPECT_TRUE(skills.button(1).active);
  EXPECT_FALSE(skills.button(2).active) << "only the skills the level lists show";
  ASSERT_TRUE(skills.button(1).button);
  EXPECT_FALSE(skills.button(2).button->isVisible());
  for (int i = 0; i < 7; ++i) g.chargeSkill(1);
  g.chargeSkill(2);  // no Flash button here: nothing counts
  EXPECT_EQ(g.skillBtnTable[1].currBubbleCount, 0);
  EXPECT_DOUBLE_EQ(skills.button(1).percent, 50);
  step(1);
  EXPECT_DOUBLE_EQ(skills.button(1).showPercent, 4);
  seconds(1);
  EXPECT_DOUBLE_EQ(skills.button(1).showPercent, 50);
  for (int i = 0; i < 7; ++i) g.chargeSkill(1);
  EXPECT_TRUE(g.skillBtnTable[0].charged);
  seconds(1);
  ASSERT_TRUE(skills.button(1).skillFullImg);
  EXPECT_TRUE(skills.button(1).skillFullImg->isVisible());

  skills.skillBtnClicked(1);
  EXPECT_TRUE(g.changingSkillBubble);
  EXPECT_TRUE(g.btnSkillUsed);
  EXPECT_FALSE(g.skillBtnTable[0].charged);
  EXPECT_EQ(g.useSkillNum, 1);
  seconds(1);
  EXPECT_FALSE(g.changingSkillBubble);
  ASSERT_TRUE(g.readyBubble);
  EXPECT_EQ(g.readyBubble->type, board::BubbleType::SKILL_BUBBLE);
}

// The labels under `node`, depth first.
void collectLabels(const engine::Node& node, std::vector<std::string>& into) {
  for (const auto& child : node.getChildren()) {
    if (auto* label = dynamic_cast<const engine::Label*>(child.get())) {
      into.push_back(label->getString());
    }
    collectLabels(*child, into);
  }
}

// The banner pictures carry no words; each banner puts its word on the ribbon.
TEST_F(LevelTest, TheBigDropAndWinBannersShowTheirWords) {
  enterLevel(2);
  for (const char* word : {"Cool", "Great", "Amazing"}) hud().showMultiRemoveWord(word);
  hud().showWinBanner();
  std::vector<std::string> labels;
  collectLabels(*layer, labels);
  for (const char* word : {"Cool!", "Great!", "Amazing!", "You Win!"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), word), labels.end()) << word;
  }
  seconds(3);  // every banner has gone
  labels.clear();
  collectLabels(*layer, labels);
  for (const char* word : {"Cool!", "Great!", "Amazing!", "You Win!"}) {
    EXPECT_EQ(std::find(labels.begin(), labels.end(), word), labels.end()) << word;
  }
}

}  // namespace
}  // namespace level_test
