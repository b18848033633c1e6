#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/DesktopHostSettings.h"
#include "host/DesktopNotice.h"
#include "host/HostOverlays.h"
#include "host/JsonLineFile.h"
#include "host/Later.h"
#include "host/NativeHost.h"
#include "host/NotificationCenter.h"
#include "host/Platform.h"
#include "host/RemoteConfigSource.h"
#include "host/SimulatedAds.h"
#include "host/SimulatedFacebook.h"
#include "host/SimulatedFacebookRequests.h"
#include "host/SimulatedStore.h"

namespace engine {
class Clock;
}

namespace host {

class GameEntry;

// The desktop stand-in for the phone's native host: answers every host operation by class
// and method name, as the platform it plays. Android methods check their JNI signature;
// iOS classes exist on iPhone, iPad and Mac; on other platforms no class exists and every
// call fails. Later answers run through `defer` on the game thread.
//
// Files it writes in the data folder: analytics.log (one JSON line per analytics event),
// pages.log (one JSON line per store page opened; pages are recorded, never opened) and
// remote-config.json (installed from the resources when missing). It reads facebook.json,
// the simulated Facebook account, when there is one.
//
// In a window run the store asks the player on a prompt drawn over the running scene, and
// notifications that fall due also show as desktop notices; simulated ads are drawn in
// every run that has a scene.
class DesktopHost final : public NativeHost {
 public:
  struct Options {
    Platform platform = Platform::Android;
    std::string dataDir;
    std::string resDir;
    DesktopHostSettings settings;
    bool window = false;      // the run has a window (not headless, not a test)
    OverlayFonts fonts = {};  // what the prompt and the ads write with
  };

  DesktopHost(Options options, const engine::Clock& clock, Defer defer);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // The game side that receives callbacks and entry points; nullptr drops later answers.
  void attach(GameEntry* game) { game_ = game; }

  HostAnswer call(const HostCall& call) override;

  Platform platform() const { return options_.platform; }
  const NotificationCenter& notifications() const { return notifications_; }
  const HostOverlays& overlays() const { return overlays_; }
  const std::string& analyticsLogPath() const { return analytics_.path(); }
  const std::string& pagesLogPath() const { return pages_.path(); }
  const SimulatedFacebook& facebook() const { return facebook_; }
  // Where the simulated friends hook their replies in.
  SimulatedFacebook& facebook() { return facebook_; }
  SimulatedRequests& facebookRequests() { return requests_; }

 private:
  using Handler = std::function<HostAnswer(const HostCall& call)>;
  struct Method {
    std::string signature;  // Android only
    Handler handler;
  };

  void addAndroid(const std::string& method, const std::string& signature, Handler handler);
  void addApple(const std::string& className, const std::string& method, Handler handler);
  void registerAndroid();
  void registerApple();
  void later(double delaySeconds, std::function<void(GameEntry&)> work);
  HostAnswer recordEvent(const HostCall& call);
  HostAnswer openPage(const std::string& page, const std::string& address, const HostCall& call);

  Options options_;
  const engine::Clock& clock_;
  Defer defer_;
  GameEntry* game_ = nullptr;
  JsonLineFile analytics_;
  JsonLineFile pages_;
  RemoteConfigSource remoteConfig_;
  NotificationCenter notifications_;
  DesktopNotice desktopNotice_;
  // Before the store and the ads, which draw on it: it goes after them.
  HostOverlays overlays_;
  SimulatedStore store_;
  SimulatedAds ads_;
  SimulatedFacebook facebook_;
  SimulatedRequests requests_;
  std::optional<int> remoteConfigCallback_;
  std::map<std::string, Method> methods_;  // "Class.method"
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host
