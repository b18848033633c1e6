#pragma once

#include <string>

// Where the game's sounds go; the engine's audio implements it, tests record the calls.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void playEffect(const std::string& file) = 0;
  virtual void playMusic(const std::string& file, bool loop) = 0;
};
