// Matching and removal: the group of the shot's colour, its timed removal one bubble
// after another, what the removal of each kind does, the score popups on the board and
// the flights of kittens and stars to the goal counter.
#include <algorithm>
#include <string>

#include "Common/run/SceneGlobals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/ui/Action.h"
#include "Common/ui/Res.h"
#include "Common/ui/UiFonts.h"
#include "Conf/Config.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/Connectivity.h"
#include "GameScene/Rules/Matching.h"
#include "GameScene/Rules/Scoring.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/OneShotParticles.h"
#include "engine/particles/ParticleSystem.h"

using board::BubbleType;
using board::GridCell;

namespace {

// Seconds and end scale of the swell before a bubble vanishes. doRemoveBubble and directRemove
// both use them, and the count release or drop pass that follows waits for the swell to end.
constexpr float kPopGrowth = 0.08f;
constexpr float kPopScale = 1.28f;

void burstAt(engine::Node& boardNode, const std::string& name, engine::Vec2 at) {
  engine::playOneShotParticles(name, boardNode, at, 20);
}

// Action callbacks capture this shared reference. The grid gives up its own as soon as a removal
// starts, and the bubble has to outlive that until its last callback has run.
std::shared_ptr<Bubble> selfOf(Bubble& bubble) {
  return std::static_pointer_cast<Bubble>(bubble.shared_from_this());
}

}  // namespace

// The search works on a view of the board. This method copies its result into the level state and
// marks the live bubbles with it. Nothing is removed until removeMatchedBubbles runs.
void GameLogic::findMatchedBubbles(GridCell cell, int colour) {
  const board::MatchResult result = board::findMatchedBubbles(boardView(), cell, colour, 0);
  bubbleMatched = result.bubbleMatched;
  bubbleMatchTable = result.bubbleMatchTable;
  if (!bubbleMatched) {
    // Without a match there is nothing to wait for, so the count of outstanding removals goes back
    // to zero.
    removeCount = 0;
    return;
  }
  removeCount = result.removeCount;
  for (const auto& entry : bubbleMatchTable) {
    if (Bubble* b = getBubble(entry.cell)) {
      b->searched = true;
      // The delay grows with the entry's step, so the group goes in sequence: with delaySteps 3 a
      // bubble waits three base delays before its removal runs.
      b->tm = entry.delaySteps * GameConfig::BUBBLE_REMOVE_DELAY_BASE;
    }
  }
}

void GameLogic::findColorBubbleMatchedBubbles(GridCell cell, int colour) {
  // The fills of one rainbow ball share their marks: a bubble reached twice is taken once.
  board::MatchSearch search;
  // The search starts from what earlier fills have found: the table, the count and the marks
  // standing on the bubbles.
  search.bubbleMatchTable = bubbleMatchTable;
  search.removeCount = removeCount;
  bubbleTable.eachBubble([&](const Bubble& b) {
    if (b.searched) search.searched.insert(b.cell());
    if (b.removed) search.removed.insert(b.cell());
  });
  board::findColorBubbleMatchedBubbles(boardView(), cell, colour, search);
  // Entries before the old table size belong to earlier fills and have their delay already. Only
  // the ones appended by this fill get one: with 4 entries before and 7 after, indexes 4 to 6 are
  // timed.
  for (size_t i = bubbleMatchTable.size(); i < search.bubbleMatchTable.size(); ++i) {
    const auto& entry = search.bubbleMatchTable[i];
    if (Bubble* b = getBubble(entry.cell)) {
      b->tm = entry.delaySteps * GameConfig::BUBBLE_REMOVE_DELAY_BASE;
    }
  }
  // The marks go back onto the bubbles because the search object dies here, and the next fill
  // reads them from the bubbles.
  for (const GridCell c : search.searched) {
    if (Bubble* b = getBubble(c)) b->searched = true;
  }
  bubbleMatchTable = std::move(search.bubbleMatchTable);
  removeCount = search.removeCount;
}

void GameLogic::removeMatchedBubbles() {
  // The table is emptied before the first removal is scheduled, so a later fill starts from an
  // empty one and this loop walks a list of its own.
  const auto table = std::move(bubbleMatchTable);
  bubbleMatchTable.clear();
  for (const auto& entry : table) {
    Bubble* b = getBubble(entry.cell);
    if (!b) continue;
    // The removed mark makes doRemoveBubble turn away other causes until the bubble's own timer
    // fires. Ice is left unmarked, so that check does not cover it while it waits.
    if (b->type != BubbleType::ICE_BUBBLE) b->removed = true;
    removeBubble(*b, false);
  }
}

