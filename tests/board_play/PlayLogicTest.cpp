// The rules around the shot on the real GameLogic, on a headless physics scene and the
// virtual clock: skills, charging, the rainbow ball, pegs, the bucket, win and the reward
// phase, fail and the continue.
#include <gtest/gtest.h>

#include "Common/run/Globals.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Logic/PlayScreen.h"
#include "GameScene/Pegs/BouncePegs.h"
#include "GameScene/Teach/TeachView.h"
#include "PlayFixture.h"
#include "board_logic/BoardLogicFixture.h"

namespace boardlogic {
namespace {

using board::BubbleType;
using board::GridCell;

// Sheet columns 2..14 of a pet level.
std::string sheet(int goal, int shots, const std::string& firstBubbles,
                  const std::string& skills = "", const std::string& charges = "") {
  return "pet," + std::to_string(goal) + "," + std::to_string(shots) + ",,,\"" + skills + "\",\"" +
         charges + "\",100,200,300,\"" + firstBubbles + "\",,\"1,2,3,4\"";
}

const std::vector<int> kRowOne = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};

class PlayLogicTest : public BoardLogicTest {
 protected:
  bool settle(int limit = 60 * 20) {
    return runUntil([this] { return settled() && (logic->canShootBubble || logic->levelComplete); },
                    limit);
  }
  bool has(int row, int col) const { return logic->getBubble(row, col) != nullptr; }
};

TEST_F(PlayLogicTest, AShotBesideAFireBubbleBurnsTheHexagonRingByRing) {
  // The fire bubble hangs at (2,5); its hexagon takes row 1's cells 4 to 7.
  startLevel(levelOf({kRowOne, {0, 0, 0, 0, 401}}, sheet(1, 10, "2,2")));
  ASSERT_TRUE(shootInto({3, 5}));
  ASSERT_TRUE(runUntil([this] { return !logic->bubbleShot; }));
  EXPECT_TRUE(logic->skillUsed);
  EXPECT_GT(logic->removeCount, 0);
  frames60(24);  // 0.4 s: the flames of the first ring still burn
  EXPECT_TRUE(has(1, 5));
  EXPECT_TRUE(has(1, 6));
  ASSERT_TRUE(settle());
  for (int col : {4, 5, 6, 7}) EXPECT_FALSE(has(1, col)) << col;
  for (int col : {1, 2, 3, 8, 12}) EXPECT_TRUE(has(1, col)) << col;
  EXPECT_FALSE(has(2, 5));
  EXPECT_FALSE(has(3, 5));  // the shot beside a skill bubble is taken too
  EXPECT_EQ(logic->removeCount, 0);
  // Four skill removals at 250 and the spent fire bubble as a plain one.
  EXPECT_EQ(logic->score, 4 * 250 + 10);
}

TEST_F(PlayLogicTest, PopsChargeTheirSkillAndAChargedSkillFiresFromTheReadyBubble) {
  // Fire is offered with a charge of 3; colour 2 charges nothing.
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 2, 4}}, sheet(1, 10, "1,2,3", "401", "3")));
  const auto& fire = logic->skillBtnTable[0];
  ASSERT_TRUE(fire.offered);
  EXPECT_FALSE(logic->skillBtnTable[1].offered);
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  EXPECT_TRUE(fire.charged);
  EXPECT_EQ(fire.currBubbleCount, 0);

  logic->skillBtnTable[0].charged = false;  // the button's press empties it
  logic->changeShootBubbleToSkillBubble(401);
  ASSERT_EQ(logic->readyBubble->type, BubbleType::SKILL_BUBBLE);
  EXPECT_EQ(logic->readyBubble->skill, board::SkillKind::Fire);
  ASSERT_TRUE(shootIntoAndSettle({2, 10}));
  EXPECT_FALSE(has(1, 10));
  EXPECT_FALSE(has(1, 11));
  EXPECT_FALSE(has(1, 12));
  // The pops of the skill's shot charged nothing.
  EXPECT_EQ(fire.currBubbleCount, 0);
  EXPECT_FALSE(fire.charged);
}

