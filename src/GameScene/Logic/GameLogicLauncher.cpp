// The launcher: moving its bubbles forward after a shot, the swaps, three-ball mode, the
// replacement of bubbles whose colour has left the board, and the question marks' new
// colours once per shot.
#include "Common/scenes/StageUtil.h"
#include "Common/ui/Res.h"
#include "Conf/MotionTimes.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Sprite.h"

using board::BubbleType;

namespace {

// Marks the launcher's moves so that a new one can stop the old, and so that a replacement can
// tell whether the bubble was still under way.
constexpr int kLauncherMoveTag = 3301;
constexpr float kScale1 = static_cast<float>(GameConfig::WaitBubble1Scale);
constexpr float kScale2 = static_cast<float>(GameConfig::WaitBubble2Scale);

}  // namespace

// A move stopped by the next one never reaches its closing call, so the new move has to bring its
// own. When several bubbles move together, each of them calls finishLauncherMove.
void GameLogic::moveLauncherBubble(Bubble& bubble, engine::Vec2 to, float scale) {
  bubble.stopActionByTag(kLauncherMoveTag);
  auto move = engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(kLauncherMoveSeconds, to),
                            engine::ScaleTo::create(kLauncherMoveSeconds, scale)),
      engine::CallFunc::create([this] { finishLauncherMove(); }));
  move->setTag(kLauncherMoveTag);
  bubble.runAction(move);
}

// Lets swaps in again and shows the bubble that was created hidden: the second waiting place in
// three-ball mode, the first one otherwise. It can run several times for one launch, so each step
// must bear repeating.
void GameLogic::finishLauncherMove() {
  changingBubble = false;
  if (threeBallUsed) {
    if (bubbleNum > 2 && shootBubbleList[1]) shootBubbleList[1]->setVisible(true);
  } else if (shootBubbleList[0]) {
    shootBubbleList[0]->setVisible(true);
  }
  updateGuideLinePoints();
}

// Moves the waiting bubble up to be the next shot. It is ready as soon as the pointer moves, while
// changingBubble stays set until the animation ends.
void GameLogic::launchBubble() {
  if (!shootBubbleList[0]) {
    readyBubble.reset();  // the shots are spent
    return;
  }
  changingBubble = true;
  readyBubble = std::move(shootBubbleList[0]);
  shootBubbleList[0].reset();
  // bubbleNum counts the ready bubble too, so at 1 nothing is left to wait. createWaitBubble has
  // to fill the first place, as the next line uses it unchecked; the new bubble stays hidden until
  // the move is over.
  if (bubbleNum > 1) {
    createWaitBubble();
    shootBubbleList[0]->setVisible(false);
  }
  moveLauncherBubble(*readyBubble, readyBubblePos, 1);
}

// Everything moves up one place, front first so that no pointer is overwritten. With B and C
// waiting, B becomes ready, C takes slot 4, and a new bubble goes into the second place if more
// than two remain.
void GameLogic::threeBubbleLaunch() {
  readyBubble = std::move(shootBubbleList[0]);
  shootBubbleList[0].reset();
  // The move above leaves readyBubble empty when nothing waited, which marks the shots as spent,
  // just as in launchBubble.
  if (!readyBubble) return;
  changingBubble = true;
  moveLauncherBubble(*readyBubble, readyBubblePos, 1);
  shootBubbleList[0] = std::move(shootBubbleList[1]);
  shootBubbleList[1].reset();
  if (shootBubbleList[0]) {
    moveLauncherBubble(*shootBubbleList[0], screen.launcherSlotPosition(4), kScale1);
    if (bubbleNum > 2) {
      createWaitBubble();
      shootBubbleList[1]->setVisible(false);
    }
  }
}

// Turns the two-ball layout into the three-ball one. This move carries no tag and no closing call,
// so it neither blocks swaps nor counts as a running launcher move.
void GameLogic::changeToThreeBallSwitchMode() {
  if (shootBubbleList[0]) {
    shootBubbleList[0]->runAction(
        engine::MoveTo::create(kLauncherMoveSeconds, screen.launcherSlotPosition(4)));
  }
  if (bubbleNum > 2) {
    auto bubble = makeBubble(GameConfig::RandomBubbleFlag, -1, -1);
    bubble->setPosition(screen.launcherSlotPosition(3));
    bubble->setScale(kScale2);
    scene.addChild(bubble, GameConfig::BubbleZOrder + 2);
    shootBubbleList[1] = bubble;
  }
}

// Also decides whether updateShootBubbleColor may replace anything: with a special bubble ready,
// the waiting ones keep their colours as well.
bool GameLogic::bubbleSwitchable() const {
  if (!readyBubble) return false;
  const BubbleType t = readyBubble->type;
  return t != BubbleType::SKILL_BUBBLE && t != BubbleType::COLOR_BUBBLE &&
         t != BubbleType::DRAGON_BUBBLE;
}

void GameLogic::switchBubble() {
  // A swap waits for the launcher's running move, which would leave a bubble hidden.
  if (bubbleNum <= 1 || !bubbleSwitchable() || !shootBubbleList[0] || changingBubble) return;
  changingBubble = true;
  // The pointers change places first, so the moves below send each bubble to the slot of its new
  // role.
  std::swap(readyBubble, shootBubbleList[0]);
  PlayEffect(Res::SwitchBubbleEffect);
  moveLauncherBubble(*readyBubble, screen.launcherSlotPosition(1), 1);
  moveLauncherBubble(*shootBubbleList[0], screen.launcherSlotPosition(2), kScale1);
}