// Schedules the removal after the bubble's own delay, tm. A type that cannot be removed never gets
// a timer.
void GameLogic::removeBubble(Bubble& bubble, bool forced) {
  if (!board::isRemoveableBubble(bubble.type)) {
    // Refused: whatever it was counted for is given back, so the board still settles.
    if (bubble.removed) {
      bubble.removed = false;
      releaseRemoval();
    }
    return;
  }
  auto self = selfOf(bubble);
  bubble.runAction(
      engine::Sequence::create(engine::DelayTime::create(static_cast<float>(bubble.tm)),
                               engine::CallFunc::create([this, self, forced] {
                                 doRemoveBubble(self.get(), forced, true, true);
                               })));
}

// Gives back one outstanding removal. The one that brings the count to zero starts the drop pass,
// so bubbles left hanging fall after the whole group has gone and not in the middle of it. A call
// at zero does not go negative but still runs the pass.
void GameLogic::releaseRemoval() {
  if (removeCount > 0) --removeCount;
  if (removeCount == 0) dropUnconnectedBubbles();
}

// The one place where a removal takes effect according to the bubble's type. With counted set, the
// call holds one unit of removeCount, which a refusal gives back. With scheduled set, the call
// comes from the bubble's own timer, so its removed mark does not turn it away.
void GameLogic::doRemoveBubble(Bubble* bubble, bool forced, bool counted, bool scheduled) {
  auto refuse = [&] {
    if (counted) releaseRemoval();
  };
  // removalStarted is set in the common ending and in directRemove. It keeps a bubble that is
  // already swelling from scoring or being counted a second time.
  if (!bubble || bubble->removalStarted) return refuse();
  // Scheduled for a removal of its own: another cause leaves it to that one.
  if (bubble->removed && !scheduled) return refuse();
  // A plain bubble with a nonzero lockGroup is refused just like a type that cannot be removed.
  // Both lose their removed mark and stay on the board.
  const bool freedChain = bubble->type == BubbleType::BUBBLE && bubble->lockGroup != 0;
  if (freedChain || !board::isRemoveableBubble(bubble->type)) {
    bubble->removed = false;
    return refuse();
  }

  const GridCell cell = bubble->cell();
  const int colour = bubble->color;
  const engine::Vec2 boardPos = bubble->getPosition();
  // Two coordinate spaces are in use. Particles are children of the board node and take boardPos,
  // while the flights to the goal are children of the level layer and take levelPos, which allows
  // for the scroll.
  const engine::Vec2 levelPos = board::boardToLevel(boardPos, nodeOffset());
  // Worked out once, before the switch, because collecting the star or melting the ice changes the
  // very state the score is drawn from. The popups use rs.shown, the total gets rs.added.
  const board::RemovalScore rs =
      board::removalScore({bubble->type, combo, bubble->skillRemove, bubble->star, forced});
  // A bubble removed by a skill, or one that yields its star, does not charge a skill. The animal
  // case makes its own test and leaves the star out of it.
  const bool chargeable = !bubble->skillRemove && !rs.starCollected;

  auto collectStarOf = [&] {
    showBubbleScore(boardPos, rs.shown);
    collectStar(levelPos.x, levelPos.y);
    PlayEffect(Res::CollectStarEffect);
    bubble->setStar(nullptr);
  };
  auto popup = [&] {
    if (rs.starCollected) {
      collectStarOf();
    } else if (rs.shown > 0) {
      showBubbleScore(boardPos, rs.shown);
    }
  };

  switch (bubble->type) {
    case BubbleType::SKILL_BUBBLE:
      if (rs.starCollected) collectStarOf();
      // The unit is given back before the skill runs, because this path returns early and never
      // reaches the release in the common ending.
      if (counted) releaseRemoval();
      processSkillBubble(cell);
      return;  // the skill takes the bubble; no ending of its own
    case BubbleType::ICE_BUBBLE:
      if (rs.iceMelts) {
        showBubbleScore(boardPos, rs.shown);
        bubble->removeIce();
        burstAt(*bubbleNode, "Particle/bingqiu.plist", boardPos);
        // The mark is cleared so that a later match or skill can take the bubble that remains.
        bubble->removed = false;
        PlayEffect(Res::IceBreakEffect);
        return;  // it stays, a plain bubble now
      }
      popup();
      break;
    case BubbleType::ANIMAL_BUBBLE:
      removeNearbyCrystals(cell, colour);
      showBubbleScore(boardPos, rs.shown);
      burstAt(*bubbleNode, "Particle/shine2.plist", boardPos);
      collectAnimal(levelPos.x, levelPos.y);
      PlayEffect(Res::PetSavedEffect);
      if (!bubble->skillRemove) chargeSkill(colour);
      break;
    case BubbleType::LOCK_BUBBLE:
      popup();
      burstAt(*bubbleNode, "Particle/suolian.plist", boardPos);
      // removeChain takes its group from breakLockGroup, so the group is set before the call and
      // put back to -1 after it.
      breakLock = true;
      breakLockGroup = bubble->lockGroup;
      removeChain();
      breakLock = false;
      breakLockGroup = -1;
      PlayEffect(Res::ChainBreakEffect);
      break;
    case BubbleType::DEC_BUBBLE:
      popup();
      if (chargeable) chargeSkill(colour);
      removeNearbyCrystals(cell, colour);
      // The order matters: trimLauncher raises a negative count to zero, and the display is set
      // after that. With 1 ball left, the count goes to -1, then 0, and 0 is shown.
      bubbleNum -= 2;
      trimLauncher();
      screen.setShootBubbleNum(bubbleNum);
      PlayEffect(Res::HitDecBubbleEffect);
      break;
    case BubbleType::ADD_BUBBLE:
      popup();
      if (chargeable) chargeSkill(colour);
      removeNearbyCrystals(cell, colour);
      // Outside three-ball mode the launcher is topped up from the old count, so this runs before
      // the two balls are added. refillLauncher acts only in three-ball mode and needs the new
      // count. At an old count of 0, the first makes a ready and a waiting ball, and the count
      // becomes 2.
      checkBubbleNum();
      bubbleNum += 2;
      refillLauncher();
      screen.setShootBubbleNum(bubbleNum);
      PlayEffect(Res::HitAddBubbleEffect);
      break;
    case BubbleType::CHARGE_SKILL_BUBBLE:
      popup();
      if (!rs.starCollected && board::isBubbleColor(colour)) {
        // Colours count from 1 and skillMap from 0: colour 3 takes skillMap[2], which is "Ice" as
        // set at level start. The colour test guards the index.
        fillSkill(skillMap[static_cast<size_t>(colour - 1)]);
      }
      removeNearbyCrystals(cell, colour);
      PlayEffect(Res::HitAddBubbleEffect);
      break;
    case BubbleType::DEATH_BUBBLE:
      hitDeathBubble = true;
      // One emitter serves the level. Further death bubbles set the flag again but add no second
      // cloud or sound; initGameData clears the reference.
      if (!deathBubbleEmitter) {
        deathBubbleEmitter = engine::ParticleSystem::createWithFile("Particle/siwangyan.plist");
        deathBubbleEmitter->setPosition(boardPos);
        bubbleNode->addChild(deathBubbleEmitter, 20);
        PlayEffect(Res::DeathBubbleEffect);
      }
      break;
    case BubbleType::CLOUD_BUBBLE:
      burstAt(*bubbleNode, "Particle/yunqiu.plist", boardPos);
      PlayEffect(Res::CloudBubbleEffect);
      break;
    case BubbleType::CRYSTAL_BUBBLE:
      popup();
      break;
    default:  // plain and question-mark bubbles
      popup();
      if (chargeable) chargeSkill(colour);
      removeNearbyCrystals(cell, colour);
      break;
  }

  // The common ending: off the grid at once, the score now, the pop after the growth.
  bubble->removed = true;
  bubble->removalStarted = true;
  // The cell is emptied only if it still holds this very bubble, so a different one standing there
  // by now is not taken out.
  if (getBubble(cell) == bubble) takeBubble(cell);
  addScore(rs.added);
  auto self = selfOf(*bubble);
  bubble->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopGrowth, kPopScale),
                                             engine::CallFunc::create([this, self, counted] {
                                               // The release waits for the swell, so the drop pass
                                               // of the last removal begins after that bubble has
                                               // grown. The captured self keeps the bubble alive
                                               // until it is retired.
                                               if (counted) releaseRemoval();
                                               showBubbleRemoveEffect(*self);
                                               retireBubble(*self);
                                             })));
}

