#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

struct AudioEvent {
  enum class Kind {
    PlayMusic,
    StopMusic,
    PreloadEffect,
    PlayEffect,
    StopAllEffects,
    SetMusicVolume,
    SetEffectsVolume
  };
  Kind kind = Kind::PlayMusic;
  std::string file;  // as the caller named it
  bool loop = false;
  float volume = 0;  // after clamping
  bool operator==(const AudioEvent&) const = default;
};

// Silent audio for headless runs and tests: it plays nothing and records every call, so a
// test can read back what would have sounded. With a resource folder it also checks that
// each file exists, and a missing one logs once and is not recorded, as the real backend
// would play nothing.
class NullAudio final : public Audio {
 public:
  NullAudio() = default;
  explicit NullAudio(std::string resourceDir) : resourceDir_(std::move(resourceDir)) {}

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void preloadEffect(const std::string& file) override;
  void playEffect(const std::string& file) override;
  void stopAllEffects() override;
  void setMusicVolume(float volume) override;
  void setEffectsVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  float effectsVolume() const override { return effectsVolume_; }

  const std::vector<AudioEvent>& events() const { return events_; }
  void clearEvents() { events_.clear(); }
  // The track playing now; empty after stopMusic() or before any.
  const std::string& currentMusic() const { return currentMusic_; }

 private:
  bool fileUsable(const std::string& file);

  std::string resourceDir_;
  std::vector<AudioEvent> events_;
  std::set<std::string> missingLogged_;
  std::string currentMusic_;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace engine
