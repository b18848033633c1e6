#pragma once

// The kind of a bubble in play (its `type`). Most come from the flag code; COLOR_BUBBLE
// (the rainbow ball) and DRAGON_BUBBLE (the phoenix egg) only from boosters.
namespace board {

enum class BubbleType {
  BUBBLE,
  ANIMAL_BUBBLE,
  SKILL_BUBBLE,
  IRON_BUBBLE,
  THORN_BUBBLE,
  CRYSTAL_BUBBLE,
  VARY_BUBBLE,
  DEATH_BUBBLE,
  CLOUD_BUBBLE,
  GROUP_VARY_BUBBLE,
  ICE_BUBBLE,
  CHAIN_BUBBLE,
  LOCK_BUBBLE,
  DEC_BUBBLE,
  ADD_BUBBLE,
  CHARGE_SKILL_BUBBLE,
  COLOR_BUBBLE,
  DRAGON_BUBBLE,
};

// Colour index of colourless kinds.
inline constexpr int NoColor = -1;

// The kind text ("BUBBLE", "ANIMAL_BUBBLE", ...).
const char* bubbleTypeName(BubbleType type);

// False for iron, thorn and chain bubbles: a removal of them changes nothing.
bool isRemoveableBubble(BubbleType type);
// False for the kinds the flash skill leaves alone.
bool isFlashableBubble(BubbleType type);
// False for iron, thorn and cloud bubbles: the kinds that do not keep a level going.
bool countsAsRemovable(BubbleType type);

// A colour a group can be made of.
constexpr bool isBubbleColor(int color) {
  return color >= 1 && color <= 4;
}

}  // namespace board
