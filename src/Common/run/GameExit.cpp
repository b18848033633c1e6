/*
 * Ends the run through a replaceable handler, or else through the current application.
 */
#include "Common/run/GameExit.h"

#include <utility>

#include "Lib/Log.h"
#include "engine/runner/Application.h"

namespace {

std::function<void()>& handler() {
  static std::function<void()> h;
  return h;
}

}  // namespace

void endGame() {
  Log::i("end the game");
  // A set handler replaces the quit entirely; setting an empty one restores it.
  if (handler()) {
    handler()();
  } else if (engine::Application* app = engine::Application::current()) {
    app->quit(0);
  }
}

void setEndGameHandler(std::function<void()> h) {
  handler() = std::move(h);
}