TEST_F(PlayLogicTest, TheRainbowBallTakesTheWholeGroupOfEachNeighbour) {
  // Beside (2,5): a group of five of colour 1 and a single colour 3.
  startLevel(levelOf({{1, 1, 1, 1, 1, 3, 0, 0, 0, 0, 2, 4}}, sheet(1, 10, "2,2")));
  logic->readyBubble->setColorBubble();
  logic->colorBallUsed = true;
  ASSERT_TRUE(shootIntoAndSettle({2, 5}));
  for (int col = 1; col <= 6; ++col) EXPECT_FALSE(has(1, col)) << col;
  EXPECT_FALSE(has(2, 5));
  EXPECT_TRUE(has(1, 11));
  EXPECT_TRUE(has(1, 12));
  EXPECT_FALSE(logic->colorBallUsed);
}

TEST_F(PlayLogicTest, IceClearsItsRowAndFlashPopsItsColourTwoGroup) {
  startLevel(levelOf({kRowOne, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, sheet(1, 10, "1,1")));
  // An ice skill bubble placed in row 1 and set off as a landing would.
  auto ice = logic->takeBubble({1, 6});
  ice->setSkillBubble(board::SkillKind::Ice);
  logic->setBubble({1, 6}, ice);
  logic->processSkillBubble({1, 6});
  frames60(3);  // 0.05 s: nothing has gone yet
  EXPECT_TRUE(has(1, 7));
  ASSERT_TRUE(runUntil([this] { return logic->removeCount == 0; }));
  for (int col = 1; col <= 12; ++col) EXPECT_FALSE(has(1, col)) << col;
}

TEST_F(PlayLogicTest, ThePhoenixSweepsABandOfRowsLowestFirst) {
  // Rows 1 to 6 full; the egg lands in row 7 and sweeps rows 7 to 3, row 7 first.
  std::vector<std::vector<int>> rows;
  for (int r = 1; r <= 6; ++r) {
    std::vector<int> row(r % 2 ? 12 : 11);
    for (size_t c = 0; c < row.size(); ++c) row[c] = 1 + static_cast<int>((c + r) % 4);
    rows.push_back(row);
  }
  startLevel(levelOf(rows, sheet(1, 10, "1,2")));
  ASSERT_TRUE(runUntil([this] { return !logic->initMoving; }));
  logic->readyBubble->setDragonBubble();
  logic->dragonEggUsed = true;
  ASSERT_TRUE(shootInto({7, 6}));
  ASSERT_TRUE(runUntil([this] { return !logic->bubbleShot; }));
  frames60(9);  // 0.15 s: rows 7 and 6 have gone, row 3 not yet
  EXPECT_FALSE(has(6, 1));
  EXPECT_TRUE(has(3, 1));
  ASSERT_TRUE(runUntil([this] { return logic->removeCount == 0; }));
  for (int r = 3; r <= 7; ++r) {
    for (int c = 1; c <= board::getColNum(r); ++c) EXPECT_FALSE(has(r, c)) << r << "," << c;
  }
  EXPECT_TRUE(has(1, 1));
  EXPECT_TRUE(has(2, 1));
}

TEST_F(PlayLogicTest, WindSweepsTheStripAboveItRowByRow) {
  std::vector<std::vector<int>> rows;
  for (int r = 1; r <= 5; ++r) {
    std::vector<int> row(r % 2 ? 12 : 11, 0);
    row[4] = row[5] = 1 + r % 4;
    rows.push_back(row);
  }
  startLevel(levelOf(rows, sheet(1, 10, "1,2")));
  ASSERT_TRUE(runUntil([this] { return !logic->initMoving; }));
  auto wind = logic->takeBubble({5, 5});
  wind->setSkillBubble(board::SkillKind::Wind);
  logic->setBubble({5, 5}, wind);
  logic->processSkillBubble({5, 5});
  EXPECT_FALSE(has(5, 5));  // the wind bubble goes at once
  frames60(6);              // 0.1 s: only the row below has been swept (it is empty)
  EXPECT_TRUE(has(4, 5));
  ASSERT_TRUE(runUntil([this] { return logic->removeCount == 0; }));
  // Its own column in wide rows, the two cells across it in narrow rows.
  for (GridCell c : {GridCell{4, 4}, GridCell{4, 5}, GridCell{3, 5}, GridCell{2, 4}, GridCell{2, 5},
                     GridCell{1, 5}}) {
    EXPECT_FALSE(has(c.row, c.col)) << c.row << "," << c.col;
  }
}

TEST_F(PlayLogicTest, TheFlashFillLeavesOutAChainFreedInTheShotSoTheBoardSettles) {
  startLevel(levelOf({{2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 1, 3}}, sheet(1, 10, "1,1")));
  // (1,4) is a chain bubble freed earlier in this shot: still bound to its group.
  logic->getBubble(1, 4)->lockGroup = 7;
  auto flash = logic->takeBubble({1, 2});
  flash->setSkillBubble(board::SkillKind::Flash);
  logic->setBubble({1, 2}, flash);
  logic->processSkillBubble({1, 2});
  ASSERT_TRUE(runUntil([this] { return logic->removeCount == 0; }, 60 * 5))
      << "pending removals held at " << logic->removeCount;
  EXPECT_TRUE(has(1, 4));
  EXPECT_FALSE(has(1, 1));
  EXPECT_FALSE(has(1, 2));
  EXPECT_FALSE(has(1, 3));
}

TEST_F(PlayLogicTest, APoppingShotRaisesAPegInThePhysicsAndAStickingShotLowersIt) {
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 2, 2, 3, 4}}, sheet(1, 10, "1,3,2")));
  ASSERT_TRUE(logic->bouncePegs);
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  frames60(20);
  EXPECT_EQ(logic->bouncePegs->upCount(), 1);
  EXPECT_EQ(logic->bounceBubbleCount, 1);
  ASSERT_TRUE(shootIntoAndSettle({2, 5}));  // colour 3 sticks alone
  EXPECT_EQ(logic->bouncePegs->upCount(), 0);
  EXPECT_EQ(logic->bounceBubbleCount, 0);
}

