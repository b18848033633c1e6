#include "Common/services/HostServices.h"

#include <stdexcept>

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
  purchase.registerEntryPoint();
}

HostServices& hostServices() {
  if (!installed()) throw std::logic_error("host services used before start-up made them");
  return *installed();
}

bool hasHostServices() {
  return installed() != nullptr;
}

void installHostServices(std::unique_ptr<HostServices> services) {
  installed() = std::move(services);
}
