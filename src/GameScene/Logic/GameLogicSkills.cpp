// Skills, the rainbow ball and the phoenix egg: skill charging from pops and bucket
// landings, the skill bubble a charged button makes of the ready bubble, and the areas
// the four skills and the phoenix clear, cell by cell on timed actions. Every removal an
// effect schedules holds one pending removal until it runs; the last one runs the drop.
#include <functional>

#include "Common/scenes/StageUtil.h"
#include "Common/ui/Res.h"
#include "GameScene/Board/AimDots.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Logic/PlayScreen.h"
#include "GameScene/Rules/BubbleType.h"
#include "GameScene/Rules/Matching.h"
#include "GameScene/Rules/SkillCells.h"
#include "GameScene/Teach/LevelTeaching.h"
#include "engine/core/Director.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteAnimate.h"
#include "engine/render/AnimationCache.h"

using board::BubbleType;
using board::GridCell;
using board::SkillKind;

namespace {

// The effect's frame animation when it is loaded, else a wait of its length: the headless
// level keeps the same timing without the pictures.
std::shared_ptr<engine::FiniteTimeAction> effectAnimation(const char* name, float seconds) {
  if (auto* cache = engine::director().animationCache()) {
    if (auto animation = cache->animation(name)) return engine::SpriteAnimate::create(animation);
  }
  return engine::DelayTime::create(seconds);
}

// A sprite that plays the effect once, runs `onEnd` and goes.
void playEffectSprite(engine::Node& parent, const char* frame, engine::Vec2 at, int z,
                      float rotation, const char* animation, float seconds,
                      std::function<void()> onEnd = {}) {
  auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
  sprite->setPosition(at);
  sprite->setRotation(rotation);
  parent.addChild(sprite, z);
  // The callback stands before RemoveSelf, so it runs while the sprite that carries the sequence
  // is still in the tree. Fire and ice release their pending removals in it, so losing it would
  // leave the count above zero.
  engine::Sequence::Steps steps{effectAnimation(animation, seconds)};
  if (onEnd) steps.push_back(engine::CallFunc::create(std::move(onEnd)));
  steps.push_back(engine::RemoveSelf::create());
  sprite->runAction(engine::Sequence::create(std::move(steps)));
}

// The result counts from 1, so a button's table place is the index minus 1. 0 marks an unknown
// name, on which fillSkill changes nothing.
int skillIndex(const std::string& name) {
  if (name == "Fire") return 1;
  if (name == "Flash") return 2;
  if (name == "Ice") return 3;
  if (name == "Wind") return 4;
  return 0;
}

}  // namespace

void GameLogic::chargeSkill(int colour) {
  // Pops made by a skill do not charge a button: processSkillBubble sets skillUsed, and it stays
  // set until shootBubble clears it for the next shot.
  if (!board::isBubbleColor(colour) || skillUsed) return;
  SkillButton& button = skillBtnTable[static_cast<size_t>(colour - 1)];
  if (!button.offered || button.charged) return;
  ++button.currBubbleCount;
  // With a need of 10, the tenth pop sets the count back to 0 and marks the button charged. Later
  // pops return at the test above, so nothing is saved up towards the next charge.
  if (button.currBubbleCount >= button.need) {
    button.currBubbleCount = 0;
    button.charged = true;
    PlayEffect(Res::SkillReadyEffect);
    if (levelTeaching) levelTeaching->onSkillCharged(colour);
  }
  play().updateSkillUI();
}

void GameLogic::fillSkill(const std::string& skillName) {
  const int index = skillIndex(skillName);
  if (index == 0) return;
  SkillButton& button = skillBtnTable[static_cast<size_t>(index - 1)];
  button.currBubbleCount = 0;
  button.charged = true;
  play().fillSkill(index);
  PlayEffect(Res::SkillReadyEffect);
}

void GameLogic::changeShootBubbleToSkillBubble(int tag) {
  // Tags 401 to 404 stand for indices 1 to 4, so 403 gives 3. Other tags, or an empty ready slot,
  // change nothing.
  if (!readyBubble || tag < 401 || tag > 404) return;
  const int index = tag - 400;
  readyBubble->setSkillBubble(static_cast<SkillKind>(index));
  updateGuideLinePoints(index);
  PlayEffect(Res::BubbleChangeEffect);
}

