/*
 * Keeps the player's inbox of friend requests and a score list beside a simulated Facebook
 * account. Seeds from the configuration fill the inbox at construction, and the player's own asks
 * add replies to it later. Names, login state, faults and delays are read from the account, which
 * is held by reference like the clock and must outlive this object. Queries build their text at
 * the time of the call and deliver it through FaultedAnswers.
 */
#include "host/SimulatedFacebookRequests.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "host/GameEntry.h"

namespace host {
namespace {

constexpr int64_t kHour = 3600;

}  // namespace

SimulatedRequests::Config SimulatedRequests::Config::defaults() {
  Config c;
  // A friend asks for a life, one gives a life, one asks for help with the first lock.
  c.inbox = {{"100000000000011", "askfor", "life", 2 * kHour},
             {"100000000000012", "send", "life", 5 * kHour},
             {"100000000000013", "askfor", "plinkora_episode_key_45", 26 * kHour}};
  c.levels = {{"100000000000011", 12},
              {"100000000000012", 7},
              {"100000000000013", 3},
              {"100000000000014", 2},
              {"100000000000015", 1}};
  c.playerLevel = 1;
  return c;
}

// Reads its own keys from the same facebook.json the account uses. As there, work is done on a
// copy and any wrong type or missing required id returns the base whole.
SimulatedRequests::Config SimulatedRequests::Config::parse(const std::string& text, Config base) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return base;  // the account logs it
  Config c = base;
  try {
    if (doc.contains("requests")) {
      // The base inbox is dropped once the key is present, so an empty "requests" array gives an
      // empty inbox.
      c.inbox.clear();
      for (const auto& r : doc.at("requests")) {
        c.inbox.push_back(
            {r.at("from").get<std::string>(), r.value("action", std::string("askfor")),
             r.value("object", std::string("life")), r.value("ageSeconds", int64_t{0})});
      }
    }
    if (doc.contains("friends")) {
      c.levels.clear();
      for (const auto& f : doc.at("friends")) {
        // A friend listed without a level counts as level 1, the same value scoresText() uses for
        // a friend with no entry.
        c.levels[f.at("id").get<std::string>()] = f.value("level", 1);
      }
    }
    if (doc.contains("account")) c.playerLevel = doc.at("account").value("level", c.playerLevel);
    c.replySeconds = doc.value("replySeconds", c.replySeconds);
  } catch (const std::exception& e) {
    ENGINE_LOG_W("facebook.json: %s; playing the default requests", e.what());
    return base;
  }
  return c;
}

SimulatedRequests::Config SimulatedRequests::load(const std::string& dataDir, Config base) {
  if (dataDir.empty()) return base;
  std::ifstream in(std::filesystem::path(dataDir) / "facebook.json", std::ios::binary);
  if (!in) return base;
  std::stringstream text;
  text << in.rdbuf();
  return Config::parse(text.str(), std::move(base));
}

// `later` is copied into later_ and then moved into answers_, so later_ must be declared first:
// members are initialised in declaration order.
SimulatedRequests::SimulatedRequests(Config config, const SimulatedFacebook& account,
                                     const engine::Clock& clock, Later later)
    : config_(std::move(config)),
      account_(account),
      clock_(clock),
      later_(later),
      answers_(std::move(later)) {
  const int64_t now = clock_.epochSeconds();
  for (const Seed& seed : config_.inbox) {
    // Ages become fixed times here: a seed aged 7200 seconds is stamped two hours before
    // construction.
    addRequest(seed.from, seed.action, seed.object, now - seed.ageSeconds);
  }
}

void SimulatedRequests::addRequest(const std::string& from, const std::string& action,
                                   const std::string& object, int64_t created) {
  // The word "life" stands for the configured life object; other text, such as a lock's key or the
  // object id of an earlier ask, is kept as it is.
  const std::string objectId = object == "life" ? config_.lifeObjectId : object;
  // The number goes up with each request and is not taken back on deletion, so a deleted id does
  // not return on a newer request.
  inbox_.push_back({"req-" + std::to_string(nextRequest_++), from, objectId, action, created});
}

