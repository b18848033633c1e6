#pragma once

#include <string>

// Entry points the host calls by name; nothing in the game calls them.

// Stops the engine's timers, actions and per-frame updates until resumeGame.
void pauseGame();
// Resumes the paused engine; the argument is ignored.
void resumeGame(const std::string& ignored = {});