// The four skills each turn their own bubble into a plain BUBBLE, here or in their remove method.
// Without that, two skill bubbles within each other's reach would keep setting each other off
// through skillRemoveBubble.
void GameLogic::processSkillBubble(GridCell cell) {
  Bubble* b = getBubble(cell);
  if (!b) return;
  skillUsed = true;
  switch (b->skill) {
    case SkillKind::Fire:
      fireRemove(cell, board::boardToLevel(b->getPosition(), nodeOffset()));
      PlayEffect(Res::FireEffect);
      break;
    case SkillKind::Wind:
      b->type = BubbleType::BUBBLE;  // its own removal must not set it off again
      windRemove(cell);
      PlayEffect(Res::WindEffect);
      break;
    case SkillKind::Ice:
      iceRemove(cell);
      PlayEffect(Res::IceEffect);
      break;
    case SkillKind::Flash:
      b->skill = SkillKind::None;
      b->type = BubbleType::BUBBLE;
      // The Flash bubble takes the flash colour as well, since the later search starts from its
      // cell and follows that colour.
      b->setColor(board::kFlashColor);
      flashRemove(cell);
      PlayEffect(Res::FlashEffect);
      break;
    case SkillKind::None:
      break;
  }
}

void GameLogic::explodeSkillBubbles() {
  // The list moves into a local, so the loop does not depend on the member while effects run.
  const auto cells = std::move(hitSkillBubbleTable);
  hitSkillBubbleTable.clear();
  for (const GridCell cell : cells) {
    Bubble* b = getBubble(cell);
    // The bubble is looked up and tested afresh, because an earlier entry may have dealt with it.
    // A Flash sets off a Wind in its area at once, which turns the Wind plain; when the loop
    // reaches that cell it must not go a second time.
    if (b && !b->removed && b->type == BubbleType::SKILL_BUBBLE) processSkillBubble(cell);
  }
}

void GameLogic::skillRemoveBubble(GridCell cell) {
  Bubble* b = getBubble(cell);
  if (!b) return;
  // A skill bubble that is hit is set off instead of removed; its own effect takes it off the
  // board.
  if (b->type == BubbleType::SKILL_BUBBLE) {
    if (!b->removed) processSkillBubble(cell);
    return;
  }
  // A bubble that is already of type BUBBLE but still carries a lock group is spared, though its
  // type alone would let it go.
  const bool freedChain = b->type == BubbleType::BUBBLE && b->lockGroup != 0;
  if (!board::isRemoveableBubble(b->type) || freedChain || b->removed) return;
  b->skillRemove = true;
  doRemoveBubble(b, true, false);
}

void GameLogic::fireRemove(GridCell cell, engine::Vec2 centre) {
  for (const board::FireCell& f : board::fireCells(cell)) {
    // The count rises for the whole area in this loop, while the removals run later from actions.
    // With seven cells it stands at 7, and the seventh release brings it to 0 and starts the drop.
    // shootBubble refuses a new shot while it is above 0.
    ++removeCount;
    if (f.layer == 0) {
      // Layer 0 is the Fire bubble itself. It becomes plain now but stays until its flame time is
      // over, so another effect may remove it first; the callback therefore tests removed again.
      if (Bubble* fire = getBubble(cell)) fire->type = BubbleType::BUBBLE;
      delayCall(
          board::kFireFlameSeconds,
          [this, cell] {
            if (removeCount > 0) --removeCount;
            if (Bubble* b = getBubble(cell); b && !b->removed) doRemoveBubble(b, true, false);
            if (removeCount == 0) dropUnconnectedBubbles();
          },
          scene);
      continue;
    }
    const double delay = board::fireLightDelay(f.layer);
    if (delay <= 0) {
      fireRemoveBubble(f.cell, centre, f.layer);
    } else {
      delayCall(
          static_cast<float>(delay),
          [this, target = f.cell, centre, layer = f.layer] {
            fireRemoveBubble(target, centre, layer);
          },
          scene);
    }
  }
}

