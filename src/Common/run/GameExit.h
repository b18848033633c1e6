#pragma once

#include <functional>

// Ends the game at once (the title's back key, the map's quit prompt, a loading that
// cannot go on): the runner stops after the current frame. Outside a run it only logs,
// unless a handler is set (tests).
void endGame();
void setEndGameHandler(std::function<void()> handler);
