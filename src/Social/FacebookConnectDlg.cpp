/*
 * Runs the popups around a Facebook login or logout and turns the host's answers into session
 * changes. A request opens the connecting popup, asks the helper once that popup has dropped in,
 * and starts a timer; an answer, a failed call or the timer then switches to a result popup.
 * `shown_` says which popup is current and `attempt_` which request is awaited, while `holdsHost_`
 * carries one mask and one dialog count through the switches until the result closes. Popup,
 * button and timer callbacks lock a weak pointer before touching the dialog, so one that outlives
 * it does nothing.
 */
#include "Social/FacebookConnectDlg.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/User.h"
#include "Common/run/GameTrace.h"
#include "Common/run/Globals.h"
#include "Common/scenes/ScreenLayer.h"
#include "Common/services/MyServer.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "LoadingScene/StartupHooks.h"
#include "Social/FacebookHelper.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kTimeoutKey = "facebookAnswerTimeout";

// Maps a status to the key of the text that explains it. An unlisted status gives null, and the
// disconnected popup then keeps whatever text its label already has.
const char* disconnectedTextKey(const std::string& status) {
  if (status == "disconnected") return "FacebookDisconnected";
  if (status == "error") return "FacebookLoginError";
  if (status == "cancel") return "FacebookLoginCancelled";
  return nullptr;
}

}  // namespace

// The helper is null when the cast fails, and both requests then end without a popup. The user
// pointer is taken once here, whereas the server is looked up inside the lambda at the time of the
// sync.
FacebookConnectDlg::Services FacebookConnectDlg::Services::fromRun() {
  Services s;
  s.user = gUser;
  s.facebook = dynamic_cast<FacebookHelper*>(StartupHooks::facebookHelper());
  s.syncProgress = [](const std::string& id) {
    if (gMyServer) gMyServer->syncProgress(id);
  };
  return s;
}

std::shared_ptr<FacebookConnectDlg> FacebookConnectDlg::create(DlgHost& host, Reactions reactions,
                                                               Services services) {
  // A shared_ptr has to own the dialog: its callbacks guard themselves with weak_from_this(),
  // which would be empty otherwise and turn them into no-ops.
  auto dlg = std::make_shared<FacebookConnectDlg>(host, std::move(reactions), std::move(services));
  dlg->setName("FacebookConnectDlg");
  return dlg;
}

FacebookConnectDlgApi* FacebookConnectDlg::ofCurrentScreen() {
  auto screen = gCurrentScene.lock();
  DlgHost* host = screen ? screen->ui() : nullptr;
  return host ? host->facebookConnectDlg() : nullptr;
}

FacebookConnectDlg::FacebookConnectDlg(DlgHost& host, Reactions reactions, Services services)
    : host_(host), reactions_(std::move(reactions)), services_(std::move(services)) {}

FacebookConnectDlg::~FacebookConnectDlg() = default;

// ---- Popups ----

FacebookConnectDlg::Popup& FacebookConnectDlg::popup(Popup& slot, const char* layout,
                                                     std::initializer_list<const char*> closers) {
  // A popup is built once and reused, so its buttons are wired a single time; later calls ignore
  // `layout` and `closers`.
  if (slot.root) return slot;
  slot.root = engine::Node::create();
  slot.layout = loadGameLayout(layout).root;
  // An empty node stands in for a missing layout, so the label and button searches still have a
  // root and the flow goes on.
  if (!slot.layout) {
    Log::e("%s is missing: its popup shows empty", layout);
    slot.layout = engine::Node::create();
  }
  slot.root->addChild(slot.layout);
  addChild(slot.root, kPopupZ);
  park(slot);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  for (const char* name : closers) {
    auto button =
        std::dynamic_pointer_cast<engine::Button>(UILoader::seekNodeByName(slot.layout, name));
    if (!button) {
      Log::e("%s has no button %s", layout, name);
      continue;
    }
    Action::onClick(*button, [this, weak] {
      if (weak.lock()) closeResult();
    });
  }
  return slot;
}

// Stopping the actions matters as much as hiding: it drops a motion under way together with the
// callback it carries, so a replaced popup can no longer ask the host or release the mask. A popup
// not built yet is skipped, which lets callers park the other two without checking.
void FacebookConnectDlg::park(Popup& p) {
  if (!p.root) return;
  p.root->stopAllActions();
  p.root->setVisible(false);
  p.root->setPosition(gUpDlgPos);
}

