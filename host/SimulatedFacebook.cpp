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

std::optional<SimulatedFacebook::Answer> parseAnswer(const std::string& text) {
  using A = SimulatedFacebook::Answer;
  if (text == "normal") return A::Normal;
  if (text == "empty") return A::Empty;
  if (text == "error") return A::Error;
  if (text == "malformed") return A::Malformed;
  if (text == "never") return A::Never;
  if (text == "fail") return A::Fail;
  return std::nullopt;
}

void readAnswer(const nlohmann::json& doc, const char* key, SimulatedFacebook::Answer& out) {
  if (!doc.contains(key)) return;
  const auto& v = doc[key];
  auto parsed = v.is_string() ? parseAnswer(v.get<std::string>()) : std::nullopt;
  if (!parsed) {
    ENGINE_LOG_W(
        "facebook.json: %s is %s; it takes normal, empty, error, malformed, never or "
        "fail",
        key, v.dump().c_str());
    return;
  }
  out = *parsed;
}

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
  return c;
}

SimulatedFacebook::Config SimulatedFacebook::Config::parse(const std::string& text, Config base) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    ENGINE_LOG_W("facebook.json is not a JSON object; playing the default account");
    return base;
  }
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
    c.delaySeconds = doc.value("delaySeconds", c.delaySeconds);
    readAnswer(doc, "friendsAnswer", c.friendsAnswer);
    readAnswer(doc, "pictureAnswer", c.pictureAnswer);
    if (doc.contains("friends")) {
      c.friends.clear();
      for (const auto& f : doc.at("friends")) {
        c.friends.push_back({f.at("id").get<std::string>(), f.value("name", std::string()),
                             f.value("picture", std::string())});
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
  if (!in) return base;
  std::stringstream text;
  text << in.rdbuf();
  return Config::parse(text.str(), std::move(base));
}

SimulatedFacebook::SimulatedFacebook(Config config, Later later)
    : config_(std::move(config)), later_(std::move(later)), loggedIn_(config_.loggedIn) {}

HostAnswer SimulatedFacebook::isLoggedIn() const {
  return HostAnswer::done(loggedIn_);
}

HostAnswer SimulatedFacebook::userId() const {
  return HostAnswer::done(loggedIn_ ? config_.id : std::string("NoId"));
}

HostAnswer SimulatedFacebook::login() {
  const std::string answer = config_.loginAnswer;
  if (answer == "fail") return HostAnswer::failed();
  if (answer == "never") return HostAnswer::done();
  // The account is logged in from the moment the host says so.
  later_(config_.delaySeconds, [this, answer](GameEntry& game) {
    if (answer == "login_success") loggedIn_ = true;
    game.runEntryPoint("facebookCallback", answer);
  });
  return HostAnswer::done();
}

HostAnswer SimulatedFacebook::logout() {
  later_(config_.delaySeconds, [this](GameEntry& game) {
    loggedIn_ = false;
    game.runEntryPoint("facebookCallback", "logout_success");
  });
  return HostAnswer::done();
}

HostAnswer SimulatedFacebook::friends(int handle) {
  // Logged out, the host cannot answer yet.
  if (!loggedIn_) return answerCallback(handle, Answer::Empty, {});
  return answerCallback(handle, config_.friendsAnswer, joinFriends(config_.friends));
}

HostAnswer SimulatedFacebook::userImageUrl(int handle) {
  if (!loggedIn_) return answerCallback(handle, Answer::Empty, {});
  return answerCallback(handle, config_.pictureAnswer, config_.picture);
}

HostAnswer SimulatedFacebook::answerCallback(int handle, Answer answer, std::string text) {
  switch (answer) {
    case Answer::Fail:
      return HostAnswer::failed();
    case Answer::Never:
      return HostAnswer::done();
    case Answer::Empty:
      text.clear();
      break;
    case Answer::Error:
      text = "error";
      break;
    case Answer::Malformed:
      text = "#no id#" + text + "$$##";
      break;
    case Answer::Normal:
      break;
  }
  later_(config_.delaySeconds,
         [handle, text = std::move(text)](GameEntry& game) { game.runCallback(handle, text); });
  return HostAnswer::done();
}

}  // namespace host
