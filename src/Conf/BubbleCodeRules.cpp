/*
 * Sorts the numeric bubble codes of a level into kinds and reads the colour and the lock group out
 * of them. classifyBubbleCode is the one place that knows the ranges; the other readers call it
 * first and take digits or subtract a base only for a kind that has them. A code outside the
 * ranges, or with bad digits inside one, is Invalid and yields neither colour nor group.
 */
#include "Conf/BubbleCodeRules.h"

#include "Lib/TextUtil.h"

namespace {

// Digits count from 1 at the left of the eight: in 11200003 the direction is 1, the picture 2 and
// the colour 03. The group digits 4 and 5 are not tested here.
bool chainDigitsValid(long long code) {
  const auto direction = subString(code, 2, 2);
  const auto picture = subString(code, 3, 3);
  const auto color = subString(code, 7, 8);
  if (!direction || !picture || !color) return false;
  if (*direction < 1 || *direction > 3 || *picture < 1 || *picture > 3) return false;
  return (*color >= 1 && *color <= 4) || *color == 99;
}

bool colourOrRandom(long long value) {
  return (value >= 1 && value <= 4) || value == 99;
}

}  // namespace

BubbleCodeKind classifyBubbleCode(long long code) {
  // The order matters: 20000000 lies in both the chain and the lock range and is a chain.
  if (code >= 1 && code <= 4) return BubbleCodeKind::Plain;
  if (code == 99) return BubbleCodeKind::RandomPlain;
  if (code >= 501 && code <= 505) return BubbleCodeKind::Kitten;
  if (code >= 401 && code <= 404) return BubbleCodeKind::Skill;
  if (code == 303) return BubbleCodeKind::Iron;
  if (code == 301) return BubbleCodeKind::Thorn;
  if (code == 300) return BubbleCodeKind::Crystal;
  if (code == 302) return BubbleCodeKind::Vary;
  if (code == 304) return BubbleCodeKind::Death;
  if (code == 305) return BubbleCodeKind::Cloud;
  if (code >= 700 && code <= 899) return BubbleCodeKind::GroupVary;
  if (code >= 1001 && code <= 1004) return BubbleCodeKind::Ice;
  if (code >= 10000000 && code <= 20000000) {
    return chainDigitsValid(code) ? BubbleCodeKind::Chain : BubbleCodeKind::Invalid;
  }
  if (code > 20000000 && code <= 30000000) {
    return chainDigitsValid(code) ? BubbleCodeKind::Lock : BubbleCodeKind::Invalid;
  }
  if (code >= 2001 && code <= 2100) {
    // Only five codes of the hundred are valid: 2001 to 2004 and 2099. 2050 leaves 50 and is
    // Invalid.
    return colourOrRandom(code - 2000) ? BubbleCodeKind::Minus : BubbleCodeKind::Invalid;
  }
  if (code >= 3001 && code <= 3100) {
    return colourOrRandom(code - 3000) ? BubbleCodeKind::Plus : BubbleCodeKind::Invalid;
  }
  if (code >= 601 && code <= 604) return BubbleCodeKind::ChargeSkill;
  return BubbleCodeKind::Invalid;
}

std::optional<int> fixedColorOfCode(long long code) {
  // Narrower than the ranges above on purpose of the result: kitten 505 leaves 5 and a random
  // ice-free code such as 2099 leaves 99, and both give no fixed colour.
  auto colour = [](long long c) -> std::optional<int> {
    if (c >= 1 && c <= 4) return static_cast<int>(c);
    return std::nullopt;
  };
  switch (classifyBubbleCode(code)) {
    case BubbleCodeKind::Plain:
      return colour(code);
    case BubbleCodeKind::Kitten:
      return colour(code - 500);
    case BubbleCodeKind::Ice:
      return colour(code - 1000);
    case BubbleCodeKind::Minus:
      return colour(code - 2000);
    case BubbleCodeKind::Plus:
      return colour(code - 3000);
    case BubbleCodeKind::ChargeSkill:
      return colour(code - 600);
    case BubbleCodeKind::Chain:
    case BubbleCodeKind::Lock: {
      const auto c = subString(code, 7, 8);
      return c ? colour(*c) : std::nullopt;
    }
    // Kinds without a colour in their code end here, Skill among them, though 401 to 404 also end
    // in 1 to 4. A new coloured kind needs its own case, or it silently has none.
    default:
      return std::nullopt;
  }
}

std::optional<int> lockGroupOfCode(long long code) {
  const auto kind = classifyBubbleCode(code);
  if (kind != BubbleCodeKind::Chain && kind != BubbleCodeKind::Lock) return std::nullopt;
  const auto group = subString(code, 4, 5);
  if (!group) return std::nullopt;
  // The digits count groups from 0, the result from 1: 11200003 has 00 there and gives group 1. A
  // chain and a lock with the same two digits get the same number.
  return static_cast<int>(*group) + 1;
}

const char* bubbleCodeKindName(BubbleCodeKind kind) {
  // With no default case, compilers that check enum switches can point out a kind left without a
  // name. The return after the switch serves values outside the enum.
  switch (kind) {
    case BubbleCodeKind::Invalid:
      return "invalid";
    case BubbleCodeKind::Plain:
      return "plain";
    case BubbleCodeKind::RandomPlain:
      return "random";
    case BubbleCodeKind::Kitten:
      return "kitten";
    case BubbleCodeKind::Skill:
      return "skill";
    case BubbleCodeKind::Iron:
      return "iron";
    case BubbleCodeKind::Thorn:
      return "thorn";
    case BubbleCodeKind::Crystal:
      return "crystal";
    case BubbleCodeKind::Vary:
      return "question";
    case BubbleCodeKind::Death:
      return "death";
    case BubbleCodeKind::Cloud:
      return "cloud";
    case BubbleCodeKind::GroupVary:
      return "group question";
    case BubbleCodeKind::Ice:
      return "ice";
    case BubbleCodeKind::Chain:
      return "chain";
    case BubbleCodeKind::Lock:
      return "lock";
    case BubbleCodeKind::Minus:
      return "minus";
    case BubbleCodeKind::Plus:
      return "plus";
    case BubbleCodeKind::ChargeSkill:
      return "skill charge";
  }
  return "invalid";
}
