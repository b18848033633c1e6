/*
 * Talks to the score server through queries and forms, and keeps the local record and the server's
 * copy in step. startMyServer() builds the client, points the save store's mirror at it and
 * schedules poll(), without which no answer is delivered. A request tied to a player passes
 * mayRequest(), goes out through http_ and ends in a callback that logs the answer and may then
 * write flags through user_. syncProgress() chooses between fetching and uploading, and
 * onProgressAnswer() finishes the fetch.
 */
#include "Common/services/MyServer.h"

#include <cmath>
#include <cstdio>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/run/SceneGlobals.h"
#include "Common/screens/LevelServices.h"
#include "Common/screens/MapServices.h"
#include "Common/services/HostBridge.h"
#include "Common/services/HostQueries.h"
#include "Lib/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/settings/Settings.h"

std::unique_ptr<MyServer> gMyServer;

namespace {

using Form = std::vector<std::pair<std::string, std::string>>;

// An answer as one readable log line: control and non-ASCII bytes as \xNN, long ones cut.
std::string printable(const std::string& bytes) {
  // The limit counts input bytes, not output: an escaped byte takes four characters, so the text
  // can reach 480 characters before the dots.
  constexpr size_t kMost = 120;
  std::string text;
  for (size_t i = 0; i < bytes.size() && i < kMost; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // The backslash is escaped too, so that a literal "\x0a" in an answer cannot be mistaken for
    // an escaped line feed.
    if (c < 0x20 || c >= 0x7f || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      text += hex;
    } else {
      text += static_cast<char>(c);
    }
  }
  if (bytes.size() > kMost) text += "...";
  return text;
}

// A request that got no answer, or an answer other than a plain 200, is worth a warning:
// the game goes on without it, and the line says why the server's copy may lag.
void logAnswer(const char* what, const engine::HttpResponse& r) {
  if (!r.ok) {
    Log::w("MyServer %s: no answer (%s); the game goes on without it", what, r.error.c_str());
  } else if (r.status != 200) {
    Log::w("MyServer %s: the server answered %ld \"%s\"; ignored", what, r.status,
           printable(r.body).c_str());
  } else {
    Log::d("MyServer %s answered %ld: \"%s\"", what, r.status, printable(r.body).c_str());
  }
}

}  // namespace

std::string answerText(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  // The zero byte stays visible, so "success" followed by one does not compare equal to "success"
  // in submitScore().
  for (char c : bytes) {
    if (c == '\0') {
      text += "'\\0'";
    } else {
      text += c;
    }
  }
  return text;
}

// Splits at dashes first and at the first comma of each piece second: "7,120-,5" gives id "7" with
// score 120, and skips ",5" for its empty id. A dash can therefore be part of neither an id nor a
// score. Empty text gives an empty list.
std::vector<RankRecord> parseRankAnswer(const std::string& text) {
  std::vector<RankRecord> records;
  size_t start = 0;
  while (start < text.size()) {
    size_t dash = text.find('-', start);
    const std::string record =
        text.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
    start = dash == std::string::npos ? text.size() : dash + 1;
    const size_t comma = record.find(',');
    auto score =
        comma == std::string::npos ? std::nullopt : parseSavedNumber(record.substr(comma + 1));
    // A score beyond what the record holds is as unreadable as no number at all.
    if (score && std::fabs(*score) >= 9.2e18) score.reset();
    if (!score || comma == 0) {
      Log::w("MyServer: ranking record \"%s\" is not an id and a score; skipped", record.c_str());
      continue;
    }
    // Converting a double outside the range of int64_t is undefined, and that range ends near
    // 9.22e18, hence the bound of 9.2e18 above. A fraction is dropped.
    records.push_back({record.substr(0, comma), static_cast<int64_t>(*score)});
  }
  return records;
}

