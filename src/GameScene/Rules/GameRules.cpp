/*
 * Decides from a snapshot of level state whether a level goes on, is won or is lost, and when a
 * won level may end. checkGameWin gives no verdict until isBoardAtRest holds, so bubbles still
 * falling or being collected are settled before goal and shots are compared.
 */
#include "GameScene/Rules/GameRules.h"

namespace board {

GameMode gameModeFromText(const std::string& text) {
  if (text == "pet") return GameMode::Pet;
  if (text == "star") return GameMode::Star;
  return GameMode::Other;
}

bool isBoardAtRest(const GameRuleView& state) {
  return !state.levelComplete && state.droppingBubbleCount == 0 && state.collectingCount == 0 &&
         state.removeCount == 0 && !state.bubbleShot;
}

GameVerdict checkGameWin(const GameRuleView& state) {
  if (!isBoardAtRest(state)) return GameVerdict::None;
  if (state.hitDeathBubble) return GameVerdict::Fail;

  const bool goalMet = state.goalNum >= state.goalNumTotal && state.score >= state.star1Score;
  const bool nothingRemovable = !state.hasBubble;
  // A minus bubble can take the count below 0; that is out of shots too.
  const bool outOfShots = state.bubbleNum <= 0;
  switch (state.gameMode) {
    case GameMode::Pet:
      // The win is tested before the shots, so a last shot that meets the goal wins.
      if (goalMet) return GameVerdict::Win;
      if (outOfShots || nothingRemovable) return GameVerdict::Fail;
      return GameVerdict::None;
    case GameMode::Star: {
      // With a goal count of 0 the goal would be met by score alone, so it is ignored and only a
      // board with nothing removable wins.
      const bool cleared = nothingRemovable || (state.goalNumTotal > 0 && goalMet);
      if (cleared) return GameVerdict::Win;
      if (outOfShots) return GameVerdict::Fail;
      return GameVerdict::None;
    }
    case GameMode::Other:
      break;
  }
  return GameVerdict::None;
}

bool checkGameFinish(const GameFinishView& state) {
  return state.droppingBubbleCount == 0 && state.levelComplete && state.gameWin &&
         state.bubbleNum <= 0 && state.winDropBubblesDone;
}

}  // namespace board
