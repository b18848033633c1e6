#include "GameScene/Rules/BubbleCode.h"

#include "Conf/BubbleCodeRules.h"
#include "Lib/TextUtil.h"

namespace board {

namespace {

std::optional<BubbleType> typeOfKind(BubbleCodeKind kind) {
  switch (kind) {
    case BubbleCodeKind::Plain:
    case BubbleCodeKind::RandomPlain:
      return BubbleType::BUBBLE;
    case BubbleCodeKind::Kitten:
      return BubbleType::ANIMAL_BUBBLE;
    case BubbleCodeKind::Skill:
      return BubbleType::SKILL_BUBBLE;
    case BubbleCodeKind::Iron:
      return BubbleType::IRON_BUBBLE;
    case BubbleCodeKind::Thorn:
      return BubbleType::THORN_BUBBLE;
    case BubbleCodeKind::Crystal:
      return BubbleType::CRYSTAL_BUBBLE;
    case BubbleCodeKind::Vary:
      return BubbleType::VARY_BUBBLE;
    case BubbleCodeKind::Death:
      return BubbleType::DEATH_BUBBLE;
    case BubbleCodeKind::Cloud:
      return BubbleType::CLOUD_BUBBLE;
    case BubbleCodeKind::GroupVary:
      return BubbleType::GROUP_VARY_BUBBLE;
    case BubbleCodeKind::Ice:
      return BubbleType::ICE_BUBBLE;
    case BubbleCodeKind::Chain:
      return BubbleType::CHAIN_BUBBLE;
    case BubbleCodeKind::Lock:
      return BubbleType::LOCK_BUBBLE;
    case BubbleCodeKind::Minus:
      return BubbleType::DEC_BUBBLE;
    case BubbleCodeKind::Plus:
      return BubbleType::ADD_BUBBLE;
    case BubbleCodeKind::ChargeSkill:
      return BubbleType::CHARGE_SKILL_BUBBLE;
    case BubbleCodeKind::Invalid:
      break;
  }
  return std::nullopt;
}

bool isColourless(BubbleType type) {
  switch (type) {
    case BubbleType::SKILL_BUBBLE:
    case BubbleType::IRON_BUBBLE:
    case BubbleType::THORN_BUBBLE:
    case BubbleType::CRYSTAL_BUBBLE:
    case BubbleType::DEATH_BUBBLE:
    case BubbleType::CLOUD_BUBBLE:
      return true;
    default:
      return false;
  }
}

int digitsOf(long long code, int first, int last) {
  const auto value = subString(static_cast<int64_t>(code), first, last);
  return value ? static_cast<int>(*value) : 0;
}

}  // namespace

std::optional<BubbleCodeInfo> decodeBubbleCode(long long code) {
  const auto type = typeOfKind(classifyBubbleCode(code));
  if (!type) return std::nullopt;

  BubbleCodeInfo info;
  info.type = *type;
  if (!isColourless(*type)) {
    const auto fixed = fixedColorOfCode(code);
    info.color = fixed.value_or(NoColor);
    info.drawnColor = !fixed.has_value();
  }
  switch (*type) {
    case BubbleType::SKILL_BUBBLE:
      info.skill = static_cast<SkillKind>(code - SKILL_BUBBLE_START + 1);
      break;
    case BubbleType::GROUP_VARY_BUBBLE:
      info.group = static_cast<int>(code);
      break;
    case BubbleType::CHAIN_BUBBLE:
    case BubbleType::LOCK_BUBBLE:
      info.lockGroup = lockGroupOfCode(code).value_or(0);
      info.overlayDirection = digitsOf(code, 2, 2);
      info.overlayPicture = digitsOf(code, 3, 3);
      break;
    default:
      break;
  }
  return info;
}

}  // namespace board
