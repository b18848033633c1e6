#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

class MyServer;

// The two score-server requests a won level makes. The run sends them through the
// score-server client (MyServerReport); tests record them.
class ScoreReport {
 public:
  virtual ~ScoreReport() = default;
  virtual void submitScore(const std::string& id, int level, int64_t score) = 0;
  virtual void saveMultiData(const std::string& id, const nlohmann::json& data) = 0;
};

class MyServerReport final : public ScoreReport {
 public:
  explicit MyServerReport(MyServer& server) : server_(server) {}
  void submitScore(const std::string& id, int level, int64_t score) override;
  void saveMultiData(const std::string& id, const nlohmann::json& data) override;

 private:
  MyServer& server_;
};
