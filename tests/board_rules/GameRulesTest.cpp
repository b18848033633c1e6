/*
 * Feeds the rule functions of a board plain structs and checks their answers: whether a level is
 * won, lost or undecided, when its end may run, what mode a text names, and whether a touch may
 * aim. The tests mostly start from a struct with a known answer, change a few fields on a copy and
 * look at the new answer. That first answer is asserted before the copies are used, so a later
 * difference comes from the changed fields. No scene is built, and no state passes from one test
 * to another.
 */
#include <gtest/gtest.h>

#include "GameScene/Rules/AimGate.h"
#include "GameScene/Rules/GameRules.h"

namespace board {
namespace {

// Fields not set here, such as the counts of dropping and collecting bubbles, keep the defaults of
// GameRuleView, and the tests count on those meaning that nothing moves.
GameRuleView atRest(GameMode mode) {
  GameRuleView s;
  s.gameMode = mode;
  s.goalNumTotal = 4;
  // The mark the score columns are read against: a score of 3000 meets it and wins, 2999 does not.
  s.star1Score = 3000;
  s.score = 0;
  s.bubbleNum = 10;
  s.hasBubble = true;
  return s;
}

TEST(GameRulesTest, TheModesDecideOnABoardAtRest) {
  struct Case {
    const char* name;
    GameMode mode;
    int goalNum, goalNumTotal;
    long long score;
    int bubbleNum;
    bool hasBubble, hitDeath;
    GameVerdict verdict;
  };
  using V = GameVerdict;
  // Neighbouring rows pin the order of the checks. With the goal met and 0 shots left, 3500 points
  // win and 2999 fail, so a win is looked for before the lack of shots. The death bubble fails a
  // view that would otherwise win, so it comes first. In star mode a board without bubbles wins
  // even at 1 of 6 with 0 shots, while the same emptiness fails a pet level at 2 of 4 with 5 shots
  // left.
  const Case cases[] = {
      {"pet: goal and score met", GameMode::Pet, 4, 4, 3000, 5, true, false, V::Win},
      {"pet: goal met on the last shot", GameMode::Pet, 4, 4, 3500, 0, true, false, V::Win},
      {"pet: goal met, score short", GameMode::Pet, 4, 4, 2999, 5, true, false, V::None},
      {"pet: score short, out of shots", GameMode::Pet, 4, 4, 2999, 0, true, false, V::Fail},
      {"pet: only iron, thorn and cloud left", GameMode::Pet, 2, 4, 9000, 5, false, false, V::Fail},
      {"pet: play goes on", GameMode::Pet, 2, 4, 9000, 5, true, false, V::None},
      {"pet: shots taken below 0", GameMode::Pet, 2, 4, 9000, -1, true, false, V::Fail},
      {"death bubble beats a met goal", GameMode::Pet, 4, 4, 9000, 5, true, true, V::Fail},
      {"star: goal and score met", GameMode::Star, 6, 6, 3000, 5, true, false, V::Win},
      {"star: board cleared, score short", GameMode::Star, 1, 6, 100, 0, false, false, V::Win},
      {"star: no goal count, board not clear", GameMode::Star, 0, 0, 9000, 5, true, false, V::None},
      {"star: no goal count, board clear", GameMode::Star, 0, 0, 0, 5, false, false, V::Win},
      {"star: out of shots", GameMode::Star, 3, 6, 9000, 0, true, false, V::Fail},
      {"star: death bubble on a cleared board", GameMode::Star, 6, 6, 9000, 0, false, true,
       V::Fail},
      {"another mode never ends", GameMode::Other, 4, 4, 9000, 0, false, false, V::None},
  };
  for (const auto& c : cases) {
    GameRuleView s = atRest(c.mode);
    s.goalNum = c.goalNum;
    s.goalNumTotal = c.goalNumTotal;
    s.score = c.score;
    s.bubbleNum = c.bubbleNum;
    s.hasBubble = c.hasBubble;
    s.hitDeathBubble = c.hitDeath;
    EXPECT_EQ(checkGameWin(s), c.verdict) << c.name;
  }
}

TEST(GameRulesTest, NothingIsDecidedWhileTheBoardMoves) {
  GameRuleView won = atRest(GameMode::Pet);
  won.goalNum = 4;
  won.score = 5000;
  // This view has goal and score met and would win without the death bubble. The assertion below
  // shows that it is decided at rest, so a None in the loop can come only from the change made
  // there.
  won.hitDeathBubble = true;
  ASSERT_EQ(checkGameWin(won), GameVerdict::Fail);
  // The unary plus turns the lambdas into plain function pointers of one type. Without it they
  // would have different types and the braced list could not be deduced.
  const auto busy = {
      +[](GameRuleView& s) { s.levelComplete = true; },
      +[](GameRuleView& s) { s.droppingBubbleCount = 15; },
      +[](GameRuleView& s) { s.collectingCount = 1; },
      +[](GameRuleView& s) { s.removeCount = 2; },
      +[](GameRuleView& s) { s.bubbleShot = true; },
  };
  for (const auto make : busy) {
    GameRuleView s = won;
    make(s);
    EXPECT_FALSE(isBoardAtRest(s));
    EXPECT_EQ(checkGameWin(s), GameVerdict::None);
  }
}

TEST(GameRulesTest, TheEndRunsOnceTheRewardPhaseIsOver) {
  // The view is filled by position, so reordering the fields of GameFinishView changes what this
  // line sets. Both counts are 0: nothing is dropping and no shots are left.
  GameFinishView done{0, true, true, 0, true};
  EXPECT_TRUE(checkGameFinish(done));
  GameFinishView s = done;
  s.droppingBubbleCount = 1;
  EXPECT_FALSE(checkGameFinish(s));
  s = done;
  s.bubbleNum = 3;
  EXPECT_FALSE(checkGameFinish(s));
  s = done;
  s.winDropBubblesDone = false;
  EXPECT_FALSE(checkGameFinish(s));
  s = done;
  s.gameWin = false;  // a failed level has no reward phase
  EXPECT_FALSE(checkGameFinish(s));
}

TEST(GameRulesTest, ModeTexts) {
  EXPECT_EQ(gameModeFromText("pet"), GameMode::Pet);
  EXPECT_EQ(gameModeFromText("star"), GameMode::Star);
  // The match is case-sensitive, and text that names no mode becomes Other instead of an error.
  // Other is the mode that got no verdict in the table above, even with 0 shots and no bubbles.
  EXPECT_EQ(gameModeFromText("Star"), GameMode::Other);
  EXPECT_EQ(gameModeFromText(""), GameMode::Other);
}

TEST(AimGateTest, EachBusyStateRefusesTheAim) {
  AimGate open;
  open.touchY = 600;
  open.bubbleNum = 5;
  open.goalNumTotal = 4;
  ASSERT_TRUE(canAim(open));

  // A touch at 399 is refused and one at 400 is accepted, as the end of the test shows. The last
  // two entries reach the goal of 4 by adding what is in flight: 3 + 1 = 4, and 3 + 2 = 5 goes
  // past it.
  const auto refusals = {
      +[](AimGate& g) { g.touchY = 399; },
      +[](AimGate& g) { g.initMoving = true; },
      +[](AimGate& g) { g.bubblesMoving = true; },
      +[](AimGate& g) { g.bubblesMovingUp = true; },
      +[](AimGate& g) { g.changingBubble = true; },
      +[](AimGate& g) { g.changingColor = true; },
      +[](AimGate& g) { g.canShootBubble = false; },
      +[](AimGate& g) { g.levelComplete = true; },
      +[](AimGate& g) { g.bubbleNum = 0; },
      +[](AimGate& g) { g.changingSkillBubble = true; },
      +[](AimGate& g) { g.hitDeathBubble = true; },
      +[](AimGate& g) { g.removeCount = 1; },
      // the last kitten needed is still flying to the counter
      +[](AimGate& g) { g.goalNum = 3, g.collectingCount = 1; },
      +[](AimGate& g) { g.goalNum = 3, g.collectingCount = 2; },
  };
  int index = 0;
  for (const auto make : refusals) {
    AimGate g = open;
    make(g);
    EXPECT_FALSE(canAim(g)) << "refusal " << index++;
  }
  AimGate edge = open;
  edge.touchY = 400;
  EXPECT_TRUE(canAim(edge));
}

// "Goal reached" refused every aim of a star level whose goal count is 0 (0 + 0 reaches
// 0), and of a level whose goal was met below the one-star score, which neither wins nor
// fails while shots are left: both locked the level.
TEST(AimGateTest, TheGoalOnlyRefusesWhileItsLastItemsAreFlying) {
  struct Case {
    int goalNumTotal, goalNum, collectingCount;
    bool aims;
  };
  // The goal closes the gate when the total is above 0, something is in flight, and goalNum plus
  // collectingCount reaches the total. 2 + 1 = 3 stays below 4 and aims; 3 + 1 and 4 + 1 refuse.
  const Case cases[] = {
      {0, 0, 0, true},  // a star level won by clearing the board
      {0, 0, 1, true},  // a star of row 1 flying to a goal of 0
      {4, 4, 0, true},  // goal met, nothing in flight: the score may still be short
      {4, 2, 1, true},  // one more is needed after the one in flight
      {4, 3, 1, false}, {4, 4, 1, false},
  };
  for (const auto& c : cases) {
    AimGate g;
    g.touchY = 600;
    g.bubbleNum = 5;
    g.goalNumTotal = c.goalNumTotal;
    g.goalNum = c.goalNum;
    g.collectingCount = c.collectingCount;
    EXPECT_EQ(canAim(g), c.aims) << c.goalNumTotal << " " << c.goalNum << " " << c.collectingCount;
  }
}

}  // namespace
}  // namespace board
