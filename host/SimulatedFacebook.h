#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/JsonLineFile.h"
#include "host/Later.h"
#include "host/NativeHost.h"
#include "host/SimulatedFacebookAnswers.h"

namespace engine {
class Clock;
}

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

  // What a query answers (host/SimulatedFacebookAnswers.h).
  using Answer = FacebookAnswer;

  // One send of the player that reached Facebook (a request, an invitation, a gift or a
  // story), as the sends log records it.
  struct Sent {
    std::string kind;  // the host method: "inviteFriends", "askForLife", "sendLife", ...
    std::vector<std::string> ids;
    std::string objectId;  // the life or lock object of a request or a gift
    std::string name;      // sendUnlock: the asking friend's name
    std::string title, description, picture, link;  // stories
  };
  // Where the friends' scripted replies begin: called after each send that went out.
  using SentHook = std::function<void(const Sent& sent)>;

  struct Config {
    bool loggedIn = false;
    std::string id = "100000000000001";
    std::string name = "You";
    std::string picture = "facebook/you.png";
    // "login_success", "login_error", "login_cancel", any other text verbatim, or
    // "never" (no answer) and "fail" (the bridge call fails).
    std::string loginAnswer = "login_success";
    // "logout_success" (logs the account out), "never" or "fail" as for the login.
    std::string logoutAnswer = "logout_success";
    double delaySeconds = 1.0;
    Answer friendsAnswer = Answer::Normal;
    Answer pictureAnswer = Answer::Normal;
    std::vector<Friend> friends;
    // Friends who do not play yet and can be invited.
    std::vector<Friend> invitable;
    // Per host method ("getInvitableFriends", "askForLife", "sendLife", ...; "login" and
    // "logout" for a status that comes late or twice); a method missing here answers
    // normally.
    std::map<std::string, Answer> answers;
    double lateSeconds = 31.0;

    Answer answerFor(const std::string& method) const;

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

  // Invitations, requests, gifts and stories (SimulatedFacebookSends.cpp). Ids come joined
  // by ","; a list without an id sends nothing.
  HostAnswer invitableFriends(int handle);
  HostAnswer inviteFriends(const std::string& ids);
  HostAnswer askForLife(const std::string& ids, const std::string& objectId);
  HostAnswer askForUnlock(const std::string& ids, const std::string& objectId);
  HostAnswer sendLife(const std::string& ids, const std::string& objectId, int handle);
  HostAnswer sendUnlock(const std::string& id, const std::string& objectId, const std::string& name,
                        int handle);
  HostAnswer share(const std::string& kind, const std::string& title,
                   const std::string& description, const std::string& picture,
                   const std::string& link);

  // The sends log (one JSON object per line, stamped with the clock's time).
  void recordSendsTo(std::string path, const engine::Clock& clock);
  void setSentHook(SentHook hook) { sentHook_ = std::move(hook); }

  bool loggedIn() const { return loggedIn_; }
  const Config& config() const { return config_; }

 private:
  HostAnswer answerCallback(int handle, Answer answer, std::string text);
  FaultedAnswers::Timing timing() const { return {config_.delaySeconds, config_.lateSeconds}; }
  // The status of a login or logout through facebookCallback, as `answers` shapes it.
  void answerStatus(const char* method, const std::string& status, std::function<void()> before);
  // A send without a callback: fails, is lost, or goes out.
  HostAnswer sendOnce(Sent sent);
  void sent(const Sent& sent);

  Config config_;
  bool loggedIn_ = false;
  FaultedAnswers answers_;
  JsonLineFile sendsLog_{""};
  const engine::Clock* clock_ = nullptr;
  SentHook sentHook_;
};

}  // namespace host
