/*
 * Forwards each sound call unchanged to the engine audio it holds by reference.
 */
#include "Lib/EngineSoundOutput.h"

#include "engine/audio/Audio.h"

void EngineSoundOutput::playEffect(const std::string& file) {
  audio_.playEffect(file);
}

void EngineSoundOutput::playMusic(const std::string& file, bool loop) {
  audio_.playMusic(file, loop);
}
