// The level state as the rule test reads it. The rules around the shot themselves are in
// GameLogicWinFail (win, fail, reward phase), GameLogicScoring (score, pegs, bucket),
// GameLogicSkills (skills, rainbow ball, phoenix) and GameLogicLevelEnd.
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

