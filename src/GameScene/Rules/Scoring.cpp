/*
 * Turns board events into points by looking up a base for the bubble's kind and, for most removals
 * in play, multiplying it by the combo factor. Removals pass through a fixed order of cases,
 * melting ice, then a collected star, then the plain base, and the first that applies decides the
 * result. Win clearing, big drops, pegs and bucket slots use flat values instead. The functions
 * hold no state, so the caller keeps the combo and the hit counts and passes them in.
 */
#include "GameScene/Rules/Scoring.h"

#include <algorithm>

#include "GameScene/GameConfig.h"

namespace board {

using namespace GameConfig;

// A combo of 0 gives factor 1 and a combo of 6 or more gives 7; a negative combo counts as 0.
int comboFactor(int combo) {
  return 1 + std::clamp(combo, 0, MaxCombo);
}

int nextCombo(int combo) {
  return std::min(std::max(combo, 0) + 1, MaxCombo);
}

namespace {

// Base score of a kind removed during play; nullopt for kinds without a score.
std::optional<int> removalBase(BubbleType type) {
  switch (type) {
    case BubbleType::BUBBLE:
      return StandardBubbleScore;
    case BubbleType::ANIMAL_BUBBLE:
      return AnimalBubbleScore;
    case BubbleType::LOCK_BUBBLE:
      return LockBubbleScore;
    case BubbleType::ICE_BUBBLE:
      return IceBubbleScore;
    case BubbleType::DEC_BUBBLE:
      return DecBubbleScore;
    case BubbleType::ADD_BUBBLE:
    case BubbleType::CHARGE_SKILL_BUBBLE:
      return AddBubbleScore;
    case BubbleType::VARY_BUBBLE:
    case BubbleType::GROUP_VARY_BUBBLE:
      return VaryBubbleScore;
    case BubbleType::CRYSTAL_BUBBLE:
      return CrystalBubbleScore;
    // Chain and iron bubbles, among others, end here, and removalScore then returns a result with
    // no popup and no points.
    default:
      return std::nullopt;
  }
}

}  // namespace

RemovalScore removalScore(const RemovalInfo& info) {
  RemovalScore out;
  const int factor = comboFactor(info.combo);
  if (info.type == BubbleType::ICE_BUBBLE && !info.forced && !info.skillRemove) {
    // A match only melts the shell: the bubble and its star stay where they are.
    out.iceMelts = true;
    // Only `shown` is set; `added` stays 0 because the bubble itself is still on the board.
    out.shown = IceBubbleScore * factor;
    return out;
  }
  // This test comes after the melting case, so an ice bubble gives up its star only when a skill
  // or a forced pop really removes it.
  if (info.star && info.type != BubbleType::ANIMAL_BUBBLE) {
    out.starCollected = true;
    out.shown = info.skillRemove ? SkillRemoveScore : StarBubbleScore * factor;
    return out;
  }
  const auto base = removalBase(info.type);
  if (!base) return out;
  // A skill pays one flat score whatever the kind and combo, but only for kinds that have a base,
  // since the others have already returned.
  out.shown = info.skillRemove ? SkillRemoveScore : *base * factor;
  out.added = out.shown;
  return out;
}

int crystalChangeScore(int combo, bool crystalSkillRemove) {
  return crystalSkillRemove ? CrystalBubbleScore : CrystalBubbleScore * comboFactor(combo);
}

int looseBubbleScore(BubbleType type, int combo) {
  switch (type) {
    case BubbleType::ANIMAL_BUBBLE:
      return AnimalBubbleScore * comboFactor(combo);
    case BubbleType::ICE_BUBBLE:
      return IceBubbleScore * comboFactor(combo);
    case BubbleType::CHAIN_BUBBLE:
      return ChainBubbleScore * comboFactor(combo);
    case BubbleType::LOCK_BUBBLE:
      return LockBubbleScore * comboFactor(combo);
    default:
      return 0;
  }
}

int loneCloudScore(int combo) {
  return CloudBubbleScore * comboFactor(combo);
}

std::optional<int> winDropScore(BubbleType type) {
  switch (type) {
    case BubbleType::ANIMAL_BUBBLE:
      return AnimalBubbleScore;
    case BubbleType::IRON_BUBBLE:
      return IronBubbleScore;
    case BubbleType::THORN_BUBBLE:
      return ThornBubbleScore;
    case BubbleType::SKILL_BUBBLE:
      return SkillBubbleScore;
    case BubbleType::VARY_BUBBLE:
      return VaryBubbleScore;
    case BubbleType::ADD_BUBBLE:
      return AddBubbleScore;
    case BubbleType::DEC_BUBBLE:
      return DecBubbleScore;
    case BubbleType::CRYSTAL_BUBBLE:
      return CrystalBubbleScore;
    case BubbleType::ICE_BUBBLE:
      return IceBubbleScore;
    case BubbleType::CHAIN_BUBBLE:
      return ChainBubbleScore;
    case BubbleType::LOCK_BUBBLE:
      return LockBubbleScore;
    default:
      return std::nullopt;
  }
}

BigDropBonus bigDropBonus(int letGo) {
  // The tiers are tested from the top down: 25 bubbles fail the first test and take Great, while 9
  // get no bonus.
  if (letGo >= 30) return {AmazingScore, MultiRemoveWord::Amazing};
  if (letGo >= 20) return {GreatScore, MultiRemoveWord::Great};
  if (letGo >= 10) return {CoolScore, MultiRemoveWord::Cool};
  return {};
}

const char* multiRemoveWordText(MultiRemoveWord word) {
  switch (word) {
    case MultiRemoveWord::Cool:
      return "Cool";
    case MultiRemoveWord::Great:
      return "Great";
    case MultiRemoveWord::Amazing:
      return "Amazing";
    case MultiRemoveWord::None:
      break;
  }
  return "";
}

int pegHitScore(int hitCount, bool goldBall) {
  // The count is of earlier hits, so a ball's first hit, with 0, pays the base alone.
  const int hits = std::max(hitCount, 0);
  return goldBall ? HitGoldPegScore + HitGoldPegCountScore * hits
                  : HitPegScore + HitPegCountScore * hits;
}

int bucketSlotScore(int tag) {
  switch (tag - BUCKET_TAG) {
    case 1:
    case 5:
      return 100;
    case 2:
    case 4:
      return 300;
    case 3:
      return 500;
    default:
      return 0;
  }
}

int starsForScore(long long score, long long star1Score, long long star2Score,
                  long long star3Score) {
  int stars = 0;
  // Counting stops at the first threshold that is unset or not beaten. With 100, 200 and 300, a
  // score of 200 earns one star, because 200 is not above 200.
  for (const long long threshold : {star1Score, star2Score, star3Score}) {
    if (threshold <= 0 || score <= threshold) break;
    ++stars;
  }
  return stars;
}

}  // namespace board
