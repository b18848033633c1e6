#include "Common/run/GameTrace.h"

#include "engine/runner/Trace.h"

void traceDialog(const std::string& name) {
  engine::traceLine("dialog " + name);
}