// Cancels a closing motion that is still running, so its callback cannot hide the popup again, and
// starts over from the parked position. The popup must have been built already.
void FacebookConnectDlg::dropIn(Popup& p, std::function<void()> then) {
  p.root->stopAllActions();
  p.root->setVisible(true);
  p.root->setPosition(gUpDlgPos);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  p.root->runAction(Action::getUpDlgInAction([weak, then = std::move(then)] {
    if (weak.lock() && then) then();
  }));
}

void FacebookConnectDlg::setText(const Popup& p, const char* node, const std::string& text) const {
  auto label = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(p.layout, node));
  if (label) {
    label->setString(text);
  } else {
    Log::e("a Facebook popup has no label %s", node);
  }
}

// Takes the mask and the dialog count once, however many popups follow each other. In a normal
// login the connecting popup takes them, the result popup finds `holdsHost_` set and adds nothing,
// and the close gives back that one.
void FacebookConnectDlg::holdHost() {
  if (holdsHost_) return;
  holdsHost_ = true;
  host_.addBlackMask();
  host_.addDlgNest();
}

// ---- The player's requests ----

void FacebookConnectDlg::facebookLogin() {
  if (!services_.facebook || !services_.facebook->available()) return;
  showConnectingDlg(Attempt::Login);
}

void FacebookConnectDlg::facebookLogout() {
  if (!services_.facebook || !services_.facebook->available()) return;
  showConnectingDlg(Attempt::Logout);
}

// Callers check first that the helper exists, since the callback below dereferences it. A request
// made while a result shows replaces that result and keeps its hold on the host; one made while
// connecting is ignored.
void FacebookConnectDlg::showConnectingDlg(Attempt attempt) {
  if (shown_ == Shown::Connecting) {
    Log::i("Facebook: an answer is awaited already");
    return;
  }
  Popup& p = popup(connecting_, kConnectingLayout, {});
  setText(p, "Title", langText("Connecting"));
  setText(p, "ConnectingTip",
          langText(attempt == Attempt::Logout ? "FacebookLogOut" : "ConnectingInfo"));
  park(connected_);
  park(disconnected_);
  shown_ = Shown::Connecting;
  attempt_ = attempt;
  traceDialog("FacebookConnectingDlg");
  std::weak_ptr<engine::Node> weak = weak_from_this();
  dropIn(p, [this, weak, attempt] {
    // The state is checked again because the answer to an earlier request can arrive before this
    // one is sent.
    if (!weak.lock() || shown_ != Shown::Connecting) return;
    FacebookHelper& facebook = *services_.facebook;
    const bool asked =
        attempt == Attempt::Logout ? facebook.doFacebookLogout() : facebook.doFacebookLogin();
    // After a failed logout call the id, picture and friends stay as they are; only a failed login
    // clears them here.
    if (!asked) {
      // No answer can come: say so now rather than leave the player waiting.
      if (attempt == Attempt::Login) clearLoginFields();
      showFacebookDisconnectedDlg("error");
      return;
    }
    awaitAnswer(attempt);
  });
  holdHost();
}

void FacebookConnectDlg::awaitAnswer(Attempt attempt) {
  // Ends the previous wait first, so a single timer runs under the shared key.
  stopTimeout();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  timeout_ = scheduleOnce(
      [this, weak, attempt](float) {
        if (!weak.lock()) return;
        // Cleared first, so the stopTimeout() reached through onNoAnswer() does not unschedule a
        // timer that has already fired.
        timeout_ = 0;
        if (shown_ != Shown::Connecting || attempt_ != attempt) return;
        onNoAnswer();
      },
      kAnswerTimeoutSeconds, kTimeoutKey);
}

void FacebookConnectDlg::stopTimeout() {
  if (timeout_ == 0) return;
  unschedule(kTimeoutKey);
  timeout_ = 0;
}

// `attempt_` has to be read before the popup is shown, because showing it resets the field to
// None. A logout without an answer keeps the login fields, since nothing has confirmed it.
void FacebookConnectDlg::onNoAnswer() {
  Log::w("Facebook: no answer to the %s in %.0f s",
         attempt_ == Attempt::Logout ? "logout" : "login", kAnswerTimeoutSeconds);
  // A login that does not answer is as good as a failed one; a late answer still counts.
  if (attempt_ == Attempt::Login) clearLoginFields();
  showFacebookDisconnectedDlg("error");
}

// ---- The host's answers ----

void FacebookConnectDlg::onLoggedIn() {
  showFacebookConnectedDlg();
}

void FacebookConnectDlg::onLoginError() {
  clearLoginFields();
  showFacebookDisconnectedDlg("error");
}

void FacebookConnectDlg::onLoginCancel() {
  clearLoginFields();
  showFacebookDisconnectedDlg("cancel");
}

