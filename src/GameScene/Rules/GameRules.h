#pragma once

#include <string>

// When a level is won or lost, decided over plain level state.
namespace board {

enum class GameMode { Pet, Star, Other };
// "pet", "star"; anything else is Other, which the rules never end.
GameMode gameModeFromText(const std::string& text);

// The fields of the level state the rule test reads, filled by the caller from its own
// fields at each call and never kept: the level state exists once.
struct GameRuleView {
  GameMode gameMode = GameMode::Pet;
  bool levelComplete = false;
  int droppingBubbleCount = 0;
  int collectingCount = 0;
  int removeCount = 0;
  bool bubbleShot = false;
  bool hitDeathBubble = false;
  int goalNum = 0;
  int goalNumTotal = 0;
  long long score = 0;
  long long star1Score = 0;
  int bubbleNum = 0;      // shots left
  bool hasBubble = true;  // a bubble other than iron, thorn and cloud is on the board
};

// Nothing is moving, flying or pending, and the level has not ended.
bool isBoardAtRest(const GameRuleView& state);

enum class GameVerdict { None, Win, Fail };

// The rule test: nothing unless the board is at rest; then a death bubble that was hit
// fails the level first, and the level's mode decides.
GameVerdict checkGameWin(const GameRuleView& state);

// The fields the end test of a won level reads, filled like GameRuleView.
struct GameFinishView {
  int droppingBubbleCount = 0;
  bool levelComplete = false;
  bool gameWin = false;
  int bubbleNum = 0;
  bool winDropBubblesDone = false;
};

// The reward phase of a won level is over and its end may run.
bool checkGameFinish(const GameFinishView& state);

}  // namespace board
