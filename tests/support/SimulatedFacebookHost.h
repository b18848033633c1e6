#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "Common/progress/User.h"
#include "Common/services/HostBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "host/DesktopHost.h"
#include "support/TempDir.h"

namespace support {

// The desktop host playing a phone, with the simulated Facebook account that `facebookJson`
// describes (written as facebook.json into a data folder of its own; "" writes no file),
// and the game's bridge to it. `defer` runs the host's later answers (see onDirector);
// `front`, when given, is what the bridge calls in place of the desktop host: a wrapper that
// passes each call on to desktop().
class SimulatedFacebookHost {
 public:
  struct Options {
    host::Platform platform = host::Platform::Android;
    std::string network = "true";
    host::NativeHost* front = nullptr;
  };

  SimulatedFacebookHost(const std::string& facebookJson, const engine::Clock& clock,
                        host::Defer defer, const Options& options) {
    if (!facebookJson.empty()) std::ofstream(dir_.file("facebook.json")) << facebookJson;
    host::DesktopHost::Options desktopOptions;
    desktopOptions.platform = options.platform;
    desktopOptions.dataDir = dir_.str();
    desktopOptions.settings.network = options.network;
    desktop_ = std::make_unique<host::DesktopHost>(desktopOptions, clock, std::move(defer));
    bridge_ = std::make_unique<HostBridge>(options.platform,
                                           options.front ? options.front : desktop_.get());
    desktop_->attach(bridge_.get());
  }
  SimulatedFacebookHost(const std::string& facebookJson, const engine::Clock& clock,
                        host::Defer defer)
      : SimulatedFacebookHost(facebookJson, clock, std::move(defer), Options{}) {}

  // Later answers as one-shot timers on the engine director's scheduler.
  static host::Defer onDirector() {
    return [](double delay, std::function<void()> work) {
      engine::director().scheduler().scheduleOnce([work = std::move(work)](float) { work(); }, {},
                                                  static_cast<float>(delay));
    };
  }

  host::DesktopHost& desktop() { return *desktop_; }
  HostBridge& bridge() { return *bridge_; }
  std::string dataDir() const { return dir_.str(); }

  // The player as logged in with `id`: the account's friends in the friends list, as the
  // session's friends answer would have put them.
  void logIn(User& user, const std::string& id) const {
    user.FacebookID = id;
    for (const auto& f : desktop_->facebook().config().friends) {
      user.friendsList[f.id] = {f.name, f.picture};
    }
  }

 private:
  TempDir dir_;  // goes last, after the host that writes into it
  std::unique_ptr<host::DesktopHost> desktop_;
  std::unique_ptr<HostBridge> bridge_;
};

}  // namespace support
