#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace host {

// What the native host may call in the game, always on the game thread between frames.
class GameEntry {
 public:
  virtual ~GameEntry() = default;
  // Answers a callback handle that the game placed in a call's arguments.
  virtual void runCallback(int handle, const std::string& text) = 0;
  // Calls an entry point by name ("nativeBuyDiamondSuccess", "facebookCallback",
  // "setDisplayAd", "pauseGame", "resumeGame") with its one argument.
  virtual void runEntryPoint(const std::string& name, const nlohmann::json& argument) = 0;
};

}  // namespace host
