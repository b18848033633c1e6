#pragma once

#include <memory>
#include <string>

namespace engine {

// Background music (one track at a time) and sound effects (several at once). Files are
// paths; a relative path is taken below the resource folder given to createAudio. A file
// that cannot be found or decoded logs one line (once per file) and nothing plays.
// Volumes run from 0 to 1; values outside are clamped.
class Audio {
 public:
  virtual ~Audio() = default;

  // Replaces the current track. `loop` repeats it until another track or stopMusic().
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  // Decodes an effect ahead of its first playEffect.
  virtual void preloadEffect(const std::string& file) = 0;
  virtual void playEffect(const std::string& file) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual float musicVolume() const = 0;
  virtual float effectsVolume() const = 0;
};

// The SDL_mixer backend (OGG, WAV and MP3), or the silent NullAudio when `headless` is set.
// When no audio device opens (SDL's dummy driver counts as none), one log line and
// NullAudio: a run never fails for want of sound.
std::unique_ptr<Audio> createAudio(bool headless, const std::string& resourceDir = {});

// 0..1, with NaN read as 0.
float clampVolume(float volume);
// `file` below `resourceDir` unless it is absolute or the folder is empty.
std::string resolveAudioPath(const std::string& resourceDir, const std::string& file);

}  // namespace engine