TEST_F(PlayLogicTest, ABallCountsIntoTheBucketOnce) {
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {2}, {3}}, sheet(1, 10, "1,2")));
  ASSERT_TRUE(shootInto({1, 3}));
  ASSERT_TRUE(runUntil([this] { return logic->droppingBubbleCount == 2; }));
  auto ball = logic->fallingBalls.front().lock();
  ASSERT_TRUE(ball);
  auto slot = engine::Node::create();
  slot->setTag(103);
  const long long before = logic->score;
  logic->processBubbleInBucket(*ball, *slot);
  logic->processBubbleInBucket(*ball, *slot);  // a second report of the same ball
  EXPECT_EQ(logic->droppingBubbleCount, 1);
  EXPECT_EQ(logic->score, before + 500);
  // The other ball slips under the slots onto the floor: it can never land, so it is
  // counted as landed, with no points, and the count comes back to 0.
  auto other = logic->fallingBalls.back().lock();
  ASSERT_TRUE(other && other != ball);
  other->body->setPosition({360, 30});
  other->body->setVelocity({0, 0});
  const long long beforeFloor = logic->score;
  ASSERT_TRUE(runUntil([this] { return logic->droppingBubbleCount == 0; }, 10));
  EXPECT_EQ(logic->score, beforeFloor);
  frames60(60);
  EXPECT_EQ(logic->droppingBubbleCount, 0);
}

TEST_F(PlayLogicTest, ABallThatComesToRestAboveTheSlotsStillCountsAsLanded) {
  // A ball can settle on the rim beside the wall and never reach a slot; the board must
  // still come to rest, or the level waits for ever.
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {2}, {3}}, sheet(1, 10, "1,2")));
  ASSERT_TRUE(shootInto({1, 3}));
  ASSERT_TRUE(runUntil([this] { return logic->droppingBubbleCount == 2; }));
  std::vector<std::shared_ptr<Bubble>> balls;
  for (auto& weak : logic->fallingBalls)
    if (auto ball = weak.lock()) balls.push_back(ball);
  ASSERT_EQ(balls.size(), 2u);
  const long long before = logic->score;
  auto holdOnTheRim = [&] {
    for (auto& ball : balls) {
      ball->body->setPosition({702, 170});
      ball->body->setVelocity({0, 0});
    }
  };
  ASSERT_FALSE(runUntil(
      [&] {
        holdOnTheRim();
        return logic->droppingBubbleCount == 0;
      },
      60 * 5));
  ASSERT_TRUE(runUntil(
      [&] {
        holdOnTheRim();
        return logic->droppingBubbleCount == 0;
      },
      60 * 10));
  EXPECT_EQ(logic->score, before);
}