std::optional<std::map<std::string, std::string>> parseProgressRecord(const std::string& body) {
  // With exceptions off, bad JSON comes back as a discarded value, which the next line turns into
  // nothing. An empty object is still a record, with no entries.
  auto doc = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  std::map<std::string, std::string> record;
  for (const auto& item : doc.items()) {
    const auto& value = item.value();
    // A string loses its quotes, while 5 becomes "5" and true becomes "true"; dump() on a string
    // would have kept the quotes.
    record[item.key()] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return record;
}

// base_ and http_ read settings_, not the parameter, which has been moved from by then. This
// relies on settings_ being declared before them.
MyServer::MyServer(ScoreServerSettings settings, User& user, NetworkCheck networkCheck)
    : settings_(std::move(settings)),
      base_(settings_.baseUrl()),
      user_(user),
      networkCheck_(std::move(networkCheck)),
      http_(engine::HttpSettings{settings_.connectTimeoutMs, settings_.timeoutMs}) {}

// An empty optional compares unequal to false, so both true and no clear answer let the request
// out, as does a client made without a check.
bool MyServer::mayRequest(const std::string& id) const {
  if (id.empty()) return false;
  // Only a definite "no network" holds a request back.
  return !networkCheck_ || networkCheck_() != false;
}

// The path follows base_ with no separator added. Only values are encoded, so names must be plain;
// two pairs come out as "?id=7&level=3".
std::string MyServer::url(const char* path, const Form& query) const {
  std::string u = base_ + path;
  char sep = '?';
  for (const auto& [name, value] : query) {
    u += sep;
    u += name + "=" + engine::percentEncode(value);
    sep = '&';
  }
  return u;
}

void MyServer::submitScore(const std::string& id, int level, int64_t score) {
  if (!mayRequest(id)) return;
  http_.get(url("submit_score.php",
                {{"id", id}, {"level", std::to_string(level)}, {"score", std::to_string(score)}}),
            [this, level](const engine::HttpResponse& r) {
              // This runs in a later poll(), which is why the level is captured: the answer itself
              // does not say which level it belongs to.
              logAnswer("submit_score", r);
              // A server error page is no acceptance, whatever it says.
              if (r.ok && r.status == 200 && answerText(r.body) == "success") {
                // The flag is touched only here, so a failed or refused upload leaves it as it
                // was.
                user_.saver().saveBool(levelScoreUploadedKey(level), true);
              } else if (r.ok && r.status == 200) {
                Log::w(
                    "MyServer submit_score: \"%s\" is not \"success\"; level %d's score "
                    "stays not uploaded",
                    printable(r.body).c_str(), level);
              }
            });
}

void MyServer::saveData(const std::string& id, const std::string& key, const std::string& val) {
  if (!mayRequest(id)) return;
  http_.get(url("save_data.php", {{"id", id}, {"key", key}, {"val", val}}),
            [](const engine::HttpResponse& r) { logAnswer("save_data", r); });
}

void MyServer::saveAllData(const std::string& id, const std::string& data) {
  if (!mayRequest(id)) return;
  // The record travels in the form body, so its size does not lengthen the address as a query
  // would.
  http_.postForm(base_ + "save_all_data.php", {{"id", id}, {"data", data}},
                 [](const engine::HttpResponse& r) { logAnswer("save_all_data", r); });
}

void MyServer::saveMultiData(const std::string& id, const nlohmann::json& data) {
  if (!mayRequest(id)) return;
  // By default dump() throws on a string that is not valid UTF-8; the replace handler substitutes
  // such bytes, so one bad value does not stop the upload. The -1 keeps the JSON on one line.
  http_.postForm(
      base_ + "save_multi_data.php",
      {{"id", id}, {"data", data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)}},
      [](const engine::HttpResponse& r) { logAnswer("save_multi_data", r); });
}

void MyServer::getProgressData(const std::string& id) {
  Log::d("MyServer: fetching the progress data");
  if (!mayRequest(id)) return;
  http_.get(url("get_data.php", {{"id", id}}),
            [this](const engine::HttpResponse& r) { onProgressAnswer(r); });
}

// Ends a fetch in one of three ways: no stored record uploads the local one, a readable record is
// restored, and anything else leaves ProgressSynced alone so that syncProgress() fetches again.
void MyServer::onProgressAnswer(const engine::HttpResponse& r) {
  logAnswer("get_data", r);
  if (!r.ok || r.status != 200) return;  // the sync stays pending for the next login
  if (r.body == "NoData") {
    user_.saveBool("ProgressSynced", true);
    user_.uploadData();
    return;
  }
  auto record = parseProgressRecord(r.body);
  if (!record) {
    // Nothing was learnt of the server's copy, so the sync is not done.
    Log::w("MyServer: the progress data is not a JSON object; the sync stays pending");
    return;
  }
  user_.restoreData(*record, onRestored_);
  // Written after the restore, so that the fetched record cannot overwrite the flag.
  user_.saveBool("ProgressSynced", true);
}

// The flag decides the direction. Until a first sync is done, the server's record is fetched and
// applied to the local one; afterwards the local record is uploaded.
void MyServer::syncProgress(const std::string& id) {
  if (!user_.ProgressSynced) {
    getProgressData(id);
    return;
  }
  user_.uploadData();
  user_.saveBool("ProgressSynced", true);
}

void MyServer::getRank(int level, const std::vector<std::string>& ids, RankDone done) {
  // A ranking has a list of ids and no single player id, so mayRequest() does not fit and its
  // network test is repeated here.
  if (networkCheck_ && networkCheck_() == false) return;
  std::string joined;
  for (const auto& id : ids) {
    // Ids "7" and "9" become "7-9", with the same separator as the records of the answer.
    if (!joined.empty()) joined += '-';
    joined += id;
  }
  http_.get(url("get_rank.php", {{"level", std::to_string(level)}, {"ids", joined}}),
            [done = std::move(done)](const engine::HttpResponse& r) {
              logAnswer("get_rank", r);
              // Calling an empty std::function would throw. A caller can tell a failed request,
              // which gives nothing, from an answer with no readable records, which gives an empty
              // list.
              if (!done) return;
              if (!r.ok || r.status != 200) {
                done(std::nullopt);
              } else {
                done(parseRankAnswer(answerText(r.body)));
              }
            });
}

void startMyServer(const engine::Settings& settings, User& user, HostBridge& bridge,
                   engine::Scheduler& scheduler) {
  // The check holds the bridge by reference, so the bridge must outlive this client.
  gMyServer = std::make_unique<MyServer>(ScoreServerSettings::fromSettings(settings), user,
                                         [&bridge] { return isNetworkConnected(bridge); });
  // The save store gets a plain pointer while gMyServer keeps ownership, so the client must stay
  // alive as long as the store may mirror to it.
  user.saver().setMirror(gMyServer.get());
  // A restored record redraws the running map or level from the restored values.
  gMyServer->setOnProgressRestored([] {
    // A screen that is not open fails to lock and is passed over.
    if (auto map = gWorldSceneHandler.lock()) map->restoreProgress();
    if (auto level = gGameSceneHandler.lock()) level->restoreProgress();
  });
  scheduler.scheduleUpdate(
      [](float) {
        // The update may still run after the client has been reset, hence the test.
        if (gMyServer) gMyServer->poll();
      },
      {}, 0);
}
