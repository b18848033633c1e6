/*
 * Names the bubble kinds and answers which rules apply to each of them. The three predicates are
 * separate lists that overlap without matching, so a new kind has to be weighed in each: one that
 * is left out counts as removable and flashable by default.
 */
#include "GameScene/Rules/BubbleType.h"

namespace board {

const char* bubbleTypeName(BubbleType type) {
  switch (type) {
    case BubbleType::BUBBLE:
      return "BUBBLE";
    case BubbleType::ANIMAL_BUBBLE:
      return "ANIMAL_BUBBLE";
    case BubbleType::SKILL_BUBBLE:
      return "SKILL_BUBBLE";
    case BubbleType::IRON_BUBBLE:
      return "IRON_BUBBLE";
    case BubbleType::THORN_BUBBLE:
      return "THORN_BUBBLE";
    case BubbleType::CRYSTAL_BUBBLE:
      return "CRYSTAL_BUBBLE";
    case BubbleType::VARY_BUBBLE:
      return "VARY_BUBBLE";
    case BubbleType::DEATH_BUBBLE:
      return "DEATH_BUBBLE";
    case BubbleType::CLOUD_BUBBLE:
      return "CLOUD_BUBBLE";
    case BubbleType::GROUP_VARY_BUBBLE:
      return "GROUP_VARY_BUBBLE";
    case BubbleType::ICE_BUBBLE:
      return "ICE_BUBBLE";
    case BubbleType::CHAIN_BUBBLE:
      return "CHAIN_BUBBLE";
    case BubbleType::LOCK_BUBBLE:
      return "LOCK_BUBBLE";
    case BubbleType::DEC_BUBBLE:
      return "DEC_BUBBLE";
    case BubbleType::ADD_BUBBLE:
      return "ADD_BUBBLE";
    case BubbleType::CHARGE_SKILL_BUBBLE:
      return "CHARGE_SKILL_BUBBLE";
    case BubbleType::COLOR_BUBBLE:
      return "COLOR_BUBBLE";
    case BubbleType::DRAGON_BUBBLE:
      return "DRAGON_BUBBLE";
  }
  // Reached only by a value that is no enumerator, since every kind returns inside the switch.
  return "BUBBLE";
}

bool isRemoveableBubble(BubbleType type) {
  return type != BubbleType::IRON_BUBBLE && type != BubbleType::THORN_BUBBLE &&
         type != BubbleType::CHAIN_BUBBLE;
}

bool isFlashableBubble(BubbleType type) {
  switch (type) {
    case BubbleType::IRON_BUBBLE:
    case BubbleType::THORN_BUBBLE:
    case BubbleType::SKILL_BUBBLE:
    case BubbleType::CRYSTAL_BUBBLE:
    case BubbleType::ADD_BUBBLE:
    case BubbleType::DEC_BUBBLE:
    case BubbleType::CHARGE_SKILL_BUBBLE:
      return false;
    default:
      return true;
  }
}

// Chains count here although isRemoveableBubble refuses them, so a board holding only chains still
// makes hasBubble true; clouds are the reverse case.
bool countsAsRemovable(BubbleType type) {
  return type != BubbleType::IRON_BUBBLE && type != BubbleType::THORN_BUBBLE &&
         type != BubbleType::CLOUD_BUBBLE;
}

}  // namespace board
