// The rules around the shot, as far as the road of one shot needs them: the score, the
// rule test, the balls that reach the bucket or hit a peg, and plain stand-ins for the
// skills, the rainbow ball and the phoenix egg (each pops what it lands on). The skills,
// the reward phase, the end of a level and the teaching replace these bodies.
#include <algorithm>

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/Connectivity.h"
#include "GameScene/Rules/GameRules.h"
#include "GameScene/Rules/Scoring.h"
#include "engine/core/Director.h"

void GameLogic::addScore(int points) {
  score += points;
}

board::GameRuleView GameLogic::ruleState() const {
  board::GameRuleView s;
  s.gameMode = board::gameModeFromText(gameMode);
  s.levelComplete = levelComplete;
  s.droppingBubbleCount = droppingBubbleCount;
  s.collectingCount = collectingCount;
  s.removeCount = removeCount;
  s.bubbleShot = bubbleShot;
  s.hitDeathBubble = hitDeathBubble;
  s.goalNum = goalNum;
  s.goalNumTotal = goalNumTotal;
  s.score = score;
  s.star1Score = star1Score;
  s.bubbleNum = bubbleNum;
  s.hasBubble = hasBubble();
  return s;
}

bool GameLogic::hasBubble() const {
  return board::hasBubble(boardView());
}

void GameLogic::checkGameWin() {
  switch (board::checkGameWin(ruleState())) {
    case board::GameVerdict::Win:
      levelWin();
      break;
    case board::GameVerdict::Fail:
      levelFail();
      break;
    case board::GameVerdict::None:
      break;
  }
}

void GameLogic::checkGameFinish() {}

void GameLogic::levelWin() {
  levelComplete = true;
  gameWin = true;
}

void GameLogic::levelFail() {
  levelComplete = true;
  gameFail = true;
  purchaseTimeout = false;
}

void GameLogic::chargeSkill(int) {}

void GameLogic::fillSkill(const std::string&) {}

void GameLogic::processSkillBubble(board::GridCell cell) {
  if (Bubble* b = getBubble(cell)) directRemove(b);
}

void GameLogic::explodeSkillBubbles() {
  const auto cells = hitSkillBubbleTable;
  hitSkillBubbleTable.clear();
  for (const auto cell : cells) processSkillBubble(cell);
}

void GameLogic::processColorBubble(board::GridCell cell) {
  if (Bubble* b = getBubble(cell)) directRemove(b);
}

void GameLogic::dragonEggRemove(board::GridCell cell) {
  if (Bubble* b = getBubble(cell)) directRemove(b);
}

void GameLogic::updateScore() {
  showScore = score;
}

void GameLogic::updateSkill() {}

void GameLogic::takeLevelLife() {
  if (!gUser) return;
  User& user = *gUser;
  if (user.Life == user.LifeTotal) {
    user.saveInt("LifeConsumeTime", engine::director().clock().epochSeconds());
  }
  if (!user.UnlimitedLife) {
    user.saveInt("Life", std::max(0, user.Life - 1));
  }
}

void GameLogic::processBubbleInBucket(engine::Node& ball, engine::Node& slot) {
  auto* bubble = dynamic_cast<Bubble*>(&ball);
  // A ball is counted once, whatever else it touches in the same step.
  if (!bubble || bubble->getTag() != GameConfig::DROP_BUBBLE_TAG) return;
  bubble->setTag(engine::Node::kInvalidTag);
  addScore(board::bucketSlotScore(slot.getTag()));
  if (!skillUsed && board::isBubbleColor(bubble->color)) chargeSkill(bubble->color);
  bubble->removeBubble();
  if (droppingBubbleCount > 0) --droppingBubbleCount;
  checkGameFinish();
  checkGameWin();
}

void GameLogic::processBubbleHitAddScorePeg(engine::Node& ball, engine::Node&) {
  auto* bubble = dynamic_cast<Bubble*>(&ball);
  if (!bubble) return;
  const bool gold = gUser && gUser->GoldBallSelected;
  bubble->hitPegScore = board::pegHitScore(bubble->hitCount, gold);
  ++bubble->hitCount;
  addScore(bubble->hitPegScore);
}
