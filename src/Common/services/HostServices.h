#pragma once

#include <cstdint>
#include <memory>

#include "Common/services/Ad.h"
#include "Common/services/Analytics.h"
#include "Common/services/HostBridge.h"
#include "Common/services/Purchase.h"
#include "Common/services/PushService.h"

namespace engine {
class Clock;
}

// The host services of one run, made at start-up once the player record exists: the
// bridge (`HostBridge`, with `targetPlatform`) and the service modules over it (`Ad`,
// `Analytics`, `PushService`, the purchases). Screens reach them through hostServices().
class HostServices final {
 public:
  // `native` is the phone's host or the desktop one; `adSeed` seeds the ads' own random
  // source.
  HostServices(host::Platform targetPlatform, host::NativeHost* native, User& user,
               const ConfigTable& config, const engine::Clock& clock, uint64_t adSeed,
               std::string activityClass = HostBridge::kDefaultActivityClass);
  HostServices(const HostServices&) = delete;
  HostServices& operator=(const HostServices&) = delete;

  // Keeps the native host for the run (the desktop one is made with the services).
  void keepNativeHost(std::unique_ptr<host::NativeHost> native) { native_ = std::move(native); }

 private:
  std::unique_ptr<host::NativeHost> native_;  // goes last: the bridge may point to it

 public:
  HostBridge bridge;
  Analytics analytics;
  PushService push;
  Ad ad;
  Purchase purchase;
};

// The run's services; valid between installHostServices and the end of the run.
HostServices& hostServices();
bool hasHostServices();
void installHostServices(std::unique_ptr<HostServices> services);
