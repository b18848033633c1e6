/*
 * Forwards pause and resume to whichever director gDirector points at.
 */
#include "Common/run/EnginePause.h"

#include "Common/run/Globals.h"
#include "engine/core/Director.h"

void pauseGame() {
  gDirector->pause();
}

void resumeGame(const std::string&) {
  gDirector->resume();
}
