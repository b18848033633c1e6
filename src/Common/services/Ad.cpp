/*
 * Ties the player record, the config table and the host bridge together for ads. The remote
 * configuration answer updates the player record, and the interstitial odds are read from that
 * record. A rewarded video gives the host a one-shot callback, which pays the reward and stamps
 * the time that the cooldown checks later compare with the clock. The callbacks capture this
 * object, so it must outlive any answer still pending.
 */
#include "Common/services/Ad.h"

#include "Common/progress/User.h"
#include "Common/services/HostBridge.h"
#include "Common/services/RemoteConfigData.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "engine/base/Clock.h"

Ad::Ad(HostBridge& bridge, User& user, const ConfigTable& config, const engine::Clock& clock,
       uint64_t randomSeed)
    : bridge_(bridge), user_(user), config_(config), clock_(clock), random_(randomSeed) {}

void Ad::getRemoteConfigParameter() {
  auto answer = [this](const std::string& text) { onRemoteConfig(text); };
  if (bridge_.isAndroid()) {
    const int handle = bridge_.makeCallback(answer);
    if (!bridge_.callStaticMethod("remoteConfig", nlohmann::json::array({handle}), "(I)V").ok) {
      // A failed call brings no answer, so the handle would otherwise stay in the callback table.
      bridge_.releaseCallback(handle);
      Log::e("callback remoteConfig error");
    }
    return;
  }
  if (!bridge_.hasIOSClasses()) return;
  // Drops the handler of an earlier request, so repeated calls keep just one in the table.
  if (iosConfigHandler_) bridge_.releaseCallback(*iosConfigHandler_);
  iosConfigHandler_ = bridge_.makeHandler(answer);
  if (!bridge_
           .callIOS("RemoteConfiguration", "registerScriptCallback",
                    {{"scriptcallback", *iosConfigHandler_}})
           .ok) {
    Log::e("failed to call registerScriptCallback");
    bridge_.resumeEngine();
  }
  if (!bridge_.callIOS("RemoteConfiguration", "getRemoteConfiguration").ok) {
    bridge_.resumeEngine();
  }
}

void Ad::onRemoteConfig(const std::optional<std::string>& text) {
  if (!text || text->empty()) {
    Log::e("failed to get remote configuration");
    return;
  }
  auto data = RemoteConfigData::parse(*text);
  if (!data) {
    Log::w("remote configuration is not a JSON object; the saved values stay");
    return;
  }
  for (const auto& line : data->logLines()) Log::d("%s", line.c_str());
  data->applyTo(user_);
}

// No value means that no ad may show, and the caller then skips the draw. Past the gates the level
// picks the band: a win at 7 uses WinAdmobProbability, at 8 to 20 WinAdmobProbability1, at 21 to
// 35 WinAdmobProbability2, and from 36 WinAdmobProbability3. A loss above level 7 has flat odds of
// 70.
std::optional<int> Ad::interstitialOdds(bool isLevelWin) const {
  if (!config_.DISPLAY_AD) return std::nullopt;
  if (!user_.ShowAdmobInterstitialAd || user_.MoneyPayed > 0 || user_.Level < user_.AdStartLevel) {
    return std::nullopt;
  }
  const int level = user_.Level;
  constexpr int kFailOddsAboveFirstBand = 70;
  if (level <= 7) return isLevelWin ? user_.WinAdmobProbability : user_.FailAdmobProbability;
  if (!isLevelWin) return kFailOddsAboveFirstBand;
  if (level <= 20) return user_.WinAdmobProbability1;
  if (level <= 35) return user_.WinAdmobProbability2;
  return user_.WinAdmobProbability3;
}

void Ad::displayAdmobInterstitialAd(bool isLevelWin) {
  auto odds = interstitialOdds(isLevelWin);
  if (!odds) return;
  // The ad shows when the draw does not exceed the odds: with odds of 70, a draw of 70 shows it
  // and 71 does not.
  if (*odds < random_.range(1, 100)) return;
  Log::d("display admob interstitial AD");
  if (bridge_.isAndroid()) {
    // With user_.Level at 12, the host is told 11 after a win and 12 after a loss.
    const int level = isLevelWin ? user_.Level - 1 : user_.Level;
    if (!bridge_
             .callStaticMethod("showAdmobInterstitial", nlohmann::json::array({level, isLevelWin}),
                               "(IZ)V")
             .ok) {
      Log::e("failed to display admob interstitial AD");
    }
  } else if (bridge_.hasIOSClasses()) {
    if (!bridge_.callIOS("AdMobHelper", "showAdMobInterstitial").ok) {
      Log::e("failed to display admob interstitial AD");
      bridge_.resumeEngine();
    }
  }
}

bool Ad::isVideoAdAvailable() {
  if (!bridge_.isAndroid()) return false;
  auto r = bridge_.callStaticMethod("isVideoAdAvailable", nlohmann::json::array(),
                                    "()Ljava/lang/String;");
  if (!r.ok) {
    Log::e("call callback error");
    return false;
  }
  // The answer is text, and whatever is not "yes" counts as no video; an unexpected word is also
  // logged.
  if (r.value == "yes") return true;
  if (r.value != "no") Log::e("isVideoAdAvailable return unknow value");
  return false;
}

bool Ad::isLotteryRewardVideoCDTimeReached() const {
  const int64_t stamp = user_.LotteryRewardVideoPlayTM;
  // A stamp of -1 means no cooldown is running. Otherwise the end point counts as reached: with a
  // cooldown of 600 seconds, a stamp of 1000 passes at exactly 1600.
  return stamp == -1 || clock_.epochSeconds() - stamp >= config_.LOTTERY_REWARD_VIDEO_AD_CDTM;
}

bool Ad::isLifeUseupRewardVideoCDTimeReached() const {
  const int64_t stamp = user_.LifeUseupRewardVideoPlayTM;
  return stamp == -1 || clock_.epochSeconds() - stamp >= config_.LIFEUSEUP_REWARD_VIDEO_AD_CDTM;
}

bool Ad::isRewardVideoCDTimeReached(Placement placement) const {
  switch (placement) {
    case Placement::Lottery:
      return isLotteryRewardVideoCDTimeReached();
    case Placement::LifeUseup:
      return isLifeUseupRewardVideoCDTimeReached();
    case Placement::GamePlay:
      return true;
    case Placement::Unkown:
      return false;
  }
  return false;
}

// Tests neither the cooldown nor whether a video is ready, so callers ask first.
void Ad::displayRewardVideoAd(Placement placement, std::function<void()> callback) {
  if (!bridge_.isAndroid()) return;
  auto done = [this, placement, callback = std::move(callback)](const std::string& text) {
    if (text == "success") {
      if (callback) {
        callback();
      } else {
        bridge_.runEntryPoint("nativeBuyDiamondSuccess", "1000");
      }
    }
    // Reached on any answer, not just "success", so a video that gave no reward starts the
    // cooldown too. GamePlay keeps no stamp.
    const int64_t now = clock_.epochSeconds();
    if (placement == Placement::Lottery) user_.saveInt("LotteryRewardVideoPlayTM", now);
    if (placement == Placement::LifeUseup) user_.saveInt("LifeUseupRewardVideoPlayTM", now);
  };
  const int handle = bridge_.makeCallback(std::move(done));
  if (!bridge_
           .callStaticMethod("showVideoAd", nlohmann::json::array({user_.Level, handle}), "(II)V")
           .ok) {
    bridge_.releaseCallback(handle);
    Log::e("callback showVideoAd error");
  }
}
