/*
 * Filters the game's log lines by a numeric level and passes the rest to the engine's log. The
 * public level functions are stamped out by one macro and all end in the same write call, which
 * reads the two file-wide settings.
 */
#include "Lib/Log.h"

#include "engine/base/Log.h"

namespace {

bool gDebugAlwaysOn = false;
int gLevel = Log::kDefaultLevel;

engine::LogLevel engineLevel(int level) {
  switch (level) {
    case 0:
      return engine::LogLevel::Error;
    case 1:
      return engine::LogLevel::Warn;
    case 2:
      return engine::LogLevel::Info;
    case 3:
      return engine::LogLevel::Debug;
    default:
      return engine::LogLevel::Verbose;
  }
}

}  // namespace

void Log::setLevel(int level) {
  gLevel = level;
}

void Log::setDebugAlwaysOn(bool on) {
  gDebugAlwaysOn = on;
}
bool Log::debugAlwaysOn() {
  return gDebugAlwaysOn;
}

void Log::write(int level, const char* format, va_list args) {
  // The override lifts only level 3; verbose lines at level 4 still need the level raised.
  const bool forced = level == 3 && gDebugAlwaysOn;
  // At the default level 1, warnings (1) and errors (0) pass and info (2) is dropped.
  if (!forced && gLevel < level) return;
  engine::logLineV(engineLevel(level), format, args);
}

#define PLINKORA_LOG_LEVEL_FN(name, level)  \
  void Log::name(const char* format, ...) { \
    va_list args;                           \
    va_start(args, format);                 \
    write(level, format, args);             \
    va_end(args);                           \
  }

PLINKORA_LOG_LEVEL_FN(v, 4)
PLINKORA_LOG_LEVEL_FN(d, 3)
PLINKORA_LOG_LEVEL_FN(i, 2)
PLINKORA_LOG_LEVEL_FN(w, 1)
PLINKORA_LOG_LEVEL_FN(e, 0)

#undef PLINKORA_LOG_LEVEL_FN
