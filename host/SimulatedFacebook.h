#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Later.h"
#include "host/NativeHost.h"

namespace host {

// The phone's Facebook account, played on the desktop. A local account and its friends
// who play come from facebook.json in the data folder (built-in defaults when it is
// missing or unreadable); the login state lives for the run. Login and logout answer
// through the game's facebookCallback; the friends and picture queries answer their
// one-shot callbacks. Each answer can be turned into a fault for tests and play.
class SimulatedFacebook final {
 public:
  struct Friend {
    std::string id;
    std::string name;
    std::string picture;
  };

  // What a query answers: the real text, one of the texts of a host that cannot answer
  // yet, a damaged text, no answer at all, or a failed bridge call.
  enum class Answer { Normal, Empty, Error, Malformed, Never, Fail };

  struct Config {
    bool loggedIn = false;
    std::string id = "100000000000001";
    std::string name = "You";
    std::string picture = "facebook/you.png";
    // "login_success", "login_error", "login_cancel", any other text verbatim, or
    // "never" (no answer) and "fail" (the bridge call fails).
    std::string loginAnswer = "login_success";
    double delaySeconds = 1.0;
    Answer friendsAnswer = Answer::Normal;
    Answer pictureAnswer = Answer::Normal;
    std::vector<Friend> friends;

    static Config defaults();
    // Keys missing from the document keep `base`; a malformed document is logged and
    // gives `base` whole.
    static Config parse(const std::string& text, Config base);
  };

  // Reads `dataDir`/facebook.json; an empty dataDir plays the defaults.
  static Config load(const std::string& dataDir, Config base);

  SimulatedFacebook(Config config, Later later);

  HostAnswer isLoggedIn() const;
  HostAnswer userId() const;
  HostAnswer login();
  HostAnswer logout();
  HostAnswer friends(int handle);
  HostAnswer userImageUrl(int handle);

  bool loggedIn() const { return loggedIn_; }
  const Config& config() const { return config_; }

 private:
  HostAnswer answerCallback(int handle, Answer answer, std::string text);

  Config config_;
  Later later_;
  bool loggedIn_ = false;
};

}  // namespace host