// The last step of both removal paths. It clears what hangs on the bubble, its ripple and star,
// before taking the node off the board.
void GameLogic::retireBubble(Bubble& bubble) {
  bubble.setVisible(false);
  stopRipple(bubble);
  bubble.setStar(nullptr);
  bubble.removeFromParent();
}

// Takes a bubble off whatever its type: no score, no popup, no charge and no effect on neighbours.
// It holds no unit of removeCount either.
void GameLogic::directRemove(Bubble* bubble) {
  if (!bubble || bubble->removalStarted) return;
  bubble->removed = true;
  bubble->removalStarted = true;
  const GridCell cell = bubble->cell();
  if (getBubble(cell) == bubble) takeBubble(cell);
  auto self = selfOf(*bubble);
  bubble->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopGrowth, kPopScale),
                                             engine::CallFunc::create([this, self] {
                                               // While counted removals are still running, the drop
                                               // pass is left to the last of them. Otherwise nobody
                                               // else would start it, so it starts here.
                                               if (removeCount == 0) dropUnconnectedBubbles();
                                               showBubbleRemoveEffect(*self);
                                               retireBubble(*self);
                                             })));
}

// Crystals beside a removed coloured bubble are not removed; they become standard bubbles of its
// colour and keep their cells. A bubble without a proper colour leaves them alone.
void GameLogic::removeNearbyCrystals(GridCell cell, int colour) {
  if (!board::isBubbleColor(colour)) return;
  int total = 0;
  for (const GridCell n : board::neighbourCells(cell, board::kMatchOrder)) {
    Bubble* crystal = getBubble(n);
    if (!crystal || crystal->type != BubbleType::CRYSTAL_BUBBLE) continue;
    total += board::crystalChangeScore(combo, crystal->skillRemove);
    crystal->showRemoveCrystalEffect();
    // The popup shows the running sum, not the single award: if three crystals gave 10 each, they
    // would show 10, 20 and 30.
    showBubbleScore(crystal->getPosition(), total);
    crystal->changeCrystalBubbleToStandardBubble(colour);
  }
}

