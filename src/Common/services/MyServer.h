#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Common/progress/ProgressMirror.h"
#include "Common/services/ScoreServerSettings.h"
#include "engine/net/HttpClient.h"

class HostBridge;
class User;

namespace engine {
class Scheduler;
class Settings;
}  // namespace engine

// One record of a ranking answer.
struct RankRecord {
  std::string id;
  int64_t score = 0;
  bool operator==(const RankRecord&) const = default;
};

// The score server client. Each request goes out once, asynchronously, with the time-outs
// of its settings; its answer arrives on the game thread in a later poll(). Nothing is
// sent without a player id, nor when the host says that there is no network. Every value
// in a query or form is percent-encoded.
class MyServer final : public ProgressMirror {
 public:
  // Nothing: the host gave no clear answer, and requests go out.
  using NetworkCheck = std::function<std::optional<bool>()>;
  using RankDone = std::function<void(const std::optional<std::vector<RankRecord>>& ranking)>;

  MyServer(ScoreServerSettings settings, User& user, NetworkCheck networkCheck = {});
  MyServer(const MyServer&) = delete;
  MyServer& operator=(const MyServer&) = delete;

  // Exactly "success" marks L<level>ScoreUploaded.
  void submitScore(const std::string& id, int level, int64_t score);
  // ProgressMirror: the per-key mirror and the whole-record upload.
  void saveData(const std::string& id, const std::string& key, const std::string& val) override;
  void saveAllData(const std::string& id, const std::string& data) override;
  // Several keys with their typed values, sent as one JSON object.
  void saveMultiData(const std::string& id, const nlohmann::json& data);
  // The stored record of `id`: "NoData" or a JSON object; either marks ProgressSynced.
  void getProgressData(const std::string& id);
  // The progress sync of a Facebook login, once the player's id is known.
  void syncProgress(const std::string& id);
  // The friends' scores of a level; `done` gets nothing when the request failed. Without
  // network nothing is sent and `done` is never called.
  void getRank(int level, const std::vector<std::string>& ids, RankDone done);

  // Redraws the running screen after restoreData applied a fetched record.
  void setOnProgressRestored(std::function<void()> onRestored) {
    onRestored_ = std::move(onRestored);
  }

  // Runs once per frame: delivers the answers that have arrived.
  void poll() { http_.poll(); }
  size_t pending() const { return http_.pending(); }
  const std::string& baseUrl() const { return base_; }

 private:
  bool mayRequest(const std::string& id) const;
  std::string url(const char* path,
                  const std::vector<std::pair<std::string, std::string>>& query) const;
  void onProgressAnswer(const engine::HttpResponse& r);

  ScoreServerSettings settings_;
  std::string base_;
  User& user_;
  NetworkCheck networkCheck_;
  std::function<void()> onRestored_;
  engine::HttpClient http_;
};

// An answer's bytes as text; a zero byte becomes the four characters '\0'.
std::string answerText(const std::string& bytes);
// "id,score" records joined by "-"; records that do not read are skipped.
std::vector<RankRecord> parseRankAnswer(const std::string& text);
// The stored record of a progress fetch: each member of a JSON object as text (strings as
// they are, other values in their JSON spelling); nothing when the body is no object.
std::optional<std::map<std::string, std::string>> parseProgressRecord(const std::string& body);

// The one client of the run, made by the start-up.
extern std::unique_ptr<MyServer> gMyServer;

// Makes gMyServer for the run: address and time-outs from the settings, the host's network
// check, the save store's per-key mirror pointed at it, and its answers delivered once a
// frame by an update on `scheduler`.
void startMyServer(const engine::Settings& settings, User& user, HostBridge& bridge,
                   engine::Scheduler& scheduler);
