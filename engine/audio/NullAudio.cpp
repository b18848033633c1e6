/*
 * Stands in for a sound device by appending one event per accepted call to a single list, in call
 * order. Calls that name a file pass through fileUsable first, and a refused one leaves both the
 * list and the current track as they were. Volumes are stored and recorded after clamping, so 1.5
 * appears as 1.
 */
#include "engine/audio/NullAudio.h"

#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

bool NullAudio::fileUsable(const std::string& file) {
  if (resourceDir_.empty()) return true;
  // With an error_code, a lookup that fails counts as a missing file instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_regular_file(resolveAudioPath(resourceDir_, file), ec)) return true;
  if (missingLogged_.insert(file).second) {
    ENGINE_LOG_W("audio: no sound file %s", file.c_str());
  }
  return false;
}

void NullAudio::playMusic(const std::string& file, bool loop) {
  if (!fileUsable(file)) return;
  currentMusic_ = file;
  events_.push_back({AudioEvent::Kind::PlayMusic, file, loop, 0});
}

void NullAudio::stopMusic() {
  currentMusic_.clear();
  events_.push_back({AudioEvent::Kind::StopMusic, {}, false, 0});
}

void NullAudio::preloadEffect(const std::string& file) {
  if (!fileUsable(file)) return;
  events_.push_back({AudioEvent::Kind::PreloadEffect, file, false, 0});
}

void NullAudio::playEffect(const std::string& file) {
  if (!fileUsable(file)) return;
  events_.push_back({AudioEvent::Kind::PlayEffect, file, false, 0});
}

void NullAudio::stopAllEffects() {
  events_.push_back({AudioEvent::Kind::StopAllEffects, {}, false, 0});
}

void NullAudio::setMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  events_.push_back({AudioEvent::Kind::SetMusicVolume, {}, false, musicVolume_});
}

void NullAudio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  events_.push_back({AudioEvent::Kind::SetEffectsVolume, {}, false, effectsVolume_});
}

}  // namespace engine