void GameLogic::fireRemoveBubble(GridCell cell, engine::Vec2 centre, int) {
  const engine::Vec2 at = board::getBubblePos(cell, lvTotalRowNum);
  playEffectSprite(scene, "huo_shifang_01.png", at, GameConfig::BubbleZOrder + 10,
                   board::flameRotation(at, centre), "FireSkillUse",
                   static_cast<float>(board::kFireFlameSeconds), [this, cell] {
                     // The count goes down before the removal and is tested after it. If the last
                     // flame hits an Ice bubble, the count goes from 1 to 0, iceRemove adds its
                     // own holds, and the test fails, so the drop waits for the ice too.
                     if (removeCount > 0) --removeCount;
                     skillRemoveBubble(cell);
                     if (removeCount == 0) dropUnconnectedBubbles();
                   });
}

void GameLogic::windRemove(GridCell cell) {
  const auto steps = board::windSteps(cell);
  // One hold per step, not per cell, since one callback clears a whole step. The holds are taken
  // before the Wind bubble's own removal, so that removal runs with the later steps already
  // counted.
  removeCount += static_cast<int>(steps.size());
  if (Bubble* wind = getBubble(cell)) doRemoveBubble(wind, true, false);
  for (const board::WindStep& step : steps) {
    delayCall(
        static_cast<float>(step.delay),
        [this, cells = step.cells] {
          if (removeCount > 0) --removeCount;
          for (const GridCell c : cells) skillRemoveBubble(c);
          if (removeCount == 0) dropUnconnectedBubbles();
        },
        scene);
  }
  // This sprite has no end callback: the picture holds no removal, and the steps above keep their
  // own time.
  playEffectSprite(scene, "feng_shifang_01.png",
                   board::getBubblePos(cell, lvTotalRowNum) + engine::Vec2{0, 180}, 11, 0,
                   "WindSkillUse", 20 * 0.0333f);
}

void GameLogic::iceRemove(GridCell cell) {
  Bubble* ice = getBubble(cell);
  if (!ice) return;
  ++removeCount;
  // Turned plain before the timed cells start, so a neighbouring effect cannot set it off again
  // while it waits for its own removal.
  ice->type = BubbleType::BUBBLE;
  playEffectSprite(*bubbleNode, "bing_shifang_01.png", ice->getPosition() + engine::Vec2{0, -25},
                   GameConfig::BubbleZOrder + 100, 90, "IceSkillUse",
                   static_cast<float>(board::kIceOwnSeconds), [this, cell] {
                     if (removeCount > 0) --removeCount;
                     if (Bubble* b = getBubble(cell); b && !b->removed) {
                       doRemoveBubble(b, true, false);
                     }
                     if (removeCount == 0) dropUnconnectedBubbles();
                   });
  for (const board::TimedCell& t : board::iceCells(boardView(), cell)) {
    ++removeCount;
    // Positions here are those of the board node, because the sprite becomes a child of
    // bubbleNode. Fire and wind add theirs to the scene and take them from getBubblePos.
    const engine::Vec2 at = board::cellPosition(t.cell) + engine::Vec2{2, -25};
    delayCall(
        static_cast<float>(t.delay),
        [this, target = t.cell, at] {
          if (removeCount > 0) --removeCount;
          skillRemoveBubble(target);
          if (removeCount == 0) dropUnconnectedBubbles();
          // Unlike fire, which removes a bubble when its flame ends, ice removes it first and then
          // plays the picture, which holds no count.
          if (bubbleNode) {
            playEffectSprite(*bubbleNode, "bing_shifang_01.png", at, GameConfig::BubbleZOrder + 100,
                             90, "IceSkillUse", static_cast<float>(board::kIceOwnSeconds));
          }
        },
        scene);
  }
}

