/*
 * Passes pause and resume to the global director, ignoring resumeGame's string.
 */
#include "Common/EnginePause.h"

#include "Common/Globals.h"
#include "engine/core/Director.h"

void pauseGame() {
  gDirector->pause();
}

void resumeGame(const std::string&) {
  gDirector->resume();
}
