/*
 * Turns a level's numeric flag code into the kind, colour and extra data of a bubble, and a
 * chain's or lock's overlay digits into a picture. decodeBubbleCode finds the range that holds the
 * code and fills the result through small helpers; a code in no range, or one whose colour part is
 * invalid, gives nullopt. Overlay digits are passed on unchecked, since chainOverlay tests the
 * picture digit itself.
 */
#include "GameScene/Rules/BubbleCode.h"

namespace board {

namespace {

// Digits of an eight-digit chain or lock code, counted from the left.
int chainDigit(long long code, int digit) {
  // Digit 1 needs seven divisions to reach the units place and digit 8 needs none. For 12304502,
  // digit 3 takes five divisions, leaving 123, and 123 % 10 is 3.
  long long value = code;
  for (int i = digit; i < 8; ++i) value /= 10;
  return static_cast<int>(value % 10);
}

// A colour 1..4 the code fixes, or 99 for a drawn one; anything else names no picture.
bool colourOrRandom(long long value) {
  return isBubbleColor(static_cast<int>(value)) || value == RANDOM_STANDARD_BUBBLE;
}

BubbleCodeInfo coloured(BubbleType type, long long colour) {
  BubbleCodeInfo info;
  info.type = type;
  // A drawn colour leaves color at NoColor, so drawnColor has to be looked at before a bubble is
  // taken as colourless. Any other value is stored as it is, so its range must be settled before
  // the call.
  if (colour == RANDOM_STANDARD_BUBBLE) {
    info.drawnColor = true;
  } else {
    info.color = static_cast<int>(colour);
  }
  return info;
}

BubbleCodeInfo colourless(BubbleType type) {
  BubbleCodeInfo info;
  info.type = type;
  return info;
}

std::optional<BubbleCodeInfo> chainOrLock(BubbleType type, long long code) {
  // 12304502 gives colour 02, lock group 04 + 1 = 5, direction 2 and picture 3; digits 1 and 6 are
  // not read here.
  const long long colour = chainDigit(code, 7) * 10 + chainDigit(code, 8);
  // Colour digits such as 05 or 00 refuse the whole code, while odd overlay digits are let
  // through.
  if (!colourOrRandom(colour)) return std::nullopt;
  BubbleCodeInfo info = coloured(type, colour);
  info.lockGroup = chainDigit(code, 4) * 10 + chainDigit(code, 5) + 1;
  info.overlayDirection = chainDigit(code, 2);
  info.overlayPicture = chainDigit(code, 3);
  return info;
}

}  // namespace

std::optional<BubbleCodeInfo> decodeBubbleCode(long long code) {
  // The ranges are tried in this order and the first that holds the code decides: 20000000
  // lies in the chain range and the lock range and is a chain.
  if (code >= STANDARD_BUBBLE_START && code <= STANDARD_BUBBLE_END) {
    return coloured(BubbleType::BUBBLE, code);
  }
  if (code == RANDOM_STANDARD_BUBBLE) return coloured(BubbleType::BUBBLE, RANDOM_STANDARD_BUBBLE);
  if (code >= ANIMAL_BUBBLE_START && code <= ANIMAL_BUBBLE_END) {
    // The range already limits the difference to 1..4 (503 gives colour 3), so no colour test is
    // needed.
    return coloured(BubbleType::ANIMAL_BUBBLE, code - 500);
  }
  if (code == RANDOM_ANIMAL_BUBBLE) {
    return coloured(BubbleType::ANIMAL_BUBBLE, RANDOM_STANDARD_BUBBLE);
  }
  if (code >= SKILL_BUBBLE_START && code <= SKILL_BUBBLE_END) {
    BubbleCodeInfo info = colourless(BubbleType::SKILL_BUBBLE);
    // 401 becomes 1 (Fire) and 404 becomes 4 (Wind); the + 1 skips None.
    info.skill = static_cast<SkillKind>(code - SKILL_BUBBLE_START + 1);
    return info;
  }
  if (code == IRON_BUBBLE) return colourless(BubbleType::IRON_BUBBLE);
  if (code == THORN_BUBBLE) return colourless(BubbleType::THORN_BUBBLE);
  if (code == CRYSTAL_BUBBLE) return colourless(BubbleType::CRYSTAL_BUBBLE);
  if (code == VARY_BUBBLE) return coloured(BubbleType::VARY_BUBBLE, RANDOM_STANDARD_BUBBLE);
  if (code == DEATH_BUBBLE) return colourless(BubbleType::DEATH_BUBBLE);
  if (code == CLOUD_BUBBLE) return colourless(BubbleType::CLOUD_BUBBLE);
  if (code >= GROUP_VARY_BUBBLE_START && code <= GROUP_VARY_BUBBLE_END) {
    BubbleCodeInfo info = coloured(BubbleType::GROUP_VARY_BUBBLE, RANDOM_STANDARD_BUBBLE);
    // The code itself is the group's key, so cells with the same code can be given one shared
    // colour.
    info.group = static_cast<int>(code);
    return info;
  }
  if (code >= ICE_BUBBLE_START && code <= ICE_BUBBLE_END) {
    return coloured(BubbleType::ICE_BUBBLE, code - 1000);
  }
  if (code >= CHAIN_START && code <= CHAIN_END) return chainOrLock(BubbleType::CHAIN_BUBBLE, code);
  if (code >= LOCK_START && code <= LOCK_END) return chainOrLock(BubbleType::LOCK_BUBBLE, code);
  if (code >= DEC_BUBBLE_START && code <= DEC_BUBBLE_END) {
    // This range is wider than the valid colours: 2003 is colour 3 and 2099 is drawn, but 2050
    // would be colour 50 and is refused.
    if (!colourOrRandom(code - 2000)) return std::nullopt;
    return coloured(BubbleType::DEC_BUBBLE, code - 2000);
  }
  if (code >= ADD_BUBBLE_START && code <= ADD_BUBBLE_END) {
    if (!colourOrRandom(code - 3000)) return std::nullopt;
    return coloured(BubbleType::ADD_BUBBLE, code - 3000);
  }
  if (code >= CHARGE_SKILL_BUBBLE_START && code <= CHARGE_SKILL_BUBBLE_END) {
    return coloured(BubbleType::CHARGE_SKILL_BUBBLE, code - 600);
  }
  return std::nullopt;
}

std::optional<ChainOverlay> chainOverlay(BubbleType type, int overlayDirection,
                                         int overlayPicture) {
  if (type != BubbleType::CHAIN_BUBBLE && type != BubbleType::LOCK_BUBBLE) return std::nullopt;
  if (overlayPicture < 1 || overlayPicture > 3) return std::nullopt;
  ChainOverlay overlay;
  const bool chain = type == BubbleType::CHAIN_BUBBLE;
  if (overlayPicture == 2) {
    overlay.frame = chain ? "suolian.png" : "soutou_shuang.png";
  } else {
    overlay.frame = chain ? "suolianwei.png" : "soutou_dan.png";
    // The end pieces share one picture: a chain's left end and a lock's right end mirror it.
    overlay.mirrored = chain ? overlayPicture == 1 : overlayPicture == 3;
  }
  if (overlayDirection == 1) overlay.rotation = -60;
  if (overlayDirection == 3) overlay.rotation = 60;
  return overlay;
}

}  // namespace board
