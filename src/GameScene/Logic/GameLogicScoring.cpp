// Scoring: every award of points, the score roll of each frame with its star marks, and
// the two sources of points below the board, the pegs a falling ball hits and the bucket
// slot it lands in. Peg and bucket events arrive inside the physics step: what they start
// must be safe while the world is being stepped (bodies leave after the step).
#include <algorithm>

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/ui/Action.h"
#include "Common/ui/Res.h"
#include "Common/ui/UiFonts.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Logic/PlayScreen.h"
#include "GameScene/Pegs/BouncePegs.h"
#include "GameScene/Rules/BubbleType.h"
#include "GameScene/Rules/Scoring.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/particles/OneShotParticles.h"

namespace {

// A ball whose centre is below this level-layer height has passed under the slots (their
// bodies stand from y 90 up) and can never land: it counts as landed with no points, so the
// level always settles.
constexpr float kLostBallY = 60;
// A ball still falling after this many frames has come to rest on a rim or a peg and can
// never reach a slot: it counts as landed with no points, so the board can come to rest.
constexpr int kMaxFallFrames = 60 * 12;

// One open popup per tag: a second score while it shows adds to its total.
void showRunningPopup(std::map<int, std::shared_ptr<engine::Node>>& popups, engine::Node& layer,
                      int tag, int points, engine::Vec2 at,
                      std::shared_ptr<engine::FiniteTimeAction> action) {
  auto it = popups.find(tag);
  if (it != popups.end()) {
    if (auto* label = dynamic_cast<engine::Label*>(it->second.get()); label && label->getParent()) {
      label->setString(std::to_string(std::stoll(label->getString()) + points));
      return;
    }
  }
  auto label = engine::Label::createWithTTF(std::to_string(points), uiFonts().title, 36);
  label->setPosition(at);
  layer.addChild(label, GameConfig::BubbleZOrder + 1);
  label->runAction(engine::Sequence::create(std::move(action), engine::RemoveSelf::create()));
  popups[tag] = label;
}

}  // namespace

void GameLogic::showBouncerScore(engine::Vec2 at, int points, int pegTag) {
  showRunningPopup(bouncerScoreLabel, scene, pegTag, points, at,
                   Action::getBubbleHitScorePegAction());
}

void GameLogic::showBucketScore(engine::Vec2 at, int points, int slotTag) {
  showRunningPopup(bucketScoreLabel, scene, slotTag, points, at + engine::Vec2{0, 30},
                   Action::getBubbleInBucketScoreAction());
  engine::playOneShotParticles("Particle/tong_light.plist", scene, at + engine::Vec2{0, 80}, 15,
                               "Particle/tong_light.png");
  PlayEffect(Res::HitBucket2Effect);
}

void GameLogic::addScore(int points) {
  score += points;
  percent = star3Score > 0 ? static_cast<double>(score) / static_cast<double>(star3Score) : 0;
}

void GameLogic::updateScore() {
  if (showScore < score) {
    showScore = score - showScore < 100 ? score : showScore + 100;
    play().setScore(showScore);
  }
  if (showPercent >= percent) return;
  showPercent += 0.01;
  play().setScoreBarPercent(showPercent * 100);
  const double offset = GameConfig::SCORE_BAR_OFFSET;
  struct Mark {
    double p;
    bool& set;
    int stars;
    const char* sound;
  };
  const Mark marks[] = {{p1, star1Set, 1, Res::Get1StarEffect},
                        {p2, star2Set, 2, Res::Get2StarEffect},
                        {p3, star3Set, 3, Res::Get3StarEffect}};
  for (const Mark& m : marks) {
    if (percent > m.p * offset && !m.set) {
      m.set = true;
      lvStarNum = m.stars;
      play().showStar(m.stars);
      PlayEffect(m.sound);
    }
  }
}

void GameLogic::createBouncePegs() {
  if (bouncePegs) bouncePegs->removeFromParent();
  bouncePegs = BouncePegs::create(physicsWorld, gUser && gUser->GoldBallSelected);
  scene.addChild(bouncePegs, GameConfig::BubbleZOrder - 2);
  bounceBubbleCount = 0;
}

void GameLogic::addOneBounceBubble() {
  if (bouncePegs && bouncePegs->raiseOne(random)) {
    ++bounceBubbleCount;
    PlayEffect(Res::SpiderInEffect);
  }
  screen.addOneBounceBubble();
}

void GameLogic::removeOneBounceBubble() {
  if (bouncePegs && bouncePegs->lowerOne(random)) --bounceBubbleCount;
  screen.removeOneBounceBubble();
}

void GameLogic::processBubbleHitAddScorePeg(engine::Node& ball, engine::Node& peg) {
  auto* bubble = dynamic_cast<Bubble*>(&ball);
  if (!bubble || bubble->getTag() != GameConfig::DROP_BUBBLE_TAG) return;
  const bool gold = gUser && gUser->GoldBallSelected;
  bubble->hitPegScore = board::pegHitScore(bubble->hitCount, gold);
  ++bubble->hitCount;
  addScore(bubble->hitPegScore);
  const int number = peg.getTag() - GameConfig::ABSTUCT_TAG;
  if (!bouncePegs || number < 1 || number > board::kPegCount) return;
  showBouncerScore(peg.getPosition() + engine::Vec2{45, 80}, bubble->hitPegScore, peg.getTag());
  if (bouncePegs->hit(number)) {
    engine::playOneShotParticles("Particle/shine_pengzhuang.plist", scene, peg.getPosition(), 20,
                                 "Particle/shine_pengzhuang.png");
    PlayEffect(Res::AddScoreHitEffect1);
  }
}

void GameLogic::processBubbleInBucket(engine::Node& ball, engine::Node& slot) {
  auto* bubble = dynamic_cast<Bubble*>(&ball);
  // A ball counts once: whatever it touches after its first landing is dropped.
  if (!bubble || bubble->getTag() != GameConfig::DROP_BUBBLE_TAG) return;
  bubble->setTag(engine::Node::kInvalidTag);
  const int points = board::bucketSlotScore(slot.getTag());
  const engine::Vec2 slotAt =
      slot.getParent() ? slot.getParent()->getPosition() + slot.getPosition() : slot.getPosition();
  showBucketScore(slotAt + engine::Vec2{0, 25}, points, slot.getTag());
  if (droppingBubbleCount > 0) --droppingBubbleCount;
  if (!skillUsed && board::isBubbleColor(bubble->color)) chargeSkill(bubble->color);
  addScore(points);
  bubble->removeBubble();
  checkGameWin();
  checkGameFinish();
}

void GameLogic::updateFallingBalls() {
  std::erase_if(fallingBalls, [this](const std::weak_ptr<Bubble>& weak) {
    auto ball = weak.lock();
    if (!ball || ball->getTag() != GameConfig::DROP_BUBBLE_TAG || !ball->getParent()) return true;
    // Board balls stand in the board node, reward balls in the level layer.
    const float levelY =
        ball->getPositionY() + (ball->getParent() == bubbleNode.get() ? nodeOffset() : 0.0f);
    if (levelY >= kLostBallY && ++ball->fallFrames < kMaxFallFrames) return false;
    ball->setTag(engine::Node::kInvalidTag);
    if (droppingBubbleCount > 0) --droppingBubbleCount;
    ball->removeBubble();
    checkGameWin();
    checkGameFinish();
    return true;
  });
}
