#pragma once

#include <string>

// What the level's dialogs read and ask of the level being played beside its dialog host:
// the board rules' values and operations, and the ways out of the level. The level screen
// gives them over its GameLogic (GameLogicPlay); tests give their own.
class LevelPlay {
 public:
  virtual ~LevelPlay() = default;

  // gCurrentLevel.
  virtual int level() const = 0;
  // The won level's final score and stars (0 to 3).
  virtual long long score() const = 0;
  virtual int stars() const = 0;
  // "pet" or "star", the goal items collected and the goal total.
  virtual std::string gameMode() const = 0;
  virtual int goalNum() const = 0;
  virtual int goalNumTotal() const = 0;
  // Shots left.
  virtual int bubbleNum() const = 0;
  // The offer's discount has run out.
  virtual void setPurchaseTimeout(bool over) = 0;
  // The offer's Buy: ten more shots for diamonds, or the diamond shop and back.
  virtual void purchaseContinue() = 0;
  // The win dialog's Next: a booster unlocked by this level, or the share decision.
  virtual void unlockBooster() = 0;
  // The booster-unlock popup's OK: a share panel, or an interstitial and the map.
  virtual void facebookShareProcess() = 0;

  // After the OK of a picture tutorial: its text tutorial, or the controls back.
  virtual void continueTeach() = 0;

  // Retry with a life left: the frame update stops and the same level starts again.
  virtual void restartLevel() = 0;
  // To the world map.
  virtual void toWorldScene() = 0;
};
