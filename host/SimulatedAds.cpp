/*
 * Plays ads as log lines, an optional screen and a delayed step. The settings are held by
 * reference and read at each call, so they must outlive this object and a change shows at the next
 * ad. The returned answer only accepts the video; its result comes later through the callback
 * handle.
 */
#include "host/SimulatedAds.h"

#include "engine/base/Log.h"
#include "host/GameEntry.h"

namespace host {

SimulatedAds::SimulatedAds(const DesktopHostSettings& settings, Later later, Screen screen)
    : settings_(settings), later_(std::move(later)), screen_(std::move(screen)) {}

HostAnswer SimulatedAds::showInterstitial(const std::string& where) {
  if (!settings_.interstitialReady) {
    ENGINE_LOG_I("host: no interstitial ready (%s)", where.c_str());
    return HostAnswer::failed();
  }
  ENGINE_LOG_I("host: interstitial shown (%s)", where.c_str());
  if (screen_) screen_("Ad", settings_.interstitialSeconds);
  later_(settings_.interstitialSeconds,
         [](GameEntry&) { ENGINE_LOG_I("host: interstitial closed"); });
  return HostAnswer::done();
}

HostAnswer SimulatedAds::isVideoAdAvailable() const {
  return HostAnswer::done(settings_.videoAvailable);
}

HostAnswer SimulatedAds::showVideoAd(int level, int callbackHandle) {
  // Only the exact text "yes" plays a video; any other value leads to "no_fill" after 0.1 seconds.
  const bool ready = settings_.videoAvailable == "yes";
  const std::string answer = ready ? settings_.videoAnswer : "no_fill";
  ENGINE_LOG_I("host: rewarded video for level %d %s", level, ready ? "playing" : "not ready");
  if (ready && screen_) screen_("Video", settings_.videoSeconds);
  later_(ready ? settings_.videoSeconds : 0.1,
         [callbackHandle, answer](GameEntry& game) { game.runCallback(callbackHandle, answer); });
  return HostAnswer::done();
}

}  // namespace host
