#pragma once

#include <optional>
#include <string>
#include <vector>

class User;

// `RemoteConfigData`: the remote configuration that tunes ads, the sister-game promotion,
// the prize wheel's daily spins and the two update switches. A boolean is on exactly when
// its value's text, trimmed, is "true"; a number key holds a JSON number or a numeric
// text, otherwise it has no number.
struct RemoteConfigData {
  bool ShowAdmobInterstitialAd = false;
  std::optional<double> WinAdmobProbability;
  std::optional<double> WinAdmobProbability1;
  std::optional<double> WinAdmobProbability2;
  std::optional<double> WinAdmobProbability3;
  std::optional<double> FailAdmobProbability;
  bool ShowAdcolonyVideoAdWorld = false;        // logged only
  bool ShowAdcolonyVideoAdLife = false;         // logged only
  std::optional<double> AdcolonyVideoAdCDTime;  // logged only
  bool EnableCrossPromotion = false;
  bool EnterGamePromotion = false;
  std::optional<double> EnterGamePromotionProbability;
  std::optional<double> AdStartLevel;
  bool DisableGame = false;
  bool BeskDisable = false;
  bool ShowAddBubbleVideo = false;
  std::optional<double> NumberOfLotteryChancePerDay;

  // Nothing when the text is not a JSON object.
  static std::optional<RemoteConfigData> parse(const std::string& text);

  // "Remote Config -> <key>: <value>", one per key, a missing number as "nil".
  std::vector<std::string> logLines() const;

  // Saves the fourteen kept keys through the player record (mirrored, flushed), booleans
  // as parsed; a number key without a number keeps its earlier value and is not saved.
  void applyTo(User& user) const;
};
