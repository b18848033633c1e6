#pragma once

#include <string>

#include "GameScene/LevelEnd/ShareDecision.h"
#include "GameScene/Teach/InputGating.h"

// What the rules around the shot ask of the level screen and its HUD, beside the calls of
// BoardScreen: the score display, the skill buttons, the input groups, the end of a level.
// Every call has a body that does nothing, so a host that draws nothing (the level bot)
// need implement none of them; the level scene implements them all.
class PlayScreen {
 public:
  virtual ~PlayScreen() = default;

  // Score label, bar (0..100 and more) and star marks (1..3).
  virtual void setScore(long long) {}
  virtual void setScoreBarPercent(double) {}
  virtual void showStar(int) {}

  // Skill buttons: charge counts changed, or button 1..4 (colour index) filled at once.
  virtual void updateSkillUI() {}
  virtual void fillSkill(int) {}

  // One of the six input groups switched.
  virtual void setInputGroup(teach::InputGroup, bool) {}

  // The shooter's poses and the win and fail moments.
  virtual void playGirlWin() {}
  virtual void playGirlFail() {}
  virtual void startGirlAnim() {}
  virtual void showWinBanner() {}  // "youwin.png" with its 2.15 s animation
  virtual void addBlackMask() {}
  virtual void removeBlackMask() {}
  virtual void showGameFailDlg() {}
  virtual void showGameWinDlg() {}
  virtual void setFailDlgDiamonds(int) {}
  virtual void showBuyDiamondDlg() {}  // after "FailDlg" was put on the restore stack
  // The fail dialog's count and mask, given back by a bought continue.
  virtual void closeContinueDialog() {}
  virtual void showBoosterUnlockDlg(const std::string&) {}
  virtual void showSharePanel(const ShareDecision&) {}
  // An interstitial offer at the win odds, then the world map.
  virtual void toMap() {}
};
