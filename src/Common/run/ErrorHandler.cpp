#include "Common/run/ErrorHandler.h"

#include "Common/run/Globals.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace {

const char* const kDashes = "----------------------------------------";

}  // namespace

std::string G_TRACKBACK(const std::string& message, const std::string& traceback) {
  // Straight to the debug output, past the log level; every text goes in as an argument,
  // never as the format.
  constexpr auto debug = engine::LogLevel::Debug;
  engine::logLine(debug, "%s", kDashes);
  engine::logLine(debug, "SCRIPT ERROR: %s", message.c_str());
  engine::logLine(debug, "%s", traceback.c_str());
  engine::logLine(debug, "%s", kDashes);
  return message;
}

void installErrorHandler() {
  gDirector->setCallbackErrorHook([](const std::string& message, const std::string& traceback) {
    G_TRACKBACK(message, traceback);
  });
}
