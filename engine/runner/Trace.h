#pragma once

#include <string>

namespace engine {

// The runner's --trace output: one line on stdout, flushed at once, when tracing is on.
// The engine prints "scene NAME"; the game adds its own lines (e.g. "dialog NAME").
void setTraceEnabled(bool enabled);
bool traceEnabled();
void traceLine(const std::string& text);

}  // namespace engine
