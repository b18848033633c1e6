#pragma once

#include <memory>
#include <utility>

#include "Lib/SoundOutput.h"

// Sends the game's sounds on under the names the build gives them: the game names them as
// `Res` does ("Sound/click_generic.mp3"), the build makes "Sound/click_generic.ogg"
// (soundFile, Common/ui/ResourcePaths.h).
class BuiltSoundOutput final : public SoundOutput {
 public:
  explicit BuiltSoundOutput(std::shared_ptr<SoundOutput> inner) : inner_(std::move(inner)) {}
  void playEffect(const std::string& file) override;
  void playMusic(const std::string& file, bool loop) override;

 private:
  std::shared_ptr<SoundOutput> inner_;
};
