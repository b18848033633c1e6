#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "Common/services/SocialServices.h"
#include "engine/core/Node.h"

class DlgHost;
class FacebookHelper;
class User;

// Shows a Facebook login or logout and does what the game does with the host's answer:
// the connecting popup while the host works, then the connected popup (and the login work:
// the id, the pollers, the connected flag, the screen's own reaction, the progress sync) or
// the disconnected popup with the reason. The title host and the map host own one each.
//
// The dialog holds at most one open dialog and the dim mask on its host, from the moment a
// popup shows until the player closes the result. A result that arrives on a screen whose
// dialog never showed the connecting popup (a login started on the title and answered on
// the map) takes its own mask and count, so closing it leaves the host as it found it.
// A host that never answers is given up after kAnswerTimeoutSeconds with the error popup,
// and a bridge call that fails shows the error at once: the back key never stays off.
class FacebookConnectDlg final : public engine::Node, public FacebookConnectDlgApi {
 public:
  static constexpr float kAnswerTimeoutSeconds = 30.0f;
  static constexpr int kPopupZ = 1005;
  static constexpr const char* kConnectingLayout = "Common/FacebookConnectingDlg";
  static constexpr const char* kConnectedLayout = "Common/FacebookConnectedDlg";
  static constexpr const char* kDisconnectedLayout = "Common/FacebookDisconnectedDlg";

  // What the dialog uses of the run. `facebook` null: no session in this run.
  struct Services {
    User* user = nullptr;
    FacebookHelper* facebook = nullptr;
    // The progress sync with the score server for the Facebook id.
    std::function<void(const std::string& id)> syncProgress;
    static Services fromRun();
  };
  // The screen's reactions (the title's button label, the map's achievements and picture).
  struct Reactions {
    std::function<void()> connected;
    std::function<void()> disconnected;
  };

  static std::shared_ptr<FacebookConnectDlg> create(DlgHost& host, Reactions reactions,
                                                    Services services = Services::fromRun());
  FacebookConnectDlg(DlgHost& host, Reactions reactions, Services services);
  ~FacebookConnectDlg() override;

  // The connect dialog of the current screen's host (gCurrentScene); null on the level
  // screen and during a switch.
  static FacebookConnectDlgApi* ofCurrentScreen();

  // FacebookConnectDlgApi
  void facebookLogin() override;
  void facebookLogout() override;
  void onLoggedIn() override;
  void onLoggedOut() override;
  void onLoginError() override;
  void onLoginCancel() override;

  enum class Shown { None, Connecting, Connected, Disconnected };
  Shown shown() const { return shown_; }
  // The text of the disconnected popup's label (tests and scripts).
  std::string disconnectedText() const;
  std::string connectingTip() const;
  // Closes the result popup as its OK button does.
  void closeResult();

 private:
  enum class Attempt { None, Login, Logout };
  struct Popup {
    std::shared_ptr<engine::Node> root;  // parked above the screen while hidden
    std::shared_ptr<engine::Node> layout;
  };

  void showConnectingDlg(Attempt attempt);
  void showFacebookConnectedDlg();
  void showFacebookDisconnectedDlg(const std::string& status);
  // The host was asked: the answer is awaited until the time-out.
  void awaitAnswer(Attempt attempt);
  void onNoAnswer();
  void loginWork();
  void clearLoginFields();
  void holdHost();
  // Made on first use; `closers` are the buttons that close it.
  Popup& popup(Popup& slot, const char* layout, std::initializer_list<const char*> closers);
  void park(Popup& popup);
  void dropIn(Popup& popup, std::function<void()> then);
  void setText(const Popup& popup, const char* node, const std::string& text) const;
  void stopTimeout();

  DlgHost& host_;  // the dialog's host: it outlives the dialog
  Reactions reactions_;
  Services services_;
  Popup connecting_;
  Popup connected_;
  Popup disconnected_;
  Shown shown_ = Shown::None;
  Attempt attempt_ = Attempt::None;
  bool holdsHost_ = false;  // one open dialog and the mask are ours
  uint64_t timeout_ = 0;
};