TEST_F(PlayLogicTest, AWinFiresTheShotsLeftAsRewardBallsAndEndsWhenTheLastHasLanded) {
  // Freeing the one kitten meets the goal; the last colour-4 bubble then falls.
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {502}}, sheet(1, 6, "1,2")));
  ASSERT_TRUE(shootInto({1, 3}));
  ASSERT_TRUE(runUntil([this] { return logic->levelComplete; }, 60 * 10));
  EXPECT_TRUE(logic->gameWin);
  EXPECT_EQ(logic->bubbleNum, 5);
  EXPECT_FALSE(logic->levelEndBooked);
  ASSERT_TRUE(runUntil([this] { return logic->shootRestBubblesScheduler; }, 60 * 2));
  EXPECT_TRUE(logic->winDropBubblesDone);
  ASSERT_TRUE(runUntil([this] { return logic->levelEndBooked; }, 60 * 30));
  EXPECT_EQ(logic->bubbleNum, 0);
  EXPECT_EQ(logic->droppingBubbleCount, 0);
  EXPECT_FALSE(logic->shootRestBubblesScheduler);
  EXPECT_FALSE(screen.updatePhysics);
  // Stars from the final score (thresholds 100, 200, 300).
  EXPECT_EQ(logic->lvStarNum, 3);
  EXPECT_GT(logic->score, 530 + 5 * 100);
}

TEST_F(PlayLogicTest, ARewardPhaseWithNoReadyBubbleStillComesToItsEnd) {
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {502}}, sheet(1, 6, "1,2")));
  ASSERT_TRUE(shootInto({1, 3}));
  ASSERT_TRUE(runUntil([this] { return logic->levelComplete; }, 60 * 10));
  ASSERT_TRUE(runUntil([this] { return !logic->changingBubble; }));
  for (auto* b : {&logic->readyBubble, &logic->shootBubbleList[0], &logic->shootBubbleList[1]}) {
    if (*b) (*b)->removeFromParent();
    b->reset();
  }
  ASSERT_TRUE(runUntil([this] { return logic->levelEndBooked; }, 60 * 30));
  EXPECT_EQ(logic->bubbleNum, 0);
}

TEST_F(PlayLogicTest, AContinueAfterTheLastShotTopsTheLauncherUp) {
  play_test::PlayWorld world;
  User* was = gUser;
  gUser = &world.user;
  startLevel(levelOf({{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}}, sheet(1, 1, "3")));
  ASSERT_TRUE(shootIntoAndSettle({2, 1}));
  ASSERT_TRUE(logic->levelComplete);
  ASSERT_TRUE(logic->gameFail);
  // The launcher ran short, as a minus bubble leaves it.
  for (auto* b : {&logic->readyBubble, &logic->shootBubbleList[0], &logic->shootBubbleList[1]}) {
    if (*b) (*b)->removeFromParent();
    b->reset();
  }
  const int gold = world.user.Gold;
  logic->purchaseContinue();
  EXPECT_EQ(world.user.Gold, gold - 10);
  EXPECT_FALSE(logic->levelComplete);
  EXPECT_EQ(logic->bubbleNum, 10);
  EXPECT_TRUE(logic->readyBubble);
  EXPECT_TRUE(logic->shootBubbleList[0]);
  EXPECT_TRUE(shootIntoAndSettle({2, 2}));
  gUser = was;
}

TEST_F(PlayLogicTest, ADeathBubbleBesideTheShotFailsTheLevelEvenWithTheGoalMet) {
  startLevel(levelOf({{1, 1, 0, 304, 0, 0, 0, 0, 0, 0, 0, 4}, {502}}, sheet(1, 6, "1,2")));
  ASSERT_TRUE(shootInto({1, 3}));
  ASSERT_TRUE(runUntil([this] { return logic->levelComplete; }, 60 * 10));
  EXPECT_TRUE(logic->gameFail);
  EXPECT_FALSE(logic->gameWin);
}