// Frees the chains of the group in breakLockGroup, which the caller has to set first.
void GameLogic::removeChain() {
  bubbleTable.eachBubble([this](Bubble& b) {
    if (b.type == BubbleType::CHAIN_BUBBLE && b.lockGroup == breakLockGroup) b.removeChain();
  });
}

void GameLogic::checkBubbleNum() {
  if (threeBallUsed) return;  // three-ball mode refills after the count has grown
  // The ready ball is made before the waiting one because both draw from nextLauncherCode, and the
  // earlier code belongs to the ball shot first.
  if (bubbleNum <= 0) {
    if (!readyBubble) createShootBubble();
    if (!shootBubbleList[0]) createWaitBubble();
  } else if (bubbleNum == 1) {
    if (!shootBubbleList[0]) createWaitBubble();
  }
}

// The count includes the ready ball, so the thresholds are 1, 2 and 3: at bubbleNum 2, the ready
// ball and the first waiting slot are filled and the second stays empty. The slots are filled in
// that order because each new ball takes the next code.
void GameLogic::refillLauncher() {
  if (!threeBallUsed) return;
  if (!readyBubble && bubbleNum >= 1) createShootBubble();
  auto make = [this](int slot, double scale) {
    auto b = makeBubble(nextLauncherCode(), -1, -1);
    if (!b) b = makeBubble(GameConfig::RandomBubbleFlag, -1, -1);
    b->setPosition(screen.launcherSlotPosition(slot));
    b->setScale(static_cast<float>(scale));
    scene.addChild(b, GameConfig::BubbleZOrder + 2);
    return b;
  };
  if (!shootBubbleList[0] && bubbleNum >= 2)
    shootBubbleList[0] = make(4, GameConfig::WaitBubble1Scale);
  if (!shootBubbleList[1] && bubbleNum >= 3)
    shootBubbleList[1] = make(3, GameConfig::WaitBubble2Scale);
}

