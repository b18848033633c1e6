// Win and fail: the rule test on a board at rest, the win animation, the board cleared
// into the bucket, the remaining shots fired as reward balls, the fail dialog and the
// continue it sells. Each may start inside a bucket contact, so none of it waits.
#include <cmath>

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "Conf/MotionTimes.h"
#include "GameScene/Board/AimDots.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Logic/PlayScreen.h"
#include "GameScene/Rules/GameRules.h"
#include "GameScene/Rules/RewardPhase.h"
#include "GameScene/Rules/Scoring.h"
#include "engine/core/Director.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteAnimate.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/AnimationCache.h"

using board::BubbleType;

namespace {

// Schedule and unschedule must use the same key, or the reward timer would keep running.
constexpr const char* kRewardTimerKey = "shootRestBubbles";
constexpr float kRewardTick = 0.01f;

// The back key, the booster slots, the skill buttons and the launcher's swap, and the
// settings widget when asked.
void switchLevelInputs(GameLogic& logic, bool on, bool settingsToo) {
  using teach::GatingOp;
  static constexpr GatingOp kOff[] = {GatingOp::disableKeyboard, GatingOp::disableBoosterTouch,
                                      GatingOp::disableSkillTouch, GatingOp::disableLauncherTouch};
  static constexpr GatingOp kOn[] = {GatingOp::enableKeyboard, GatingOp::enableBoosterTouch,
                                     GatingOp::enableSkillTouch, GatingOp::enableLauncherTouch};
  // The two lists name the same four groups, so switching on undoes what switching off did.
  for (GatingOp op : on ? kOn : kOff) logic.gate(op);
  if (settingsToo) logic.gate(on ? GatingOp::enableSettingTouch : GatingOp::disableSettingTouch);
}

}  // namespace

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

void GameLogic::checkGameFinish() {
  board::GameFinishView view;
  view.droppingBubbleCount = droppingBubbleCount;
  view.levelComplete = levelComplete;
  view.gameWin = gameWin;
  view.bubbleNum = bubbleNum;
  view.winDropBubblesDone = winDropBubblesDone;
  // The reward phase, an empty shot count and a stopped timer all lead here, so the rule decides
  // from a snapshot of the counters and not from who asked.
  if (board::checkGameFinish(view)) doGameWin();
}

void GameLogic::levelWin() {
  // Set before anything else: from here shootBubble refuses touches, and the reward shots count
  // down without move warnings.
  levelComplete = true;
  gameWin = true;
  screen.setUpdatePhysics(true);
  switchLevelInputs(*this, false, true);
  for (int c = 1; c <= bubbleColorNum; ++c) bubbleColorSet.insert(c);
  play().playGirlWin();
  if (gUser && hasHostServices()) {
    hostServices().analytics.recShotsLeft(level, bubbleNum);
  }

  auto banner = engine::Sprite::createWithSpriteFrameName("jssd_01.png");
  banner->setPosition(360, 1200);
  scene.addChild(banner, Config.UI_BLACK_MASK_Z + 1000);
  play().addBlackMask();
  // Without a loaded animation the wait stands in, so the callback that clears the board still
  // runs.
  std::shared_ptr<engine::FiniteTimeAction> animation = engine::DelayTime::create(kWinJumpSeconds);
  if (auto* cache = engine::director().animationCache()) {
    if (auto jssd = cache->animation("JSSD")) animation = engine::SpriteAnimate::create(jssd);
  }
  banner->runAction(engine::Sequence::create(animation, engine::CallFunc::create([this] {
                                               play().removeBlackMask();
                                               // The order matters: dropAllBubbles sets
                                               // winDropBubblesDone, and shootRestBubbles may ask
                                               // for the finish at once when no shots are left.
                                               dropAllBubbles();
                                               shootRestBubbles();
                                             }),
                                             engine::RemoveSelf::create()));
  play().showWinBanner();
  PlayEffect(Res::FlashEffect);
}

void GameLogic::dropAllBubbles() {
  // The bubbles are gathered first, because the loop below takes them out of the table that would
  // otherwise be under iteration. The shared pointers also keep them in existence after they leave
  // it.
  std::vector<std::shared_ptr<Bubble>> all;
  bubbleTable.eachBubble(
      [&](Bubble& b) { all.push_back(std::static_pointer_cast<Bubble>(b.shared_from_this())); });
  for (const auto& bubble : all) {
    const board::GridCell cell = bubble->cell();
    // The cell is emptied only if it still holds this very bubble.
    if (getBubble(cell) == bubble.get()) takeBubble(cell);
    // A bubble no longer alive gets no second score.
    if (!bubble->alive) continue;
    bubble->alive = false;
    stopRipple(*bubble);
    const std::optional<int> points = board::winDropScore(bubble->type);
    // Types without win points fall as balls; those with points score and vanish where they hang.
    // An animal also adds to the goal count, and shows no score label.
    if (!points) {
      dropBall(*bubble);
      continue;
    }
    addScore(*points);
    if (bubble->type == BubbleType::ANIMAL_BUBBLE) {
      ++goalNum;
      screen.setGoalNum(goalNum);
    } else {
      showBubbleScore(bubble->getPosition(), *points);
    }
    showBubbleRemoveEffect(*bubble);
    retireBubble(*bubble);
  }
  if (droppingBubbleCount > 0) screen.setUpdatePhysics(true);
  winDropBubblesDone = true;
}