TEST_F(PlayLogicTest, AWonLevelIsBookedInTheSaveStoreAndUnlocksItsBooster) {
  ConfigTable config = makeDefaultConfig();
  config.Booster["GuideLine"].UnlockLevel = 1;
  play_test::PlayWorld world(host::Platform::Android, config);
  User* was = gUser;
  gUser = &world.user;
  world.user.FacebookID.clear();
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {502}}, sheet(1, 4, "1,2")), 1);
  EXPECT_EQ(world.user.Life, 4);  // the start took one
  ASSERT_TRUE(shootInto({1, 3}));
  ASSERT_TRUE(runUntil([this] { return logic->levelEndBooked; }, 60 * 30));
  EXPECT_EQ(world.stored("L1Passed"), "true");
  EXPECT_EQ(world.stored("L1Star"), std::to_string(logic->lvStarNum));
  EXPECT_EQ(world.stored("L1HighScore"), std::to_string(logic->score));
  EXPECT_EQ(world.stored("Level"), "2");
  EXPECT_EQ(world.user.Life, 5);  // and the win gave it back
  EXPECT_TRUE(world.user.moveForward);
  logic->unlockBooster();
  EXPECT_EQ(world.stored("GuideLineUnlocked"), "true");
  EXPECT_TRUE(world.user.GuideLineUnlocked);
  gUser = was;
}

// A HUD that shows nothing and writes down the input groups it is told.
class SilentHud final : public teach::TeachView, public PlayScreen {
 public:
  void showGraphTeachDlg(const GraphTeachRecord&) override { ++dialogs; }
  void showTextTeachDlg(const TextTeachRecord&) override { ++dialogs; }
  void hideTextTeachDlg() override {}
  void showTeachHand() override { hand = true; }
  void hideTeachHand() override { hand = false; }
  void removeBlackMask() override {}
  void showWatchVideoDlg() override {}
  void showArrow(const teach::ArrowPlacement&) override {}
  void hideArrow() override {}
  engine::Vec2 skillButtonPos(int) const override { return {100, 60}; }
  engine::Vec2 boosterSlotPos(int) const override { return {400, 80}; }
  bool boosterSlotHasButton(int) const override { return true; }
  void setBoosterSlotTouch(int, bool) override {}
  void setInputGroup(teach::InputGroup group, bool on) override {
    groups[static_cast<size_t>(group)] = on;
  }
  int dialogs = 0;
  bool hand = false;
  std::array<bool, teach::kInputGroupCount> groups{true, true, true, true, true, true};
};

TEST_F(PlayLogicTest, LevelOneTeachesOverTheLevelsOwnFlagsAndAWinSwitchesTheButtonsOff) {
  startLevel(levelOf({{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {502}}, sheet(1, 6, "1,2")), 1);
  SilentHud hud;
  logic->setPlayScreen(&hud);
  logic->createTeaching(hud);
  logic->gate(teach::GatingOp::disableShowGameGoalTouches);
  logic->doTeach();
  logic->statusShowGameGoal = false;
  logic->continueTeach();  // the picture's OK
  EXPECT_TRUE(hud.hand);
  EXPECT_TRUE(logic->teaching);
  EXPECT_TRUE(logic->teachText);
  EXPECT_TRUE(logic->isTouchEnabled());
  EXPECT_FALSE(hud.groups[static_cast<size_t>(teach::InputGroup::BackKey)]);
  // The first touch on the board closes it.
  logic->teachText = false;
  logic->processTeach();
  EXPECT_FALSE(logic->teaching);
  for (bool on : hud.groups) EXPECT_TRUE(on);

  ASSERT_TRUE(shootInto({1, 3}));
  ASSERT_TRUE(runUntil([this] { return logic->levelComplete; }, 60 * 10));
  for (auto g : {teach::InputGroup::BackKey, teach::InputGroup::Boosters, teach::InputGroup::Skills,
                 teach::InputGroup::Settings, teach::InputGroup::Launcher}) {
    EXPECT_FALSE(hud.groups[static_cast<size_t>(g)]) << static_cast<int>(g);
  }
  logic->setPlayScreen(nullptr);
}

}  // namespace
}  // namespace boardlogic
