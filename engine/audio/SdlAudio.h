#pragma once

#include <memory>
#include <string>

#include "engine/audio/Audio.h"

namespace engine {

// Opens the audio device through SDL_mixer; nullptr (with the reason in `failure`) when
// there is none. Use createAudio() instead, which falls back to silence.
std::unique_ptr<Audio> openSdlAudio(const std::string& resourceDir, std::string& failure);

}  // namespace engine
