#pragma once

#include <string>

#include "host/DesktopHostSettings.h"
#include "host/Later.h"
#include "host/NativeHost.h"

namespace host {

// Interstitials and rewarded videos, played from the settings: a show takes a few
// simulated seconds, then the video's completion callback gets its answer.
class SimulatedAds final {
 public:
  SimulatedAds(const DesktopHostSettings& settings, Later later);

  HostAnswer showInterstitial(const std::string& where);
  HostAnswer isVideoAdAvailable() const;
  HostAnswer showVideoAd(int level, int callbackHandle);

 private:
  const DesktopHostSettings& settings_;
  Later later_;
};

}  // namespace host
