/*
 * Writes trace lines to stdout behind one process-wide switch that starts off; a line is dropped
 * unless setTraceEnabled(true) came first.
 */
#include "engine/runner/Trace.h"

#include <cstdio>

namespace engine {
namespace {

bool& enabledFlag() {
  static bool enabled = false;
  return enabled;
}

}  // namespace

void setTraceEnabled(bool enabled) {
  enabledFlag() = enabled;
}
bool traceEnabled() {
  return enabledFlag();
}

void traceLine(const std::string& text) {
  if (!enabledFlag()) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace engine
