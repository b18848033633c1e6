// The end of a level: the bookkeeping of a win (the life, the pass, the stars, the best
// score, the next level or an episode lock, the score server and the analytics), the
// booster it unlocks, the share decision and the way back to the map; and the level's
// lives, taken at the start and ticking once a second while it runs.
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/services/MyServer.h"
#include "Common/services/SocialServices.h"
#include "Common/ui/Res.h"
#include "GameScene/LevelEnd/LevelWinBook.h"
#include "GameScene/LevelEnd/ScoreReport.h"
#include "GameScene/LevelEnd/ShareDecision.h"
#include "GameScene/Lives/LevelLives.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Logic/PlayScreen.h"
#include "GameScene/Pegs/BouncePegs.h"
#include "GameScene/Rules/Scoring.h"
#include "GameScene/Teach/LevelTeaching.h"
#include "LoadingScene/StartupHooks.h"
#include "engine/core/Director.h"

namespace {

// Scheduling and unscheduling must use the same key, or the timer would go on after the exit.
constexpr const char* kLifeTimerKey = "updateLife";

// One shared screen stands in when none is attached, so the callers of play() need no null test.
PlayScreen& silentScreen() {
  static PlayScreen none;
  return none;
}

bool onAndroid() {
  return targetPlatform == host::Platform::Android;
}

}  // namespace

PlayScreen& GameLogic::play() const {
  return playScreen ? *playScreen : silentScreen();
}

// Puts the state around the shot back to its start for a new level. It drops levelLives, so
// takeLevelLife has to come after it.
void GameLogic::initRulesAroundTheShot() {
  for (auto& button : skillBtnTable) button = {};
  for (size_t i = 0; i < skillTable.size(); ++i) {
    const long long code = skillTable[i];
    // Codes 401 to 404 map to buttons 0 to 3, so 403 lights button 2. Other codes are passed over,
    // which keeps the index within those four.
    if (code < 401 || code > 404) continue;
    SkillButton& button = skillBtnTable[static_cast<size_t>(code - 401)];
    button.offered = true;
    // The charge is looked up by the skill's place in its list, not by its button. If 403 comes
    // first, its need is entry 0; a list that is too short gives 0.
    button.need = i < skillChargeNumTable.size() ? static_cast<int>(skillChargeNumTable[i]) : 0;
  }
  // The score bar's marks, as the HUD lays them out; a host without a HUD needs them too.
  if (star3Score > 0) {
    p1 = static_cast<double>(star1Score) / static_cast<double>(star3Score);
    p2 = static_cast<double>(star2Score) / static_cast<double>(star3Score);
    p3 = 1;
  }
  stopShootRestBubbles();
  fallingBalls.clear();
  if (bouncePegs) bouncePegs->removeFromParent();
  bouncePegs.reset();
  levelEndBooked = false;
  levelLives.reset();
  levelTeaching.reset();
  inputGates.reset();
  // The board's group also drives toucheEnabled here, while every group is passed on to the
  // screen. The screen is looked up at each call, so one attached later is reached too.
  inputGates.setListener([this](teach::InputGroup group, bool on) {
    if (group == teach::InputGroup::Board) toucheEnabled = on;
    play().setInputGroup(group, on);
  });
}

// Without a user no lives object is made, and the timer, the tick, the gift and the give-back all
// do nothing. The push service is optional and goes in as null without a host.
void GameLogic::takeLevelLife() {
  if (!gUser) return;
  levelLives = std::make_unique<LevelLives>(
      *gUser, hasHostServices() ? &hostServices().push : nullptr, engine::director().clock());
  levelLives->takeLifeAtStart();
}

// Needs the life to have been taken first. The flag keeps a second call from scheduling the tick
// again.
void GameLogic::startLifeTimer() {
  if (!levelLives || updateLifeSchedulerEntry) return;
  updateLifeSchedulerEntry = true;
  scene.schedule([this](float dt) { updateLife(dt); }, 1.0f, kLifeTimerKey);
}