// Looks only among the account's friends; a sender from the invitable list or an unknown id gets
// the general name.
std::string SimulatedRequests::nameOf(const std::string& id) const {
  for (const auto& f : account_.config().friends) {
    if (f.id == id) return f.name;
  }
  return "A friend";
}

// Gives six '#' fields per request in inbox order, oldest added first, with '$' between requests.
// The last field is the creation time in epoch seconds. An empty inbox gives an empty text.
std::string SimulatedRequests::requestsText() const {
  std::string text;
  for (const Request& r : inbox_) {
    if (!text.empty()) text += '$';
    text += r.fromId + '#' + nameOf(r.fromId) + '#' + r.requestId + '#' + r.objectId + '#' +
            r.action + '#' + std::to_string(r.createdTime);
  }
  return text;
}

std::string SimulatedRequests::scoresText() const {
  // Best first, as the host's scores come; the player is listed like a friend.
  struct Entry {
    std::string name, id, url;
    int level;
  };
  const auto& account = account_.config();
  // The player goes in first, which decides their place among equal levels after the stable sort.
  std::vector<Entry> entries = {{account.name, account.id, account.picture, config_.playerLevel}};
  for (const auto& f : account.friends) {
    auto it = config_.levels.find(f.id);
    entries.push_back({f.name, f.id, f.picture, it == config_.levels.end() ? 1 : it->second});
  }
  // Ties keep their order of entry. With the default levels and friends the list runs 12, 7, 3, 2,
  // then the player at 1 ahead of the last friend, also at 1.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.level > b.level; });
  std::string text;
  for (const Entry& e : entries) {
    if (!text.empty()) text += '$';
    // The name comes before the id here, the reverse of the order in requestsText().
    text += e.name + '#' + e.id + '#' + std::to_string(e.level) + '#' + e.url;
  }
  return text;
}

HostAnswer SimulatedRequests::getAllRequests(int handle) {
  // Logged out, the null method bypasses the configured faults, and the callback still comes with
  // an empty text after the usual delay.
  if (!account_.loggedIn()) return answer(handle, nullptr, {});
  return answer(handle, "getAllRequests", requestsText());
}

HostAnswer SimulatedRequests::getScores(int handle) {
  if (!account_.loggedIn()) return answer(handle, nullptr, {});
  return answer(handle, "getScores", scoresText());
}

// An unknown id removes nothing and still counts as done, so deleting twice does no harm.
HostAnswer SimulatedRequests::deleteRequest(const std::string& requestId) {
  std::erase_if(inbox_, [&requestId](const Request& r) { return r.requestId == requestId; });
  return HostAnswer::done();
}

// Fits the account's sent hook. Each id in an ask gets its own reply, so asking three friends
// brings three requests after the same wait; a negative replySeconds turns replies off.
void SimulatedRequests::onSent(const SimulatedFacebook::Sent& sent) {
  if (config_.replySeconds < 0) return;
  // A gift, an invitation or a story gets no reply.
  if (sent.kind != "askForLife" && sent.kind != "askForUnlock") return;
  const std::string object = sent.objectId;
  for (const std::string& id : sent.ids) {
    // Id and object are copied because `sent` is a reference that may be gone when the reply is
    // due. The captured `this` must still be alive then.
    later_(config_.replySeconds, [this, id, object](GameEntry&) {
      // Login is checked when the reply arrives, not when the ask was sent: a player logged out by
      // then loses that reply for good. The request is stamped with the arrival time.
      if (account_.loggedIn()) addRequest(id, "send", object, clock_.epochSeconds());
    });
  }
}

// `method` null: a host that cannot answer yet ("").
HostAnswer SimulatedRequests::answer(int handle, const char* method, std::string text) {
  const auto& account = account_.config();
  const Answer fault = method ? account.answerFor(method) : Answer::Empty;
  // Built before `text` is moved away. It puts a stray record start in front and a non-numeric
  // time at the end, and is used only when the fault is Malformed.
  std::string damaged = "#broken#" + text + "$$#not a time#";
  return answers_.answer(handle, fault, std::move(text), std::move(damaged),
                         {account.delaySeconds, account.lateSeconds});
}

}  // namespace host
