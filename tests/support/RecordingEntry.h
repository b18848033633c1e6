/*
 * Lets a test check the host's calls and their order, since callbacks and entry points append to
 * one shared list of text lines.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/GameEntry.h"

namespace support {

// Writes down every answer the host gives the game.
class RecordingEntry final : public host::GameEntry {
 public:
  void runCallback(int handle, const std::string& text) override {
    got.push_back("callback " + std::to_string(handle) + " " + text);
  }
  // A string argument is written bare, without the quotes dump() would add; any other JSON value
  // is kept as its compact dump.
  void runEntryPoint(const std::string& name, const nlohmann::json& argument) override {
    got.push_back(name + " " +
                  (argument.is_string() ? argument.get<std::string>() : argument.dump()));
  }
  std::vector<std::string> got;
};

}  // namespace support
