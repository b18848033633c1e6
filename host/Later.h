#pragma once

#include <functional>

namespace host {

class GameEntry;

// Runs work after a delay in seconds, on the game thread (the engine's scheduler in the
// game, a fake queue in tests).
using Defer = std::function<void(double delaySeconds, std::function<void()> work)>;

// The host's way to answer later: the work gets the game's entry, and is dropped when the
// host or the entry is gone by then.
using Later = std::function<void(double delaySeconds, std::function<void(GameEntry&)> work)>;

}  // namespace host
