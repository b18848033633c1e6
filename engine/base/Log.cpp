/*
 * Formats a printf-style message into a string and hands it to the installed sink, or to stderr
 * when none is set.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Being local to the function, the sink is built on first use, so logging works even during static
// initialisation.
LogSink& sink() {
  static LogSink s;
  return s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "E";
    case LogLevel::Warn:
      return "W";
    case LogLevel::Info:
      return "I";
    case LogLevel::Debug:
      return "D";
    case LogLevel::Verbose:
      return "V";
  }
  return "?";
}

}  // namespace

void logLineV(LogLevel level, const char* format, va_list args) {
  va_list copy;
  // The measuring pass uses up the list it reads, so it gets a copy and args stays fresh for the
  // second pass.
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (needed > 0) {
    // The measured length leaves out the terminating null: "abc" gives 3 and needs 4 bytes.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text.assign(buffer.data(), static_cast<size_t>(needed));
  }
  if (sink()) {
    sink()(level, text);
  } else {
    std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
  }
}

void logLine(LogLevel level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  logLineV(level, format, args);
  va_end(args);
}

void setLogSink(LogSink s) {
  sink() = std::move(s);
}
void resetLogSink() {
  sink() = nullptr;
}

}  // namespace engine
