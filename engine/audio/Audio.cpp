/*
 * Chooses between the device backend and the silent one, and holds the volume and path rules that
 * both backends apply.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/base/Log.h"

namespace engine {

float clampVolume(float volume) {
  // std::clamp would hand NaN straight back, since every comparison with it is false, so it is
  // caught first.
  if (std::isnan(volume)) return 0;
  return std::clamp(volume, 0.0f, 1.0f);
}

std::string resolveAudioPath(const std::string& resourceDir, const std::string& file) {
  if (resourceDir.empty() || std::filesystem::path(file).is_absolute()) return file;
  return (std::filesystem::path(resourceDir) / file).string();
}

std::unique_ptr<Audio> createAudio(bool headless, const std::string& resourceDir) {
  if (headless) return std::make_unique<NullAudio>(resourceDir);
  std::string failure;
  if (auto audio = openSdlAudio(resourceDir, failure)) return audio;
  ENGINE_LOG_W("audio: no sound device (%s); playing silently", failure.c_str());
  return std::make_unique<NullAudio>(resourceDir);
}

}  // namespace engine
