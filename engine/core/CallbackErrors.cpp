/*
 * Counts each reported error and passes it to a replaceable hook, with a trace such as "action
 * callback of A/B" built from kind and place.
 */
#include "engine/core/CallbackErrors.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
void logOneLine(const std::string& message, const std::string& traceback) {
  ENGINE_LOG_E("callback error: %s [%s]", message.c_str(), traceback.c_str());
}
}  // namespace

CallbackErrors::CallbackErrors() : hook_(logOneLine) {}

void CallbackErrors::setHook(Hook hook) {
  // hook_ is never set empty, so report() can call it without a check.
  hook_ = hook ? std::move(hook) : Hook(logOneLine);
}

void CallbackErrors::report(const std::string& message, const char* kind, const Where& where) {
  ++count_;
  std::string traceback = std::string(kind ? kind : "callback") + " callback";
  if (where) {
    try {
      std::string place = where();
      if (!place.empty()) traceback += " of " + place;
    } catch (...) {
      // A failing description must not hide the error being reported.
    }
  }
  // An exception from the hook stops here, and the message still reaches the log.
  try {
    hook_(message, traceback);
  } catch (...) {
    logOneLine(message, traceback + " (the error hook failed too)");
  }
}

}  // namespace engine
