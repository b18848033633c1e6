/*
 * Builds the simulated native host and the HostServices that use it, then connects both to the
 * director. The host's deferred answers run from the director's scheduler, and the bridge's engine
 * control and error handler call back into the director. Those lambdas hold the director by
 * reference, so it has to outlive the returned services.
 */
#include "DesktopHostSetup.h"

#include "Common/services/HostServices.h"
#include "Common/ui/UiFonts.h"
#include "Lib/Log.h"
#include "engine/core/Director.h"
#include "engine/runner/Application.h"
#include "engine/settings/Settings.h"
#include "host/DesktopHost.h"

std::unique_ptr<HostServices> makeDesktopHostServices(const std::string& platform,
                                                      const std::string& dataDir,
                                                      const std::string& resDir,
                                                      const engine::Settings& settings, User& user,
                                                      const ConfigTable& config,
                                                      engine::Director& director) {
  auto kind = host::parsePlatform(platform);
  if (!kind) {
    // An unknown name does not stop the run. The kind chosen here goes to the host and to
    // HostServices alike, so the two agree on the platform.
    Log::w("unknown platform \"%s\"; playing android", platform.c_str());
    kind = host::Platform::Android;
  }
  // Outside the runner (tests) there is no window either.
  const engine::Application* app = engine::Application::current();
  host::DesktopHost::Options options{.platform = *kind,
                                     .dataDir = dataDir,
                                     .resDir = resDir,
                                     .settings = host::DesktopHostSettings::fromSettings(settings),
                                     .window = app && !app->options().headless,
                                     .fonts = {uiFonts().title, uiFonts().body}};
  // The work runs later from the scheduler, not inside the call that asked for it. The delay is in
  // seconds and is narrowed to the scheduler's float.
  auto defer = [&director](double delay, std::function<void()> work) {
    director.scheduler().scheduleOnce([work = std::move(work)](float) { work(); }, {},
                                      static_cast<float>(delay));
  };
  auto native = std::make_unique<host::DesktopHost>(std::move(options), director.clock(), defer);
  // The ads draw from a source of their own, seeded once for the run.
  const auto adSeed = static_cast<uint64_t>(director.clock().epochSeconds()) ^ 0x5eedad5ULL;
  auto services = std::make_unique<HostServices>(
      *kind, native.get(), user, config, director.clock(), adSeed,
      settings.getString("host.activityClass", HostBridge::kDefaultActivityClass));
  // Host and services need each other: the services are built with the host's raw pointer, then
  // the host gets their bridge. This has to come before keepNativeHost, which takes the host over
  // and leaves `native` empty.
  native->attach(&services->bridge);
  services->bridge.setEngineControl([&director] { director.pause(); },
                                    [&director] { director.resume(); });
  services->bridge.setErrorHandler([&director](const std::string& message) {
    director.callbackErrors().report(message, "host answer", {});
  });
  services->keepNativeHost(std::move(native));
  return services;
}
