/*
 * Talks to the Android host about login, sharing, friends and the player's picture, and writes
 * what it learns into the user. Login and logout requests return whether the call was made; the
 * outcome comes through the `facebookCallback` entry point, which filters repeats and passes the
 * status to the current connect dialog. beginSession() and endSession() start and stop two
 * independent pollers. Two guards keep late answers out: `alive_` covers the helper's own
 * lifetime, and the generation counters cover pollers that were cancelled.
 */
#include "Social/FacebookHelper.h"

#include <nlohmann/json.hpp>

#include "Common/progress/User.h"
#include "Common/services/HostBridge.h"
#include "Common/services/HostQueries.h"
#include "Lib/Log.h"
#include "Social/FriendRecords.h"

namespace {
// The JNI descriptor of a Java string. The signatures are built from it: `()` followed by this
// means no arguments and a string result.
constexpr const char* kString = "Ljava/lang/String;";
}  // namespace

FacebookHelper::FacebookHelper(HostBridge& bridge, User& user, engine::Scheduler& scheduler,
                               ConnectDlgSource connectDlg, RankingReload rankingReload)
    : bridge_(bridge),
      user_(user),
      scheduler_(scheduler),
      connectDlg_(std::move(connectDlg)),
      rankingReload_(std::move(rankingReload)) {
  // The entry point can outlive the helper, so it carries this weak pointer and touches no member
  // before locking it.
  std::weak_ptr<int> alive = alive_;
  bridge_.setEntryPoint("facebookCallback", [this, alive](const nlohmann::json& status) {
    if (!status.is_string()) {
      Log::w("facebookCallback: not a status: %s", status.dump().c_str());
      return;
    }
    const std::string text = status.get<std::string>();
    Log::d("facebookCallback: %s", text.c_str());
    if (!alive.lock()) return;
    // After one login request, a first "cancel" passes and lowers the flag; a second "cancel" is
    // dropped, while a different status would still pass. A new request raises the flag again, so
    // the same status then counts as a fresh answer.
    if (!statusAwaited_ && text == lastStatus_) {
      Log::w("facebookCallback: %s came again with nothing asked; dropped", text.c_str());
      return;
    }
    statusAwaited_ = false;
    lastStatus_ = text;
    // Looked up for each status rather than stored, because the screen may have changed between
    // the request and its answer.
    FacebookConnectDlgApi* dialog = connectDlg_ ? connectDlg_() : nullptr;
    if (!dialog) {
      // On the level screen, or during a switch: the map restores the session when it opens.
      Log::i("facebookCallback: no connect dialog takes %s", text.c_str());
      return;
    }
    facebookCallback(*dialog, text);
  });
}

// The bridge may be gone already: timers and answers are dropped through `alive_`.
FacebookHelper::~FacebookHelper() = default;

bool FacebookHelper::onAndroid() const {
  return bridge_.isAndroid();
}

bool FacebookHelper::networkConnected() const {
  return isNetworkConnected(bridge_).value_or(false);
}

// Has three outcomes: nullopt off Android, false when there is no network or the call fails, and
// otherwise the host's own answer. A false therefore does not prove that the player logged out.
std::optional<bool> FacebookHelper::isFacebookLoggedIn() {
  if (!onAndroid()) return std::nullopt;
  if (!networkConnected()) return false;
  auto r = bridge_.callStaticMethod("isFacebookLoggedIn", nlohmann::json::array(), "()Z");
  if (!r.ok || !r.value.is_boolean()) {
    Log::w("failed to call isFacebookLoggedIn");
    return false;
  }
  return r.value.get<bool>();
}

// An id already held by the user is returned without asking for it again, though the network check
// still comes first. An empty text and "NoId" both count as no id.
std::optional<std::string> FacebookHelper::getFacebookID() {
  if (!onAndroid() || !networkConnected()) return std::nullopt;
  if (!user_.FacebookID.empty()) return user_.FacebookID;
  auto r = bridge_.callStaticMethod("getFacebookUserId", nlohmann::json::array(),
                                    std::string("()") + kString);
  if (!r.ok || !r.value.is_string()) {
    Log::w("failed to call getFacebookUserId");
    return std::nullopt;
  }
  std::string id = r.value.get<std::string>();
  if (id.empty() || id == "NoId") return std::nullopt;
  return id;
}

// True means that the host was asked, not that the login worked. The awaited flag is raised only
// after a successful call, so a failed one does not let a repeated status through.
bool FacebookHelper::doFacebookLogin() {
  if (!onAndroid()) return false;
  if (!bridge_.callStaticMethod("loginFacebook", nlohmann::json::array(), "()V").ok) {
    Log::w("call callback error");
    return false;
  }
  statusAwaited_ = true;
  return true;
}

bool FacebookHelper::doFacebookLogout() {
  if (!onAndroid()) return false;
  if (!bridge_.callStaticMethod("logoutFacebook", nlohmann::json::array(), "()V").ok) {
    Log::w("call callback error");
    return false;
  }
  statusAwaited_ = true;
  return true;
}

