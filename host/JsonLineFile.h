#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace host {

// A log file of one JSON object per line, appended and closed at every write so that a
// crash loses nothing. An empty path writes nowhere.
class JsonLineFile final {
 public:
  explicit JsonLineFile(std::string path) : path_(std::move(path)) {}
  void append(const nlohmann::json& record) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace host
