/*
 * Plays a Facebook account from configuration: facebook.json is laid over a base Config, and the
 * queries then answer from it. Login state and user id are told at once, while the other calls
 * return whether the bridge took them and deliver their text later through FaultedAnswers. The
 * login state starts from the config and changes just before a successful status reaches the game.
 * Pending login and logout steps point back to this object, so it must outlive them.
 */
#include "host/SimulatedFacebook.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/base/Log.h"
#include "host/GameEntry.h"

namespace host {
namespace {

// Matches the exact spelling, capitals included; nothing is returned for other text, so the caller
// can tell a typo from "normal".
std::optional<SimulatedFacebook::Answer> parseAnswer(const std::string& text) {
  using A = SimulatedFacebook::Answer;
  if (text == "normal") return A::Normal;
  if (text == "empty") return A::Empty;
  if (text == "error") return A::Error;
  if (text == "malformed") return A::Malformed;
  if (text == "never") return A::Never;
  if (text == "fail") return A::Fail;
  if (text == "late") return A::Late;
  if (text == "outOfOrder") return A::OutOfOrder;
  if (text == "twice") return A::Twice;
  return std::nullopt;
}

// A missing key leaves `out` alone, and so does a wrong value after a warning. Unlike a wrong type
// in the plain fields, a bad answer name does not throw, so it costs one setting and not the whole
// document.
void readAnswer(const nlohmann::json& doc, const char* key, SimulatedFacebook::Answer& out) {
  if (!doc.contains(key)) return;
  const auto& v = doc[key];
  auto parsed = v.is_string() ? parseAnswer(v.get<std::string>()) : std::nullopt;
  if (!parsed) {
    ENGINE_LOG_W(
        "facebook.json: %s is %s; it takes normal, empty, error, malformed, never, fail, "
        "late, outOfOrder or twice",
        key, v.dump().c_str());
    return;
  }
  out = *parsed;
}

// Only the id is required: an entry without one throws, which makes parse() fall back to its whole
// base. A missing name or picture becomes an empty string.
std::vector<SimulatedFacebook::Friend> readFriends(const nlohmann::json& list) {
  std::vector<SimulatedFacebook::Friend> out;
  for (const auto& f : list) {
    out.push_back({f.at("id").get<std::string>(), f.value("name", std::string()),
                   f.value("picture", std::string())});
  }
  return out;
}

// Fields are joined by '#' and friends by '$', as in "1#Ann#a.png$2#Bob#b.png". Nothing is
// escaped, so the fields must not contain either sign. No friends give an empty text.
std::string joinFriends(const std::vector<SimulatedFacebook::Friend>& friends) {
  std::string text;
  for (const auto& f : friends) {
    if (!text.empty()) text += '$';
    text += f.id + '#' + f.name + '#' + f.picture;
  }
  return text;
}

}  // namespace

SimulatedFacebook::Config SimulatedFacebook::Config::defaults() {
  Config c;
  c.friends = {{"100000000000011", "Mara Quill", "facebook/friend-1.png"},
               {"100000000000012", "Teo Brandt", "facebook/friend-2.png"},
               {"100000000000013", "Ilse Varga", "facebook/friend-3.png"},
               {"100000000000014", "Noor Haddad", "facebook/friend-4.png"},
               {"100000000000015", "Jun Okafor", "facebook/friend-5.png"}};
  c.invitable = {{"100000000000021", "Ada Lindqvist", "facebook/friend-6.png"},
                 {"100000000000022", "Bram Osei", "facebook/friend-7.png"},
                 {"100000000000023", "Cleo Marchetti", "facebook/friend-8.png"},
                 {"100000000000024", "Dev Raman", "facebook/friend-9.png"},
                 {"100000000000025", "Elin Sato", "facebook/friend-10.png"},
                 {"100000000000026", "Fenna Kowal", "facebook/friend-11.png"}};
  return c;
}

SimulatedFacebook::Config SimulatedFacebook::Config::parse(const std::string& text, Config base) {
  // With exceptions switched off, a syntax error yields a discarded value, which the check below
  // tells from a valid document.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    ENGINE_LOG_W("facebook.json is not a JSON object; playing the default account");
    return base;
  }
  // Values are read into a copy, so an exception halfway through can still return `base` without a
  // mixture of old and new fields.
  Config c = base;
  try {
    c.loggedIn = doc.value("loggedIn", c.loggedIn);
    if (doc.contains("account")) {
      const auto& a = doc.at("account");
      c.id = a.value("id", c.id);
      c.name = a.value("name", c.name);
      c.picture = a.value("picture", c.picture);
    }
    c.loginAnswer = doc.value("loginAnswer", c.loginAnswer);
    c.logoutAnswer = doc.value("logoutAnswer", c.logoutAnswer);
    c.delaySeconds = doc.value("delaySeconds", c.delaySeconds);
    readAnswer(doc, "friendsAnswer", c.friendsAnswer);
    readAnswer(doc, "pictureAnswer", c.pictureAnswer);
    // A list in the document replaces the base list whole; friends are not merged by id, and an
    // empty array leaves none.
    if (doc.contains("friends")) c.friends = readFriends(doc.at("friends"));
    if (doc.contains("invitable")) c.invitable = readFriends(doc.at("invitable"));
    c.lateSeconds = doc.value("lateSeconds", c.lateSeconds);
    if (doc.contains("answers")) {
      const auto& answers = doc.at("answers");
      for (auto it = answers.begin(); it != answers.end(); ++it) {
        // The index creates a missing entry as Normal, the first enumerator, before the value is
        // read. An unknown answer name therefore leaves the method at Normal, or at what the base
        // had for it.
        readAnswer(answers, it.key().c_str(), c.answers[it.key()]);
      }
    }
  } catch (const std::exception& e) {
    ENGINE_LOG_W("facebook.json: %s; playing the default account", e.what());
    return base;
  }
  return c;
}

