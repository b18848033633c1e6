#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// What the other subsystems call on the Facebook session, the connect dialog, the
// friends' ranking strip and the map's side panel.

class FacebookHelperApi {
 public:
  virtual ~FacebookHelperApi() = default;
  // nullopt: no answer (not Android); callers treat it as not logged in.
  virtual std::optional<bool> isFacebookLoggedIn() = 0;
  virtual std::optional<std::string> getFacebookID() = 0;
  // Friends and own picture, polled every 10 s until each answers.
  virtual void downloadInfo() = 0;
};

class FacebookConnectDlgApi {
 public:
  virtual ~FacebookConnectDlgApi() = default;
  virtual void facebookLogin() = 0;
  virtual void facebookLogout() = 0;
  // The host's answers, routed by facebookCallback.
  virtual void onLoggedIn() = 0;
  virtual void onLoggedOut() = 0;
  virtual void onLoginError() = 0;
  virtual void onLoginCancel() = 0;
};

// Routes a host answer ("login_success", "login_error", "login_cancel", "logout_success")
// to the connect dialog; false for any other text.
bool facebookCallback(FacebookConnectDlgApi& dialog, const std::string& answer);

class FBRankDlgApi {
 public:
  using RankEntry = std::pair<std::string, int64_t>;  // Facebook id, score

  virtual ~FBRankDlgApi() = default;
  // Asks the score server for the friends' ranking of a level (once per level per run).
  virtual void requestRanking(int level) = 0;
  // The player's place (1 = best) in the level's ranking; remembered for the two below.
  virtual std::optional<int> getMyRanking(int level) = 0;
  virtual std::optional<RankEntry> getFirstRankingFriend(int level) = 0;
  virtual std::optional<RankEntry> getSecondRankingFriend(int level) = 0;
};

class SideDlgApi {
 public:
  virtual ~SideDlgApi() = default;
  virtual bool sideDlgActive() const = 0;
  // Refreshes the achievements badge.
  virtual void refreshAchievementBadge() = 0;
};
