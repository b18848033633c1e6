#pragma once

#include <memory>
#include <string>

class SoundOutput;

// Plays a sound effect once, unless Config.SILENCE is on. Logs "Play Effect <file>".
void PlayEffect(const std::string& file);
// Plays background music (looping or once), unless Config.SILENCE is on.
void PlayMusic(const std::string& file, bool loop);

// Installs the output the two calls above use; without one they only log.
void setSoundOutput(std::shared_ptr<SoundOutput> output);
