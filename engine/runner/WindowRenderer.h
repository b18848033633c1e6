#pragma once

#include <optional>
#include <string>

namespace engine {

// Which renderer a window draws with. Where the accelerated renderer is itself a software
// rasteriser (a machine without a graphics card runs GL on the CPU, in a dozen threads),
// SDL's own software renderer is much cheaper, so `Auto` takes it there.
enum class WindowRenderer { Auto, Software, Accelerated };

// The settings value `window.renderer`: "auto", "software" or "accelerated".
std::optional<WindowRenderer> parseWindowRenderer(const std::string& text);

// Whether to draw with the software renderer. `sdlDriver` is SDL_RENDER_DRIVER, which
// wins when set (the one way to name a particular SDL driver); `hasGpu` whether the
// machine shows a graphics device.
bool useSoftwareRenderer(WindowRenderer choice, const char* sdlDriver, bool hasGpu);

// Linux: a DRM render node exists (a graphics card or an integrated GPU). Elsewhere true.
bool machineHasGpu();

}  // namespace engine