void FacebookHelper::beatShare(const std::string& title, const std::string& description,
                               const std::string& picture) {
  share("beatShare", title, description, picture);
}

void FacebookHelper::passShare(const std::string& title, const std::string& description,
                               const std::string& picture) {
  share("passShare", title, description, picture);
}

// JNI finds a method by name and signature, so the four strings here must match the four arguments
// in number and order. A failure is logged and not reported to the caller.
void FacebookHelper::share(const char* method, const std::string& title,
                           const std::string& description, const std::string& picture) {
  if (!onAndroid()) return;
  const std::string signature = std::string("(") + kString + kString + kString + kString + ")V";
  if (!bridge_
           .callStaticMethod(
               method, nlohmann::json::array({title, description, picture, shareLink_}), signature)
           .ok) {
    Log::w("failed to call %s", method);
  }
}

// A failed id lookup leaves `FacebookID` as it was, and the pollers are started regardless.
void FacebookHelper::beginSession() {
  if (auto id = getFacebookID()) user_.FacebookID = *id;
  downloadInfo();
}

// The pollers are cancelled before the fields are cleared, so an answer under way cannot fill them
// again. The hook runs last, when the user's data is already gone.
void FacebookHelper::endSession() {
  canceldownloadInfo();
  user_.FacebookID.clear();
  user_.ImageUrl.clear();
  user_.friendsList.clear();
  if (sessionEnded_) sessionEnded_();
}

// Cancelling first makes a repeated call restart the pollers instead of doubling them. Each timer
// is set before its first direct tick, so an answer arriving during that tick has a timer to stop.
// The host is asked at once, then about 10 s and 20 s later, until an answer is usable.
void FacebookHelper::downloadInfo() {
  if (!onAndroid()) return;
  canceldownloadInfo();
  engine::Scheduler::TimerOptions every;
  every.interval = kPollSeconds;
  every.key = "getFriendsInfo";
  friendsTimer_ = scheduler_.schedule([this](float) { friendsTick(); }, alive_, every);
  friendsTick();
  every.key = "getUserImageUrl";
  pictureTimer_ = scheduler_.schedule([this](float) { pictureTick(); }, alive_, every);
  pictureTick();
}

void FacebookHelper::canceldownloadInfo() {
  // Whatever those pollers asked is of no use now.
  ++friendsGeneration_;
  // A callback made at generation 3 is dropped once the counter reads 4, even if its answer is
  // already on the way.
  ++pictureGeneration_;
  stopFriendsPoller();
  stopPicturePoller();
}

void FacebookHelper::stopFriendsPoller() {
  scheduler_.unschedule(friendsTimer_);
  friendsTimer_ = 0;
}

void FacebookHelper::stopPicturePoller() {
  scheduler_.unschedule(pictureTimer_);
  pictureTimer_ = 0;
}

// `generation` is a reference so that the callback reads the live counter, while `asked` keeps its
// value at the time of the request. The reference points into this helper, so `alive` has to be
// tested before it.
int FacebookHelper::callback(const int& generation,
                             void (FacebookHelper::*answer)(const std::string&)) {
  std::weak_ptr<int> alive = alive_;
  const int asked = generation;
  return bridge_.makeCallback([this, alive, &generation, asked, answer](const std::string& text) {
    if (!alive.lock() || generation != asked) return;
    (this->*answer)(text);
  });
}

void FacebookHelper::friendsTick() {
  if (!onAndroid()) return;
  const int handle = callback(friendsGeneration_, &FacebookHelper::onFriends);
  if (!bridge_.callStaticMethod("getFriends", nlohmann::json::array({handle}), "(I)V").ok) {
    // No answer will use up this callback after a failed call, so it is released here; the poller
    // keeps running and tries again.
    bridge_.releaseCallback(handle);
    Log::w("call callback get friend error");
  }
}

void FacebookHelper::pictureTick() {
  if (!onAndroid()) return;
  const int handle = callback(pictureGeneration_, &FacebookHelper::onPicture);
  if (!bridge_.callStaticMethod("getUserImageUrl", nlohmann::json::array({handle}), "(I)V").ok) {
    bridge_.releaseCallback(handle);
    Log::w("call callback get friend error");
  }
}

void FacebookHelper::onFriends(const std::string& text) {
  if (text.empty() || text == "error") return;  // asked again at the next tick
  stopFriendsPoller();
  FriendRecords records = parseFriendRecords(text);
  user_.friendsList = std::move(records.friends);
  user_.numberOfFriends = records.count;
  // The flag is lowered before the reload, so one login from the ranking reloads it here once.
  if (user_.loginFromRankDialog) {
    user_.loginFromRankDialog = false;
    if (rankingReload_) rankingReload_();
  }
}

// Leaves `loginFromRankDialog` for onFriends() to lower. If the picture comes first, the ranking
// reloads now and again with the friends; if the friends came first, the picture causes no reload.
void FacebookHelper::onPicture(const std::string& text) {
  if (text.empty()) return;
  stopPicturePoller();
  user_.ImageUrl = text;
  if (user_.loginFromRankDialog && rankingReload_) rankingReload_();
}