void GameLogic::flashRemove(GridCell cell) {
  Bubble* flash = getBubble(cell);
  if (!flash) return;
  // One hold covers the whole flash, because its area pops from a single delayed call.
  ++removeCount;
  flash->removed = true;  // the colour search passes through it without listing it
  playEffectSprite(*bubbleNode, "flash_shifang_01.png", flash->getPosition(),
                   GameConfig::BubbleZOrder + 100, 0, "FlashSkillUse", 11 * 0.06f);
  for (const GridCell c : board::flashCells(cell)) {
    Bubble* b = getBubble(c);
    if (!b || b->removed) continue;
    if (b->type == BubbleType::SKILL_BUBBLE) {
      // Skill bubbles in the area go off at once, so their holds are added while the flash still
      // has its own.
      processSkillBubble(c);
    } else if (board::isFlashableBubble(b->type)) {
      b->skillRemove = true;
      // The new colour is what marks the area: findMatch later gathers these bubbles by following
      // it from the Flash cell.
      b->setColor(board::kFlashColor);
    }
  }
  delayCall(
      static_cast<float>(board::kFlashPopDelay),
      [this, cell] {
        if (removeCount > 0) --removeCount;
        board::MatchSearch search;
        // The search works on its own copy of the count, which is taken back after findMatch with
        // whatever the search added.
        search.removeCount = removeCount;
        bubbleTable.eachBubble([&](Bubble& b) {
          b.searched = false;
          // Bubbles already on their way out are named to the search. The Flash bubble is among
          // them, as its removed flag was set above, and so it is taken separately at the end.
          if (b.removed) search.removed.insert(b.cell());
        });
        // The fill lists only what the removal will take: a chain freed in this shot is
        // left out, so nothing it refuses holds the count.
        board::findMatch(boardView(), cell, board::kFlashColor, search);
        for (const auto& entry : search.bubbleMatchTable) {
          if (Bubble* b = getBubble(entry.cell)) {
            b->searched = true;
            // The wait grows with the distance in steps: an entry with delaySteps 3 gets three
            // times the base delay.
            b->tm = entry.delaySteps * GameConfig::BUBBLE_REMOVE_DELAY_BASE;
          }
        }
        // removeMatchedBubbles takes no arguments, so the table and the count must be back in the
        // members before it is called.
        bubbleMatchTable = std::move(search.bubbleMatchTable);
        removeCount = search.removeCount;
        removeMatchedBubbles();
        // The bubble already has removed set when it is handed over, as in dragonEggRemove; both
        // pass true as the fourth argument.
        if (Bubble* b = getBubble(cell)) doRemoveBubble(b, true, false, true);
        if (removeCount == 0) dropUnconnectedBubbles();
      },
      scene);
}

void GameLogic::processColorBubble(GridCell cell) {
  if (Bubble* ball = getBubble(cell)) directRemove(ball);
  colorBallUsed = false;
  // Cleared once before the loop, so matches of several neighbouring colours gather in one table
  // and go in one removal, without leftovers from an earlier search.
  bubbleMatchTable.clear();
  for (const GridCell n : board::neighbourCells(cell, board::kScanOrder)) {
    Bubble* b = getBubble(n);
    if (b && !b->removed && board::isRemoveableBubble(b->type) && b->color != board::NoColor) {
      findColorBubbleMatchedBubbles(n, b->color);
    }
  }
  removeMatchedBubbles();
  PlayEffect(Res::ColorBubbleEffect);
  dropUnconnectedBubbles();
}

void GameLogic::dragonEggRemove(GridCell cell) {
  PlayEffect(Res::DragonBubbleEffect);
  const int maxRow = board::phoenixMaxRow(boardView(), cell);
  auto phoenix = engine::Sprite::createWithSpriteFrameName("HYh_01.png");
  phoenix->setPosition(360, board::getBubblePos({maxRow, cell.col}, lvTotalRowNum).y - 180);
  phoenix->setScale(3);
  scene.addChild(phoenix, 110);
  // The fallback wait is about 0.77 s, so four rounds take about 3.06 s, slightly longer than the
  // 3 s climb. The sprite goes when the longer of the two ends.
  phoenix->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::Repeat::create(effectAnimation("Phoenix", 23 * 0.0333f), 4),
                            engine::MoveBy::create(3, {0, 1000})),
      engine::RemoveSelf::create()));
  if (Bubble* egg = getBubble(cell)) directRemove(egg);
  for (const board::TimedCell& t : board::phoenixCells(boardView(), cell, maxRow)) {
    ++removeCount;
    delayCall(
        static_cast<float>(t.delay),
        [this, target = t.cell] {
          // The hold is released even if the cell has emptied since it was chosen; otherwise the
          // count would not reach 0 and the drop would not come.
          if (removeCount > 0) --removeCount;
          Bubble* b = getBubble(target);
          if (b && !b->removed && board::isRemoveableBubble(b->type)) {
            b->removed = true;
            doRemoveBubble(b, true, false, true);
          }
          if (removeCount == 0) dropUnconnectedBubbles();
        },
        scene);
  }
}

void GameLogic::updateSkill() {}