SimulatedFacebook::Config SimulatedFacebook::load(const std::string& dataDir, Config base) {
  if (dataDir.empty()) return base;
  const auto file = std::filesystem::path(dataDir) / "facebook.json";
  std::ifstream in(file, std::ios::binary);
  // A missing file is an ordinary case and is not logged; a file that is there but malformed is
  // logged by parse().
  if (!in) return base;
  std::stringstream text;
  text << in.rdbuf();
  return Config::parse(text.str(), std::move(base));
}

// The login state is read from config_, not from the parameter, which has been moved from by then.
// This relies on config_ being declared before loggedIn_.
SimulatedFacebook::SimulatedFacebook(Config config, Later later)
    : config_(std::move(config)), loggedIn_(config_.loggedIn), answers_(std::move(later)) {}

HostAnswer SimulatedFacebook::isLoggedIn() const {
  return HostAnswer::done(loggedIn_);
}

HostAnswer SimulatedFacebook::userId() const {
  // Logged out, the game gets the fixed text "NoId" in place of an empty id.
  return HostAnswer::done(loggedIn_ ? config_.id : std::string("NoId"));
}

// "fail" and "never" end here without a callback; any other text goes to the game as it stands.
// Only "login_success" changes the state, so "login_cancel" is reported but leaves the player as
// they were.
HostAnswer SimulatedFacebook::login() {
  const std::string answer = config_.loginAnswer;
  if (answer == "fail") return HostAnswer::failed();
  if (answer == "never") return HostAnswer::done();
  // The account is logged in from the moment the host says so.
  answerStatus("login", answer, [this, answer] {
    if (answer == "login_success") loggedIn_ = true;
  });
  return HostAnswer::done();
}

HostAnswer SimulatedFacebook::logout() {
  const std::string answer = config_.logoutAnswer;
  if (answer == "fail") return HostAnswer::failed();
  if (answer == "never") return HostAnswer::done();
  // The state changes when the status is delivered, not when logout is asked for, so queries made
  // during the wait still see the account logged in.
  answerStatus("logout", answer, [this, answer] {
    if (answer == "logout_success") loggedIn_ = false;
  });
  return HostAnswer::done();
}

void SimulatedFacebook::answerStatus(const char* method, const std::string& status,
                                     std::function<void()> before) {
  // Only the timing faults apply to a status; the others are the status texts themselves.
  Answer fault = config_.answerFor(method);
  // A method set to Empty, Error, Malformed, Never or Fail is played as Normal here; a login that
  // fails or stays silent is set through loginAnswer instead.
  if (fault != Answer::Late && fault != Answer::OutOfOrder && fault != Answer::Twice) {
    fault = Answer::Normal;
  }
  // `before` runs ahead of the first callback, so a game that asks isLoggedIn() from inside
  // facebookCallback sees the new state.
  answers_.callEntry("facebookCallback", status, fault, timing(), std::move(before));
}

// The text and the login check are taken at the time of the call, so a logout during the wait does
// not alter the answer. The fault comes from friendsAnswer, not from the per-method map.
HostAnswer SimulatedFacebook::friends(int handle) {
  // Logged out, the host cannot answer yet.
  if (!loggedIn_) return answerCallback(handle, Answer::Empty, {});
  return answerCallback(handle, config_.friendsAnswer, joinFriends(config_.friends));
}

// Follows the same path as friends(), with pictureAnswer as its fault and the account's picture as
// text.
HostAnswer SimulatedFacebook::userImageUrl(int handle) {
  if (!loggedIn_) return answerCallback(handle, Answer::Empty, {});
  return answerCallback(handle, config_.pictureAnswer, config_.picture);
}

SimulatedFacebook::Answer SimulatedFacebook::Config::answerFor(const std::string& method) const {
  auto it = answers.find(method);
  return it == answers.end() ? Answer::Normal : it->second;
}

HostAnswer SimulatedFacebook::answerCallback(int handle, Answer answer, std::string text) {
  // Built before `text` is moved away. For "1#Ann#a.png" it gives "#no id#1#Ann#a.png$$##": a
  // record with an empty first field and too many fields, then an empty record and one of empty
  // fields. It is used only for Malformed.
  std::string damaged = "#no id#" + text + "$$##";
  return answers_.answer(handle, answer, std::move(text), std::move(damaged), timing());
}

}  // namespace host
