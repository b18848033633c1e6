#pragma once

#include <optional>
#include <string>

// The plain rules of the level HUD's numbers, apart from the nodes that show them.
namespace hud {

// The score bar's star marks as fractions of the three-star score (p1, p2, p3 = 1).
struct StarMarks {
  double p1 = 0;
  double p2 = 0;
  double p3 = 1;
};
// Nothing for a three-star score that is not above 0: such a level is a data fault the
// level check refuses, and the bar must never divide by it.
std::optional<StarMarks> starMarks(long long star1Score, long long star2Score,
                                   long long star3Score);
// The x of a mark at fraction p along a bar of width w centred on barX.
float starMarkX(float barWidth, double p, float barX);

// The shots counter: the white label above 5, the pulsing red one at 5 or less.
bool shotsCounterIsRed(int shots);

// The shots a rewarded video gives with b shots left: 1 up to 20, 2 up to 40, 3 above,
// none at 0.
int videoRewardShots(int shotsLeft);

// The skill bar's shown fill climbs toward its target by 4 a frame.
double climbSkillFill(double shown, double target);

// The combo banner's picture: "max" from 6, "hit" from 3 to 5, none below.
enum class ComboLook { Keep, Hit, Max };
ComboLook comboLook(int combo);

// The banner picture of a big drop's word ("Cool", "Great", "Amazing"); empty for none.
std::string multiRemoveWordFrame(const std::string& word);

}  // namespace hud
