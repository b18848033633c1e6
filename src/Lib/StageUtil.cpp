/*
 * Routes sound requests to one installed output, shared by the whole program, after checking the
 * silence setting.
 */
#include "Lib/StageUtil.h"

#include <utility>

#include "Conf/Config.h"
#include "Lib/Log.h"
#include "Lib/SoundOutput.h"

namespace {

// Created on first use, so it is ready however early a caller installs an output.
std::shared_ptr<SoundOutput>& soundOutput() {
  static std::shared_ptr<SoundOutput> output;
  return output;
}

}  // namespace

void setSoundOutput(std::shared_ptr<SoundOutput> output) {
  soundOutput() = std::move(output);
}

void PlayEffect(const std::string& file) {
  // Logged before the silence check, so a muted run still records its effects.
  Log::d("Play Effect %s", file.c_str());
  if (Config.SILENCE) return;
  if (auto& out = soundOutput()) out->playEffect(file);
}

void PlayMusic(const std::string& file, bool loop) {
  if (Config.SILENCE) return;
  if (auto& out = soundOutput()) out->playMusic(file, loop);
}
