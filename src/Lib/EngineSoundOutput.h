#pragma once

#include "Lib/SoundOutput.h"

namespace engine {
class Audio;
}

// Sends the game's sounds to the engine's audio, which outlives it.
class EngineSoundOutput final : public SoundOutput {
 public:
  explicit EngineSoundOutput(engine::Audio& audio) : audio_(audio) {}
  void playEffect(const std::string& file) override;
  void playMusic(const std::string& file, bool loop) override;

 private:
  engine::Audio& audio_;
};