// Rotates three bubbles by one place: with A ready and B, C waiting, B becomes ready, C comes next
// and A goes to the back. With only two left it is a plain exchange.
void GameLogic::switchThreeBubble() {
  if (bubbleNum <= 1 || !bubbleSwitchable() || !shootBubbleList[0] || changingBubble) return;
  changingBubble = true;
  PlayEffect(Res::SwitchBubbleEffect);
  if (bubbleNum == 2 || !shootBubbleList[1]) {
    std::swap(readyBubble, shootBubbleList[0]);
  } else {
    auto oldReady = std::move(readyBubble);
    readyBubble = std::move(shootBubbleList[0]);
    shootBubbleList[0] = std::move(shootBubbleList[1]);
    shootBubbleList[1] = std::move(oldReady);
    moveLauncherBubble(*shootBubbleList[1], screen.launcherSlotPosition(3), kScale2);
  }
  moveLauncherBubble(*readyBubble, screen.launcherSlotPosition(1), 1);
  moveLauncherBubble(*shootBubbleList[0], screen.launcherSlotPosition(4), kScale1);
}

bool GameLogic::isColorInSet(int colour) const {
  return bubbleColorSet.count(colour) > 0;
}

// Takes the owning pointer by reference, so the new bubble lands in the very place the old one
// held. The pointer must not be null.
void GameLogic::replaceLauncherBubble(BubbleRef& bubble, int slot, float scale) {
  // A bubble taken out in the middle of its move still owes that move's end.
  const bool wasMoving = bubble->getActionByTag(kLauncherMoveTag) != nullptr;
  bubble->removeFromParent();
  bubble = makeBubble(GameConfig::RandomBubbleFlag, -1, -1);
  bubble->setPosition(screen.launcherSlotPosition(slot));
  bubble->setScale(scale);
  scene.addChild(bubble, GameConfig::BubbleZOrder + 2);
  if (wasMoving) finishLauncherMove();
}

void GameLogic::updateShootBubbleColor() {
  if (!readyBubble || !bubbleSwitchable()) return;
  const bool boardHasBubbles = hasBubble();
  // An empty board makes no bubble stale: its colour set is empty too, and every launcher bubble
  // would otherwise be exchanged for nothing.
  auto stale = [&](const BubbleRef& b) { return b && !isColorInSet(b->color) && boardHasBubbles; };
  if (stale(readyBubble)) replaceLauncherBubble(readyBubble, 1, 1);
  if (!threeBallUsed) {
    if (stale(shootBubbleList[0])) replaceLauncherBubble(shootBubbleList[0], 2, kScale1);
  } else {
    if (stale(shootBubbleList[0])) replaceLauncherBubble(shootBubbleList[0], 4, kScale1);
    if (stale(shootBubbleList[1])) replaceLauncherBubble(shootBubbleList[1], 3, kScale2);
  }
  updateGuideLinePoints();
}

// Gives the groups their new colours before the board is walked, since their bubbles take them
// from groupColor below.
void GameLogic::updateVaryBubbleColor() {
  redrawGroupColors();

  // The question marks draw among the colours of the whole board.
  std::set<int> boardColours;
  bubbleTable.eachBubble([&](const Bubble& b) {
    if (board::isBubbleColor(b.color)) boardColours.insert(b.color);
  });
  // Has to be stored before the walk below, because getRandomColor draws from this field and not
  // from the local set.
  bubbleColorSet = boardColours;

  bool covered = false;
  bubbleTable.eachBubble([&](Bubble& b) {
    if (b.type == BubbleType::VARY_BUBBLE) {
      int next = b.color;
      // With colours 2 and 5 on the board, a question mark showing 2 is drawn away from 2. With
      // one colour left there is nothing to avoid, so the draw is a plain one from the set.
      if (boardColours.size() > 1) {
        next = board::getRandomColorBesides(b.color, boardColours, bubbleColorNum, random)
                   .value_or(b.color);
      } else if (const auto only = getRandomColor()) {
        next = *only;
      }
      coverAndRecolor(b, next);
      covered = true;
    } else if (b.type == BubbleType::GROUP_VARY_BUBBLE) {
      const auto found = groupColor.find(b.group);
      // A bubble whose group is unknown or already shows the right colour gets no cover.
      if (found != groupColor.end() && found->second != b.color) {
        coverAndRecolor(b, found->second);
        covered = true;
      }
    }
  });
  if (covered) PlayEffect(Res::VaryBubbleChangeEffect);
}

// The colour changes at 0.4 seconds, when the cover is fully opaque, so the switch itself is not
// seen. changingColor is handed to the aiming gate meanwhile, and is cleared at the change, not at
// the end of the fade out.
void GameLogic::coverAndRecolor(Bubble& bubble, int colour) {
  auto cover = engine::Sprite::createWithSpriteFrameName("wenhao_fugai.png");
  cover->setPosition(GameConfig::BubbleRadius, GameConfig::BubbleRadius);
  cover->setOpacity(0);
  bubble.addChild(cover, 5);
  changingColor = true;
  Bubble* target = &bubble;
  cover->runAction(engine::Sequence::create(
      engine::FadeIn::create(0.4f), engine::CallFunc::create([this, target, colour] {
        changingColor = false;
        target->changeVaryBubbleColor(colour);
      }),
      engine::FadeOut::create(0.4f), engine::RemoveSelf::create()));
}
