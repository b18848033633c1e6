#pragma once

#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace host {

// How the desktop host answers, read from the "host" section of settings.json. Every
// value has a default that plays a well-behaved phone (docs/settings.md lists the keys).
struct DesktopHostSettings {
  enum class StoreAnswer {
    Approve,  // the purchase goes through
    Decline,  // the player cancels: "-1" on Android, "fail" on iOS
    Restore,  // iOS answers "restore" (Android: "-1")
    Fail,     // the store cannot be reached: the call itself fails
    Never,    // the call succeeds and no answer ever comes
  };

  // When the player is asked to confirm a purchase on a drawn prompt instead of the store
  // answering from `storeAnswer` (approve and decline only: the store's own answers,
  // restore, fail and never, stay as set).
  enum class StorePrompt {
    Window,  // in a window run only
    Always,  // headless too (tests, screenshots)
    Never,
  };

  StoreAnswer storeAnswer = StoreAnswer::Approve;
  double storeDelaySeconds = 1.5;
  StorePrompt storePrompt = StorePrompt::Window;

  bool interstitialReady = true;
  double interstitialSeconds = 2.0;
  std::string videoAvailable = "yes";  // isVideoAdAvailable's answer, verbatim
  double videoSeconds = 3.0;
  std::string videoAnswer = "success";  // the completion callback's text

  std::string network = "true";            // isNetworkAvailable's answer, verbatim
  std::vector<std::string> installedApps;  // package ids and app names

  double remoteConfigDelaySeconds = 1.0;

  std::string downloadPage =
      "https://play.google.com/store/apps/details?id=com.quorvel.tamblewick.gp";
  std::string ratingPage =
      "https://play.google.com/store/apps/details?id=com.quorvel.game.plinkora";
  std::string updatePage =
      "https://play.google.com/store/apps/details?id=com.quorvel.game.plinkora";

  std::string facebookLoginAnswer = "login_success";
  double facebookDelaySeconds = 1.0;
  // Seconds into the run after which a logged-in account is logged out on the phone's side,
  // as when the player leaves Facebook in its own app; negative: never.
  double facebookSessionEndsAfterSeconds = -1;

  // A notification that falls due is also shown as a desktop notice (window runs only).
  bool desktopNotice = true;

  static DesktopHostSettings fromSettings(const engine::Settings& settings);
};

}  // namespace host
