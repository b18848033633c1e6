#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Random.h"

namespace engine {
class Clock;
}

class HostBridge;
class User;
struct ConfigTable;

// The host's ads and the remote configuration: fetching and applying the configuration
// once per start, deciding on interstitials after a level, and rewarded videos.
class Ad final {
 public:
  // `Placement` of a rewarded video.
  enum class Placement { Unkown = 0, Lottery = 1, LifeUseup = 2, GamePlay = 3 };

  // The interstitial draws come from a random source of this service's own, so showing
  // ads never disturbs the game's draws.
  Ad(HostBridge& bridge, User& user, const ConfigTable& config, const engine::Clock& clock,
     uint64_t randomSeed);

  // Asks the host for the remote configuration; the answer comes later.
  void getRemoteConfigParameter();
  // The answer: parsed, logged key by key and saved into the player record.
  void onRemoteConfig(const std::optional<std::string>& text);

  // Offers an interstitial after a level (true after a win).
  void displayAdmobInterstitialAd(bool isLevelWin);
  // The odds in percent for the player's level, or nothing when no ad may show at all.
  std::optional<int> interstitialOdds(bool isLevelWin) const;

  // Android only: the host has a rewarded video ready.
  bool isVideoAdAvailable();
  bool isRewardVideoCDTimeReached(Placement placement) const;
  bool isLotteryRewardVideoCDTimeReached() const;
  bool isLifeUseupRewardVideoCDTimeReached() const;
  // Android only. `callback` runs once when the video was watched to the end. A video
  // started without one (LifeUseup, GamePlay) rewards through the purchase entry point
  // with "1000" instead, so each completed video gives exactly one reward.
  void displayRewardVideoAd(Placement placement, std::function<void()> callback = {});

 private:
  HostBridge& bridge_;
  User& user_;
  const ConfigTable& config_;
  const engine::Clock& clock_;
  engine::Random random_;
  std::optional<int> iosConfigHandler_;
};