void GameLogic::shootRestBubbles() {
  if (bubbleNum <= 0) {
    checkGameFinish();
    return;
  }
  PlayMusic(Res::RewardShootMusic, false);
  shootRestBubblesScheduler = true;
  scene.schedule([this](float) { shootRestBubblesTick(); }, kRewardTick, kRewardTimerKey);
}

void GameLogic::stopShootRestBubbles() {
  // The flag makes a second stop harmless.
  if (!shootRestBubblesScheduler) return;
  shootRestBubblesScheduler = false;
  scene.unschedule(kRewardTimerKey);
}

void GameLogic::shootRestBubblesTick() {
  switch (board::rewardTick(changingBubble, bubbleNum, readyBubble != nullptr)) {
    case board::RewardTick::Wait:
      return;
    case board::RewardTick::Stop:
      // The timer stops before the finish test, so no further tick comes after the phase has
      // ended.
      stopShootRestBubbles();
      // Nothing may be left in the air to end the phase: end it here then.
      checkGameFinish();
      return;
    case board::RewardTick::CountOff:
      // A shot without a bubble to fire still goes, so the phase comes to its end.
      decreaseBubble();
      return;
    case board::RewardTick::Fire:
      break;
  }
  const float x = static_cast<float>(random.range(300, 420));
  const float y = static_cast<float>(random.range(360, 600));
  auto ball = std::move(readyBubble);
  // As in shootBubble, the ready slot is emptied before the launcher moves on.
  readyBubble.reset();
  ball->alive = true;
  ball->setRewardShootBubble(physicsWorld);
  const engine::Vec2 from = ball->getPosition();
  const float dx = x - from.x;
  const float dy = y - from.y;
  const float length = std::hypot(dx, dy);
  const float speed = GameConfig::RewardShootSpeed;
  if (length > 0) {
    // Dividing by the length leaves the direction, so the speed does not depend on how far the
    // random target is. From (360, 280) to (420, 360) the offset is 60 and 80, the length 100, and
    // the velocity 0.6 and 0.8 of the speed. With length 0 there is no direction, so the ball goes
    // straight up.
    ball->setVelocity(dx / length * speed, dy / length * speed);
  } else {
    ball->setVelocity(0, speed);
  }
  decreaseBubble();
  if (threeBallUsed) {
    threeBubbleLaunch();
  } else {
    launchBubble();
  }
  // The ball counts as dropping from the moment it is fired, so the finish test knows that it is
  // still in the air.
  ++droppingBubbleCount;
  fallingBalls.push_back(ball);
  PlayEffect(Res::ShootBubbleEffect);
}

void GameLogic::levelFail() {
  levelComplete = true;
  gameFail = true;
  // Cleared at each fail, so the continue price starts out computed without the timeout, which
  // continuePrice takes into account.
  purchaseTimeout = false;
  // The settings widget is left as it is, and purchaseContinue leaves it out in the same way.
  switchLevelInputs(*this, false, false);
  play().playGirlFail();
  delayCall(
      0.2f, [this] { play().showGameFailDlg(); }, scene);
  PlayEffect(Res::GameFailMusic);
}

void GameLogic::purchaseContinue() {
  const ConfigTable& config = gUser ? gUser->config() : Config;
  const int price = board::continuePrice(config, purchaseTimeout);
  // Nothing has changed yet when the purchase is refused. Gold equal to the price is enough: 100
  // against 100 passes and leaves 0.
  if (!gUser || gUser->Gold < price) {
    play().showBuyDiamondDlg();
    return;
  }
  User& user = *gUser;
  user.saveInt("Gold", user.Gold - price);
  play().setFailDlgDiamonds(user.Gold);
  if (hasHostServices()) hostServices().analytics.recPaidContinue(price);

  // The warnings are armed again, since the new shots may bring the count down through 10 and 5
  // once more.
  moveLeft5Displayed = moveLeft10Displayed = false;
  levelComplete = gameFail = false;
  // Added to the count, so shots left at the time of the fail are kept.
  bubbleNum += board::kContinueShots;
  changingBubble = false;
  canShootBubble = true;
  play().closeContinueDialog();
  screen.setShootBubbleNum(bubbleNum);

  // A short launcher is topped up to the shots left, so no shot is left without a bubble.
  const int held = (readyBubble ? 1 : 0) + (shootBubbleList[0] ? 1 : 0) +
                   (threeBallUsed && shootBubbleList[1] ? 1 : 0);
  // The second waiting bubble counts only in three-ball mode: an empty ready slot and one waiting
  // bubble give a held count of 1. The ready bubble is made first, then the waiting places.
  if (board::continueTopUp(held, bubbleNum, threeBallUsed) > 0) {
    if (!readyBubble) createShootBubble();
    if (threeBallUsed) {
      refillLauncher();
    } else if (!shootBubbleList[0]) {
      createWaitBubble();
    }
  }
  // While this flag is set shootBubble refuses, so the bought shots could not be fired.
  hitDeathBubble = false;
  play().startGirlAnim();
  switchLevelInputs(*this, true, false);
  // Runs after the launcher has been filled, so the aim path is worked out with the ready bubble
  // in place.
  updateGuideLinePoints();
  if (deathBubbleEmitter) {
    deathBubbleEmitter->removeFromParent();
    deathBubbleEmitter.reset();
  }
}
