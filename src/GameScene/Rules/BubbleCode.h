#pragma once

#include <optional>

#include "GameScene/Rules/BubbleType.h"

// What a bubble flag code makes in play. The level data is checked against the same ranges
// (Conf/BubbleCodeRules.h), more strictly: a chain whose overlay digits are out of range is
// refused there, while play still makes the chain, only without its overlay.
namespace board {

inline constexpr int STANDARD_BUBBLE_START = 1;
inline constexpr int STANDARD_BUBBLE_END = 4;
inline constexpr int RANDOM_STANDARD_BUBBLE = 99;
inline constexpr int ANIMAL_BUBBLE_START = 501;
inline constexpr int ANIMAL_BUBBLE_END = 504;
inline constexpr int RANDOM_ANIMAL_BUBBLE = 505;
inline constexpr int SKILL_BUBBLE_START = 401;
inline constexpr int SKILL_BUBBLE_END = 404;
inline constexpr int IRON_BUBBLE = 303;
inline constexpr int THORN_BUBBLE = 301;
inline constexpr int CRYSTAL_BUBBLE = 300;
inline constexpr int VARY_BUBBLE = 302;
inline constexpr int DEATH_BUBBLE = 304;
inline constexpr int CLOUD_BUBBLE = 305;
inline constexpr int GROUP_VARY_BUBBLE_START = 700;
inline constexpr int GROUP_VARY_BUBBLE_END = 899;
inline constexpr int ICE_BUBBLE_START = 1001;
inline constexpr int ICE_BUBBLE_END = 1004;
inline constexpr int CHAIN_START = 10000000;
inline constexpr int CHAIN_END = 20000000;
inline constexpr int LOCK_START = 20000000;
inline constexpr int LOCK_END = 30000000;
inline constexpr int DEC_BUBBLE_START = 2001;
inline constexpr int DEC_BUBBLE_END = 2100;
inline constexpr int ADD_BUBBLE_START = 3001;
inline constexpr int ADD_BUBBLE_END = 3100;
inline constexpr int CHARGE_SKILL_BUBBLE_START = 601;
inline constexpr int CHARGE_SKILL_BUBBLE_END = 604;

// Skill index of a skill bubble, which is also the colour whose pops charge that skill.
enum class SkillKind { None = 0, Fire = 1, Flash = 2, Ice = 3, Wind = 4 };

struct BubbleCodeInfo {
  BubbleType type = BubbleType::BUBBLE;
  // 1..4, or NoColor for colourless kinds and for kinds whose colour is drawn.
  int color = NoColor;
  // The colour is drawn from the board's colours when the bubble is made.
  bool drawnColor = false;
  int group = 0;      // group code 700-899 of a group question mark, else 0
  int lockGroup = 0;  // digits 4-5 plus 1 of a chain or lock, else 0
  // Chain and lock overlay digits, as the code holds them: direction (1 turned -60 degrees,
  // 2 level, 3 turned +60) and picture (1 left end, 2 middle, 3 right end); 0 for other
  // kinds.
  int overlayDirection = 0;
  int overlayPicture = 0;
  SkillKind skill = SkillKind::None;
};

// The bubble a code makes; nullopt for 0 and for every code that names no bubble (5-98,
// 511, 1005, a minus code other than 2001-2004 and 2099, a chain of colour 05 ...).
std::optional<BubbleCodeInfo> decodeBubbleCode(long long code);

// The chain or lock picture laid over a bubble's centre.
struct ChainOverlay {
  const char* frame = "";
  bool mirrored = false;  // left to right
  int rotation = 0;       // degrees, clockwise
};
// The overlay by the code's picture and direction digits; nullopt for other kinds and for a
// picture digit outside 1..3 (no overlay, nothing rotated). A direction digit other than 1
// and 3 leaves the overlay level.
std::optional<ChainOverlay> chainOverlay(BubbleType type, int overlayDirection, int overlayPicture);

}  // namespace board
