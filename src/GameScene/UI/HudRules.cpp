/*
 * Pure calculations that turn scores, shots, skill charge and combo counts into what the HUD
 * draws, with no state kept between calls.
 */
#include "GameScene/UI/HudRules.h"

#include "GameScene/GameConfig.h"

namespace hud {

std::optional<StarMarks> starMarks(long long star1Score, long long star2Score,
                                   long long star3Score) {
  if (star3Score <= 0) return std::nullopt;
  const auto s3 = static_cast<double>(star3Score);
  // Scores of 3000, 6000 and 10000 give marks at 0.3, 0.6 and 1.
  return StarMarks{static_cast<double>(star1Score) / s3, static_cast<double>(star2Score) / s3, 1};
}

float starMarkX(float barWidth, double p, float barX) {
  // Fraction 0 lands on the bar's left edge, barX - barWidth / 2.
  return static_cast<float>(barWidth * p * GameConfig::SCORE_BAR_OFFSET) - barWidth / 2 + barX;
}

bool shotsCounterIsRed(int shots) {
  return shots <= 5;
}

int videoRewardShots(int shotsLeft) {
  if (shotsLeft <= 0) return 0;
  if (shotsLeft <= 20) return 1;
  if (shotsLeft <= 40) return 2;
  return 3;
}

double climbSkillFill(double shown, double target) {
  // A target below the shown fill is taken at once; only rises are animated. The last step is cut
  // to fit: 90 toward 100 becomes 94, but 98 becomes 100, so the result reaches the target
  // exactly.
  if (shown >= target) return target;
  return target - shown < 4 ? target : shown + 4;
}

ComboLook comboLook(int combo) {
  if (combo >= 6) return ComboLook::Max;
  if (combo >= 3) return ComboLook::Hit;
  return ComboLook::Keep;
}

std::string multiRemoveWordFrame(const std::string& word) {
  if (word == "Cool") return "cool-1000.png";
  if (word == "Great") return "great-1000.png";
  if (word == "Amazing") return "Amazing-5000.png";
  return {};
}

}  // namespace hud
