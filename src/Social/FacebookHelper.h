#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Common/services/SocialServices.h"
#include "engine/core/Scheduler.h"

class HostBridge;
class User;

// The game's side of the Facebook login, which lives in the Android host: every question
// asks the host again, and nothing of the login is saved. Off Android (iOS, desktop
// platforms other than android) it answers not logged in and no id, and does nothing.
// After a login two pollers ask the host every 10 s for the friends who play and for the
// player's own picture, until each gets a usable answer; they run on the engine's
// scheduler, across screens. Answers of pollers that were cancelled since are dropped.
class FacebookHelper final : public FacebookHelperApi {
 public:
  // The connect dialog of the current screen, or null where none takes a status.
  using ConnectDlgSource = std::function<FacebookConnectDlgApi*()>;
  // Asks the ranking strip for the ranking of the level entered (after a login from it).
  using RankingReload = std::function<void()>;

  static constexpr float kPollSeconds = 10.0f;

  FacebookHelper(HostBridge& bridge, User& user, engine::Scheduler& scheduler,
                 ConnectDlgSource connectDlg = {}, RankingReload rankingReload = {});
  ~FacebookHelper() override;
  FacebookHelper(const FacebookHelper&) = delete;
  FacebookHelper& operator=(const FacebookHelper&) = delete;

  // FacebookHelperApi. Off Android both answer nothing.
  std::optional<bool> isFacebookLoggedIn() override;
  std::optional<std::string> getFacebookID() override;
  void downloadInfo() override;

  void canceldownloadInfo();
  // The answers come later through facebookCallback. False when the bridge call failed.
  bool doFacebookLogin();
  bool doFacebookLogout();
  void beatShare(const std::string& title, const std::string& description,
                 const std::string& picture);
  void passShare(const std::string& title, const std::string& description,
                 const std::string& picture);

  // What the connect dialogs do of a session: after a login the id and the pollers, after
  // a logout, a login error or a cancel the pollers stop and the id, the picture and the
  // friends are forgotten.
  void beginSession();
  void endSession();
  // Runs at each endSession: whatever holds friends' traces (the ranking strip's cache and
  // cards, the heads on the map) lets them go.
  void setSessionEnded(std::function<void()> ended) { sessionEnded_ = std::move(ended); }

  // Facebook exists on this platform (Android).
  bool available() const { return onAndroid(); }

  bool friendsPollerRunning() const { return friendsTimer_ != 0; }
  bool picturePollerRunning() const { return pictureTimer_ != 0; }
  void setShareLink(std::string link) { shareLink_ = std::move(link); }

 private:
  bool onAndroid() const;
  bool networkConnected() const;
  void friendsTick();
  void pictureTick();
  void onFriends(const std::string& text);
  void onPicture(const std::string& text);
  void stopFriendsPoller();
  void stopPicturePoller();
  void share(const char* method, const std::string& title, const std::string& description,
             const std::string& picture);
  // A one-shot callback that runs `answer` while this helper lives and `generation` is
  // still the current one.
  int callback(const int& generation, void (FacebookHelper::*answer)(const std::string&));

  HostBridge& bridge_;
  User& user_;
  engine::Scheduler& scheduler_;
  ConnectDlgSource connectDlg_;
  RankingReload rankingReload_;
  std::function<void()> sessionEnded_;
  std::string shareLink_ =
      "https://play.google.com/store/apps/details?id=com.quorvel.game.plinkora";
  engine::Scheduler::EntryId friendsTimer_ = 0;  // gGetFriendsScheduler
  engine::Scheduler::EntryId pictureTimer_ = 0;  // gGetUserImageUrlScheduler
  int friendsGeneration_ = 0;
  int pictureGeneration_ = 0;
  // A login or logout asked of the host and not answered yet (a late answer still counts),
  // and the last status passed on: the same status again with nothing asked is a host
  // answering twice, which would open a second result popup and run the login work again.
  bool statusAwaited_ = false;
  std::string lastStatus_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
