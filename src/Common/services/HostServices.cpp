/*
 * Builds the service modules of a run over one bridge and keeps the installed set in a
 * function-local static that the free functions share. Start-up must call installHostServices()
 * before anything calls hostServices().
 */
#include "Common/services/HostServices.h"

#include <stdexcept>

#include "Common/dialogs/HostedDialog.h"
#include "Common/run/Globals.h"
#include "Conf/Config.h"

namespace {

std::unique_ptr<HostServices>& installed() {
  static std::unique_ptr<HostServices> services;
  return services;
}

}  // namespace

HostServices::HostServices(host::Platform targetPlatform, host::NativeHost* native, User& user,
                           const ConfigTable& config, const engine::Clock& clock, uint64_t adSeed,
                           std::string activityClass)
    : bridge(targetPlatform, native, std::move(activityClass)),
      analytics(bridge, user),
      push(bridge, user, config, clock),
      ad(bridge, user, config, clock, adSeed),
      purchase(bridge, user, config, clock, push) {
  // Done in the body, when the bridge and the purchases both exist.
  purchase.registerEntryPoint();
}

// The dialogs' view of the run's services is made here, above the dialogs.
DialogServices DialogServices::fromRun() {
  // Needs the player record in gUser as well as installed services; without the latter
  // hostServices() throws.
  return {*gUser, Config, hostServices()};
}

HostServices& hostServices() {
  if (!installed()) throw std::logic_error("host services used before start-up made them");
  return *installed();
}

bool hasHostServices() {
  return installed() != nullptr;
}

void installHostServices(std::unique_ptr<HostServices> services) {
  // Installing again destroys the earlier set, so references taken from hostServices() end here.
  installed() = std::move(services);
}
