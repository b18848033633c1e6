#pragma once

#include <optional>

// What level data may hold in a cell: the kinds of the bubble flag code, as far as a
// layout or the first-shot list needs to know them. Decoding for play belongs to the
// board; this only answers "is the code valid, and which colour does it fix".
enum class BubbleCodeKind {
  Invalid,
  Plain,        // 1-4
  RandomPlain,  // 99
  Kitten,       // 501-504, 505 random colour
  Skill,        // 401-404
  Iron,         // 303
  Thorn,        // 301
  Crystal,      // 300
  Vary,         // 302
  Death,        // 304
  Cloud,        // 305
  GroupVary,    // 700-899
  Ice,          // 1001-1004
  Chain,        // 10000000-20000000
  Lock,         // 20000001-30000000
  Minus,        // 2001-2004, 2099
  Plus,         // 3001-3004, 3099
  ChargeSkill,  // 601-604
};

// The kind of `code`; Invalid for 0 and for codes that name no bubble (5-98, 511, 1005,
// a minus code other than 2001-2004 and 2099, a chain whose digits are out of range...).
BubbleCodeKind classifyBubbleCode(long long code);

// The colour 1..4 that the code fixes, or nullopt when the bubble is colourless or its
// colour is drawn at random.
std::optional<int> fixedColorOfCode(long long code);

// Lock group (digits 4-5 plus 1) of a chain or lock code; nullopt for other kinds.
std::optional<int> lockGroupOfCode(long long code);

// Text name of the kind, for fault messages.
const char* bubbleCodeKindName(BubbleCodeKind kind);
