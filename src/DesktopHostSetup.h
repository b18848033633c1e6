#pragma once

#include <memory>
#include <string>

namespace engine {
class Director;
class Settings;
}  // namespace engine

class HostServices;
class User;
struct ConfigTable;

// The host services of a desktop run. The desktop host plays `platform` (the runner's
// --platform: android, ios, mac or windows), keeps its files in `dataDir`, takes the shipped
// remote configuration from `resDir` and answers between frames on the director's
// scheduler. The bridge's pauseGame/resumeGame pause and resume the director, and errors
// raised by host answers reach the director's callback-error hook. A run of the runner
// with a window gets the store's prompt and desktop notices; the overlays write with the
// game's two faces.
std::unique_ptr<HostServices> makeDesktopHostServices(const std::string& platform,
                                                      const std::string& dataDir,
                                                      const std::string& resDir,
                                                      const engine::Settings& settings, User& user,
                                                      const ConfigTable& config,
                                                      engine::Director& director);
