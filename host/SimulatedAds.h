#pragma once

#include <functional>
#include <string>

#include "host/DesktopHostSettings.h"
#include "host/Later.h"
#include "host/NativeHost.h"

namespace host {

// Interstitials and rewarded videos, played from the settings: a show takes a few
// simulated seconds, drawn by `screen` when given, then the video's completion callback
// gets its answer.
class SimulatedAds final {
 public:
  // Puts an ad of that caption ("Ad", "Video") on the screen for that many seconds.
  using Screen = std::function<void(const std::string& caption, double seconds)>;

  SimulatedAds(const DesktopHostSettings& settings, Later later, Screen screen = {});

  HostAnswer showInterstitial(const std::string& where);
  HostAnswer isVideoAdAvailable() const;
  HostAnswer showVideoAd(int level, int callbackHandle);

 private:
  const DesktopHostSettings& settings_;
  Later later_;
  Screen screen_;
};

}  // namespace host
