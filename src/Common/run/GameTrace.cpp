/*
 * Writes game events as trace lines, a keyword followed by its value.
 */
#include "Common/run/GameTrace.h"

#include "engine/runner/Trace.h"

void traceDialog(const std::string& name) {
  engine::traceLine("dialog " + name);
}

void traceWalk(int level) {
  engine::traceLine("walk " + std::to_string(level));
}