void GameLogic::trimLauncher() {
  auto drop = [](BubbleRef& b) {
    if (b) b->removeFromParent();
    b.reset();
  };
  if (bubbleNum <= 0) {
    drop(readyBubble);
    drop(shootBubbleList[0]);
    if (!threeBallUsed) drop(shootBubbleList[1]);
    // A penalty takes two balls at once, so the count can arrive here below zero; it is held at
    // zero.
    bubbleNum = 0;
  } else if (bubbleNum == 1) {
    // The one ball left is the ready one, so neither waiting slot may keep a ball.
    drop(shootBubbleList[0]);
    drop(shootBubbleList[1]);
  } else if (bubbleNum == 2 && threeBallUsed) {
    drop(shootBubbleList[1]);
  }
}

// The bubbles are gathered first, because doRemoveBubble takes cells out of the table and must not
// do so during a walk over it. These removals are forced and uncounted, so they leave removeCount
// alone.
void GameLogic::removeAllBubbles() {
  std::vector<std::shared_ptr<Bubble>> all;
  bubbleTable.eachBubble([&](Bubble& b) { all.push_back(selfOf(b)); });
  for (const auto& b : all) doRemoveBubble(b.get(), true, false);
}

bool GameLogic::hasBubbleNearBy(GridCell cell) const {
  for (const GridCell n : board::neighbourCells(cell)) {
    if (getBubble(n)) return true;
  }
  return false;
}

// Takes a point in board space and adds the scroll offset itself, because the label hangs on the
// level layer and stays put when the board moves.
void GameLogic::showBubbleScore(engine::Vec2 boardPoint, int points) {
  auto label = engine::Label::createWithTTF(std::to_string(points), uiFonts().title, 40);
  label->setPosition(boardPoint.x, boardPoint.y + nodeOffset());
  label->setScale(0.7f);
  scene.addChild(label, GameConfig::BubbleZOrder + 1);
  label->runAction(
      engine::Sequence::create(Action::getBubbleRemoveScoreAction(), engine::RemoveSelf::create()));
}

namespace {

// How long a kitten or a star takes to reach the goal picture from (x, y).
float flightSeconds(float x, float y) {
  // Farther from the middle takes longer, higher up takes less: from (360, 560) it is 1.5 - 0.2 =
  // 1.3 seconds, from (160, 560) it is 1.4.
  return 1.5f + std::abs(x - 360.0f) / 2000.0f - y / 2800.0f;
}

}  // namespace

void GameLogic::collectAnimal(float x, float y) {
  auto kitten = engine::Sprite::createWithSpriteFrameName("xiaomiao2.png");
  kitten->setPosition(x, y);
  kitten->setScale(0.1f);
  scene.addChild(kitten, Config.UI_ZORDER);
  // The kitten counts as under way from now until setGoalNum runs at the end of its flight;
  // ruleState passes that number on to the rules.
  ++collectingCount;
  const engine::Vec2 goal = screen.goalImgScreenPosition();
  const engine::Vec2 target{goal.x - gVisibleOffsetX, goal.y + 28};
  // BezierBy works relative to the start, so the end point is the target minus the kitten's own
  // position.
  engine::BezierConfig path{{0, -80}, {0, 0}, {target.x - x, target.y - y}};
  kitten->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.2f, 0.8f), engine::BezierBy::create(flightSeconds(x, y), path),
      engine::CallFunc::create([this] { setGoalNum(); }), engine::RemoveSelf::create()));
}

void GameLogic::collectStar(float x, float y) {
  auto star = engine::Sprite::createWithSpriteFrameName("mubiao_xingxing.png");
  star->setPosition(x, y);
  scene.addChild(star, Config.UI_ZORDER);
  ++collectingCount;
  const engine::Vec2 goal = screen.goalImgScreenPosition();
  const engine::Vec2 target{goal.x - gVisibleOffsetX, goal.y};
  engine::BezierConfig path{{-160, -260}, {0, 0}, {target.x - x, target.y - y}};
  // Unlike the kitten, the star has no growth step, so it reaches the counter after the flight
  // time alone.
  star->runAction(engine::Sequence::create(engine::BezierBy::create(flightSeconds(x, y), path),
                                           engine::CallFunc::create([this] { setGoalNum(); }),
                                           engine::RemoveSelf::create()));
}

// Runs once at the end of each flight, so the goal rises on arrival and not on removal. The win
// check comes last, when this flight is no longer pending and the goal already includes it.
void GameLogic::setGoalNum() {
  if (collectingCount > 0) --collectingCount;
  ++goalNum;
  screen.setGoalNum(goalNum);
  checkGameWin();
}
