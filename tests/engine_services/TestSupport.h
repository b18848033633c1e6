/*
 * Gives tests their file helpers and a capture of the engine's log: the capture installs itself as
 * the log sink when built, gathers lines for the tests to count, and resets the sink when it goes.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/TempDir.h"

namespace services_test {

using support::TempDir;

// Collects the engine's log lines while it lives.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  LogCapture() {
    // The sink holds this object's address, so the object cannot be copied and has to take the
    // sink down before it goes.
    engine::setLogSink([this](engine::LogLevel level, const std::string& text) {
      lines_.push_back({level, text});
    });
  }
  ~LogCapture() { engine::resetLogSink(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  size_t count(engine::LogLevel level) const {
    size_t n = 0;
    for (const auto& l : lines_) n += l.level == level ? 1 : 0;
    return n;
  }
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace services_test
