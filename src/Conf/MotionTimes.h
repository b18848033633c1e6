#pragma once

#include <array>
#include <cstddef>

// How long the motions last that the game's rules wait for, in seconds. The motion and
// every wait for its end read the same constant here, so the two cannot drift apart.

// Dialogs: the stock motions of the game's Action kit.
inline constexpr float kDlgDropInSeconds = 0.40f;    // from the park point above to the centre
inline constexpr float kDlgRiseOutSeconds = 0.35f;   // from the centre up and out
inline constexpr float kDlgSlideInSeconds = 0.36f;   // from the left to the centre
inline constexpr float kDlgSlideOutSeconds = 0.28f;  // out past the left edge

// The end of a won level: the "JSSD" jump (14 frames of 1/30 s) before the board drops, the
// "youwin" banner, and the win dialog's stars, each this long after the one before.
inline constexpr float kWinJumpSeconds = 14 * 0.0333f;
inline constexpr float kWinBannerSeconds = 2.15f;
inline constexpr float kWinStarStepSeconds = 0.4f;

// The launcher: one move of a bubble to the next slot (the bonus balls wait on it too).
inline constexpr float kLauncherMoveSeconds = 0.2f;

// A skill press: the charge waits, flies to the ready bubble, and the swap settles after.
inline constexpr float kSkillChargeWaitSeconds = 0.1f;
inline constexpr float kSkillChargeFlightSeconds = 0.4f;
inline constexpr float kSkillSwapSettleSeconds = 0.2f;

// The map's walk to a newly opened level: the avatar's move, then from its arrival the
// current-level marker, the bobbing after the marker, and the level's entry.
inline constexpr float kWalkMoveSeconds = 0.8f;
inline constexpr float kWalkMarkerDelay = 0.8f;
inline constexpr float kWalkBobDelay = 0.2f;
inline constexpr float kWalkEntryDelay = 1.2f;
// The whole walk: from the avatar's start to the new level's entry opening.
inline constexpr float kWalkSeconds = kWalkMoveSeconds + kWalkEntryDelay;
// The first start: level 1 opens this long after its opening effect.
inline constexpr float kFirstLevelOpenDelay = 0.8f;

// Whether a motion's steps add up to its length here (to within rounding): motions made of
// several steps check it when they are compiled.
template <std::size_t N>
constexpr bool stepsLastFor(const std::array<float, N>& steps, float total) {
  float sum = 0;
  for (float s : steps) sum += s;
  return sum - total < 1e-4f && total - sum < 1e-4f;
}
