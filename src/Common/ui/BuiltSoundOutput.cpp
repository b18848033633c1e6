/*
 * Maps each sound name through soundFile before passing it on; with no inner output, calls do
 * nothing.
 */
#include "Common/ui/BuiltSoundOutput.h"

#include "Common/ui/ResourcePaths.h"

void BuiltSoundOutput::playEffect(const std::string& file) {
  if (inner_) inner_->playEffect(soundFile(file));
}

void BuiltSoundOutput::playMusic(const std::string& file, bool loop) {
  if (inner_) inner_->playMusic(soundFile(file), loop);
}
