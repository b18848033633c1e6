#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace services_test {

// A fresh folder under the system's temp folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("plinkora-services-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Collects the engine's log lines while it lives.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  LogCapture() {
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
