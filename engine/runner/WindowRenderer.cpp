/*
 * Turns the renderer setting, the SDL driver name and the presence of a GPU into one
 * software-or-not choice.
 */
#include "engine/runner/WindowRenderer.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

std::optional<WindowRenderer> parseWindowRenderer(const std::string& text) {
  if (text == "auto") return WindowRenderer::Auto;
  if (text == "software") return WindowRenderer::Software;
  if (text == "accelerated") return WindowRenderer::Accelerated;
  return std::nullopt;
}

bool useSoftwareRenderer(WindowRenderer choice, const char* sdlDriver, bool hasGpu) {
  // A non-empty driver name decides alone: "opengl" gives false even when the choice is Software.
  if (sdlDriver && *sdlDriver) return std::string_view(sdlDriver) == "software";
  switch (choice) {
    case WindowRenderer::Software:
      return true;
    case WindowRenderer::Accelerated:
      return false;
    case WindowRenderer::Auto:
      break;
  }
  return !hasGpu;
}

bool machineHasGpu() {
#ifdef __linux__
  std::error_code ec;
  // With an error code, a missing /dev/dri gives an end iterator instead of throwing, so the
  // answer is false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace engine