void GameLogic::updateLife(float) {
  if (levelLives) levelLives->updateLife();
}

void GameLogic::addUserLife(int n) {
  if (levelLives) levelLives->addUserLife(n);
}

void GameLogic::giveBackLifeOnExit() {
  if (levelLives) levelLives->giveBackLife(SaveFlags::localOnly());
}

// Only a timer that startLifeTimer set is taken off; clearing the flag allows it to be started
// again.
void GameLogic::onExit() {
  if (!updateLifeSchedulerEntry) return;
  scene.unschedule(kLifeTimerKey);
  updateLifeSchedulerEntry = false;
}

void GameLogic::doGameWin() {
  if (levelEndBooked) return;
  // Set before any booking, so a repeated call in the same level returns early instead of booking
  // the win twice. initRulesAroundTheShot lowers it again.
  levelEndBooked = true;
  screen.setUpdatePhysics(false);
  LevelResult result;
  result.level = level;
  result.score = score;
  result.star1Score = star1Score;
  result.star2Score = star2Score;
  result.star3Score = star3Score;
  result.petMode = gameMode == "pet";
  result.goalNumTotal = goalNumTotal;
  result.useSkillNum = useSkillNum;
  result.collectableBubbleNum = collectableBubbleNum;
  if (gUser) {
    // Declared outside the test because services keeps only a bare pointer to the report, which
    // must live until bookLevelWin returns.
    std::unique_ptr<MyServerReport> server;
    if (gMyServer) server = std::make_unique<MyServerReport>(*gMyServer);
    WinServices services{*gUser, engine::director().clock()};
    services.lives = levelLives.get();
    services.analytics = hasHostServices() ? &hostServices().analytics : nullptr;
    services.push = hasHostServices() ? &hostServices().push : nullptr;
    services.server = server.get();
    services.android = onAndroid();
    lvStarNum = bookLevelWin(result, services).lvStarNum;
  } else {
    // Without a user nothing is booked, and the stars follow from the score and the three marks
    // alone.
    lvStarNum = board::starsForScore(score, star1Score, star2Score, star3Score);
  }
  PlayMusic(Res::GameWinMusic, false);
  play().showGameWinDlg();
}

// Leads to exactly one next step: the unlock dialog, or else the share decision. The flag is saved
// before the dialog is shown, under the booster's name with "Unlocked" added.
void GameLogic::unlockBooster() {
  if (gUser) {
    if (const auto name = boosterToUnlock(*gUser, level)) {
      gUser->saveBool(*name + "Unlocked", true);
      play().showBoosterUnlockDlg(*name);
      return;
    }
  }
  facebookShareProcess();
}

void GameLogic::facebookShareProcess() {
  ShareDecision decision;
  if (gUser) {
    ShareInputs in;
    in.level = level;
    in.android = onAndroid();
    if (in.android) {
      // Without a helper loggedIn stays unset, which differs from a known false; the ranking test
      // below treats both as not logged in.
      if (FacebookHelperApi* facebook = StartupHooks::facebookHelper()) {
        in.loggedIn = facebook->isFacebookLoggedIn();
      }
      // The cast gives null when there is no ranking dialog or it is of another kind, and the
      // rankings then stay unset. They are asked for only after a confirmed login.
      if (auto* rank = dynamic_cast<FBRankDlgApi*>(gFBRankDlg.get());
          rank && in.loggedIn.value_or(false)) {
        in.myRanking = rank->getMyRanking(level);
        in.firstBelow = rank->getFirstRankingFriend(level);
        in.secondBelow = rank->getSecondRankingFriend(level);
      }
    }
    decision = decideShare(*gUser, in);
  }
  // Only ToMap skips the panel. Every other outcome, including one added later, goes to
  // showSharePanel.
  if (decision.outcome == ShareOutcome::ToMap) {
    play().toMap();
  } else {
    play().showSharePanel(decision);
  }
}
