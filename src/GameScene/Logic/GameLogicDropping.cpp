// Dropping: once the removals of a shot are over, whatever no longer hangs from row 1 or
// a cloud comes loose. Kittens fly to the goal, ice bursts, the rest falls into the
// bucket; then the launcher's colours, the combo, the rule test and the scroll follow.
#include "Common/scenes/StageUtil.h"
#include "Common/ui/Res.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/ColorDraw.h"
#include "GameScene/Rules/Connectivity.h"
#include "GameScene/Rules/Scoring.h"
#include "engine/core/Director.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/SpriteAnimate.h"
#include "engine/particles/OneShotParticles.h"
#include "engine/render/AnimationCache.h"

using board::BubbleType;
using board::GridCell;

namespace {

// Layer 20 is also that of the pop sprite in showBubbleRemoveEffect, so both effects share one
// height over the board.
void burstAt(engine::Node& boardNode, const std::string& name, engine::Vec2 at) {
  engine::playOneShotParticles(name, boardNode, at, 20);
}

}  // namespace

// Does nothing while removals are still counted or a pass is already running. The second test
// matters because removeCount is raised inside the loop, and because stopping the last ripple
// there calls moveBubbles in the middle of the pass.
void GameLogic::dropUnconnectedBubbles() {
  if (removeCount > 0 || dropPassRunning) return;
  dropPassRunning = true;

  // What still hangs, and the colours among it.
  const board::DropPlan plan = board::planDrop(boardView());
  bubbleColorSet = plan.anchoring.bubbleColorSet;
  redrawGroupColors();

  // Every score of this pass uses the combo as it stood before addCombo further down raises it.
  const int c = combo;
  for (const GridCell cell : plan.loose) {
    auto bubble = takeBubble(cell);
    if (!bubble) continue;
    bubble->alive = false;
    // Ends the bubble's share in the ripple before its position is read, and settles the ripple
    // count that the scroll waits for.
    stopRipple(*bubble);
    const engine::Vec2 at = bubble->getPosition();
    const int points = board::looseBubbleScore(bubble->type, c);
    switch (bubble->type) {
      case BubbleType::ANIMAL_BUBBLE: {
        addScore(points);
        PlayEffect(Res::PetSavedEffect);
        burstAt(*bubbleNode, "Particle/shine2.plist", at);
        // The collecting flight takes level coordinates, while the score and the effects stay in
        // those of the board node.
        const engine::Vec2 level = board::boardToLevel(at, nodeOffset());
        collectAnimal(level.x, level.y);
        showBubbleScore(at, points);
        showBubbleRemoveEffect(*bubble);
        retireBubble(*bubble);
        break;
      }
      case BubbleType::ICE_BUBBLE:
        addScore(points);
        showBubbleScore(at, points);
        showBubbleRemoveEffect(*bubble);
        retireBubble(*bubble);
        break;
      case BubbleType::CHAIN_BUBBLE:
      case BubbleType::LOCK_BUBBLE:
        addScore(points);
        showBubbleScore(at, points);
        showBubbleRemoveEffect(*bubble);
        burstAt(*bubbleNode, "Particle/suolian.plist", at);
        burstAt(*bubbleNode, "Particle/shine_jinshu.plist", at);
        // The chain and the lock are hidden because the ball itself stays visible and falls,
        // unlike the kitten and the ice, which are retired on the spot.
        if (bubble->chainSprite) bubble->chainSprite->setVisible(false);
        if (bubble->lockSprite) bubble->lockSprite->setVisible(false);
        dropBall(*bubble);
        break;
      default:
        dropBall(*bubble);
        break;
    }
    ++removeCount;
  }
  bubbleTable.eachBubble([](Bubble& b) {
    b.passed = false;
    b.searched = false;
    b.tm = 0;
  });

  // Clouds that nothing touches any more burst; they are not counted as let go.
  for (const GridCell cell : board::findLoneClouds(boardView())) {
    auto cloud = takeBubble(cell);
    if (!cloud) continue;
    // The ripple count is settled by hand here. Unlike stopRipple, this starts no scroll when the
    // count reaches zero; the end of the pass decides on that.
    if (cloud->hitMove) {
      cloud->hitMove = false;
      --bubbleHitMoveCount;
    }
    const int points = board::loneCloudScore(c);
    addScore(points);
    showBubbleScore(cloud->getPosition(), points);
    burstAt(*bubbleNode, "Particle/yunqiu.plist", cloud->getPosition());
    cloud->removeFromParent();
  }

  if (droppingBubbleCount > 0) screen.setUpdatePhysics(true);
  // The bonus needs the number of bubbles let go, so it is worked out before the count is cleared.
  // A count left above zero would make the next pass return at once.
  const board::BigDropBonus bonus = board::bigDropBonus(removeCount);
  if (bonus.score > 0) {
    addScore(bonus.score);
    screen.showMultiRemoveWord(board::multiRemoveWordText(bonus.word));
  }
  removeCount = 0;

  checkGameFinish();
  // The launcher is checked first, against the colours still hanging. updateVaryBubbleColor then
  // overwrites that set with the colours of the whole board.
  updateShootBubbleColor();
  updateVaryBubbleColor();
  addCombo();
  checkGameWin();

  dropPassRunning = false;
  // The request is copied and cleared before the early return, so it cannot carry over into the
  // next pass.
  const bool scrollAsked = scrollAskedDuringDrop;
  scrollAskedDuringDrop = false;
  if (!hasBubble()) return;
  // With ripples still running and no scroll asked for, nothing is started here: the ripple that
  // brings the count to zero calls moveBubbles itself.
  if (bubbleHitMoveCount == 0 || scrollAsked) moveBubbles();
}

// Each group draws a colour other than its present one, written straight into the map through the
// reference. A group for which the draw yields nothing keeps its colour.
void GameLogic::redrawGroupColors() {
  for (auto& [code, colour] : groupColor) {
    if (const auto drawn =
            board::getRandomColorBesides(colour, bubbleColorSet, bubbleColorNum, random)) {
      colour = *drawn;
    }
  }
}

void GameLogic::dropBall(Bubble& bubble) {
  // The kick is centred near zero: a draw of 1 gives dx -99 and one of 200 gives 100, while dy
  // goes from -49 for 1 to 50 for 100.
  const int dx = static_cast<int>(random.range(1, 200)) - 100;
  const int dy = static_cast<int>(random.range(1, 100)) - 50;
  bubble.setStar(nullptr);
  bubble.drop(physicsWorld, dropKick(dx, dy));
  ++droppingBubbleCount;
  // The list shares ownership, which keeps the ball alive once the caller's pointer is gone. The
  // bubble must therefore already be held by a shared pointer, or shared_from_this throws.
  fallingBalls.push_back(std::static_pointer_cast<Bubble>(bubble.shared_from_this()));
}

// Plays at the bubble's place without touching the bubble, which the caller still has to retire or
// drop. The sprite removes itself after the animation, or straight away when there is none.
void GameLogic::showBubbleRemoveEffect(Bubble& bubble) {
  if (!bubbleNode) return;
  auto pop = engine::Sprite::createWithSpriteFrameName("deaf_01.png");
  pop->setPosition(bubble.getPosition());
  bubbleNode->addChild(pop, 20);
  std::shared_ptr<engine::Animation> animation;
  if (auto* cache = engine::director().animationCache())
    animation = cache->animation("BubbleRemove");
  if (animation) {
    pop->runAction(engine::Sequence::create(engine::SpriteAnimate::create(animation),
                                            engine::RemoveSelf::create()));
  } else {
    pop->runAction(engine::RemoveSelf::create());
  }
}