// The session is emptied first and the screen is told last, so its reaction finds the fields
// cleared and the dialog already in the Disconnected state.
void FacebookConnectDlg::onLoggedOut() {
  clearLoginFields();
  if (services_.user) {
    if (auto slot = services_.user->userFlagImageNode.lock()) slot->removeAllChildren();
  }
  showFacebookDisconnectedDlg("disconnected");
  if (reactions_.disconnected) reactions_.disconnected();
}

// With a helper, endSession() also cancels the pollers and runs the session-ended hook; without
// one, just the user's fields are cleared.
void FacebookConnectDlg::clearLoginFields() {
  if (services_.facebook) {
    services_.facebook->endSession();
  } else if (services_.user) {
    services_.user->FacebookID.clear();
    services_.user->ImageUrl.clear();
    services_.user->friendsList.clear();
  }
}

// An answer that comes after the time-out lands here too: the error popup is parked and the login
// work still runs, once the drop-in ends.
void FacebookConnectDlg::showFacebookConnectedDlg() {
  stopTimeout();
  Popup& p = popup(connected_, kConnectedLayout,
                   {"BtnFacebookConnectedDlgOk", "BtnCloseFacebookConnectedDlg"});
  setText(p, "Title", langText("Connected"));
  setText(p, "ConnectLabel", langText("ConnectedInfo"));
  setText(p, "LabelOk", langText("OK"));
  park(connecting_);
  park(disconnected_);
  shown_ = Shown::Connected;
  attempt_ = Attempt::None;
  traceDialog("FacebookConnectedDlg");
  holdHost();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  dropIn(p, [this, weak] {
    if (weak.lock()) loginWork();
  });
}

void FacebookConnectDlg::showFacebookDisconnectedDlg(const std::string& status) {
  stopTimeout();
  Popup& p =
      popup(disconnected_, kDisconnectedLayout, {"BtnOk", "BtnCloseFacebookDisConnectedDlg"});
  setText(p, "Title", langText("Disconnected"));
  setText(p, "LabelOk", langText("OK"));
  if (auto label = UILoader::seekNodeByName(p.layout, "DisconnectLabel")) {
    label->setVisible(true);
    if (const char* key = disconnectedTextKey(status)) setText(p, "DisconnectLabel", langText(key));
  }
  park(connecting_);
  park(connected_);
  shown_ = Shown::Disconnected;
  attempt_ = Attempt::None;
  traceDialog("FacebookDisconnectedDlg");
  holdHost();
  dropIn(p, {});
}

// Does nothing while connecting, so the wait cannot be closed by hand. `shown_` becomes None
// before the motion starts, so a second tap returns at the first check and the host is released
// once.
void FacebookConnectDlg::closeResult() {
  if (shown_ != Shown::Connected && shown_ != Shown::Disconnected) return;
  Popup& p = shown_ == Shown::Connected ? connected_ : disconnected_;
  shown_ = Shown::None;
  p.root->stopAllActions();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  std::weak_ptr<engine::Node> root = p.root;
  p.root->runAction(Action::getUpDlgOutAction([this, weak, root] {
    if (!weak.lock()) return;
    if (auto r = root.lock()) r->setVisible(false);
    // A new attempt may have begun during the motion: it holds the host now.
    if (shown_ != Shown::None || !holdsHost_) return;
    holdsHost_ = false;
    host_.processDlgOut();
  }));
}

// ---- After a login ----

void FacebookConnectDlg::loginWork() {
  User* user = services_.user;
  if (!user) return;
  if (services_.facebook) services_.facebook->beginSession();  // the id, then the pollers
  // Saved before the screen's reaction: the map's achievement count reads it.
  if (!user->ConnectedFacebook) user->saveBool("ConnectedFacebook", true);
  if (reactions_.connected) reactions_.connected();
  if (!user->FacebookID.empty() && services_.syncProgress) services_.syncProgress(user->FacebookID);
}

// Reads the label itself, so the result is empty until the popup has first been built, or when its
// layout has no such label.
std::string FacebookConnectDlg::disconnectedText() const {
  auto label = disconnected_.layout
                   ? std::dynamic_pointer_cast<engine::Label>(
                         UILoader::seekNodeByName(disconnected_.layout, "DisconnectLabel"))
                   : nullptr;
  return label ? label->getString() : std::string();
}

// The last tip stays readable after the popup is parked, because parking leaves the text alone.
std::string FacebookConnectDlg::connectingTip() const {
  auto label = connecting_.layout
                   ? std::dynamic_pointer_cast<engine::Label>(
                         UILoader::seekNodeByName(connecting_.layout, "ConnectingTip"))
                   : nullptr;
  return label ? label->getString() : std::string();
}
