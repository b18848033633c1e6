/*
 * Answers the platform calls of the game on a desktop. The constructor fills methods_ for the
 * chosen platform; call() finds the entry, checks the arguments against its form and runs the
 * handler, which passes the work to a simulated service, a log or the settings. Android entries
 * carry a JNI signature and take arguments by position, Apple entries have none and take them by
 * name. Answers that come back as callbacks go through later(), which hands the work the attached
 * game once the delay is over. Handlers and hooks capture this, so the host must stay at one
 * address while they can run.
 */
#include "host/DesktopHost.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "host/GameEntry.h"
#include "host/JniSignature.h"

namespace host {
namespace {

// The class part of each Android key in methods_. call() cuts the package path off the incoming
// name so that it meets this short form.
constexpr const char* kActivity = "AppActivity";

std::string dataFile(const std::string& dataDir, const char* name) {
  // With no data folder the name stays empty too. Joining would give the bare file name, which
  // means a file in the working directory.
  if (dataDir.empty()) return {};
  return (std::filesystem::path(dataDir) / name).string();
}

int intArg(const HostCall& c, size_t i) {
  // at() throws when the argument is missing and get() when its type does not convert. Handlers
  // don't catch this: call() does, and turns it into a failed answer.
  return c.arguments.at(i).get<int>();
}
std::string textArg(const HostCall& c, size_t i) {
  return c.arguments.at(i).get<std::string>();
}

// A named value of an iOS call, or nothing when absent or of another type.
const nlohmann::json* named(const HostCall& c, const char* key) {
  // call() lets null through for a call without arguments, so there may be no object to search;
  // every key then counts as absent.
  if (!c.arguments.is_object()) return nullptr;
  auto it = c.arguments.find(key);
  return it == c.arguments.end() ? nullptr : &*it;
}

// Unlike textArg, a missing or mistyped value gives nothing instead of throwing, so each handler
// chooses between a default and a failed answer.
std::optional<std::string> namedText(const HostCall& c, const char* key) {
  const auto* v = named(c, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<int> namedHandle(const HostCall& c, const char* key) {
  const auto* v = named(c, key);
  // Only whole JSON numbers pass: 3 is a handle, while 3.0 and "3" are not.
  if (!v || !v->is_number_integer()) return std::nullopt;
  return v->get<int>();
}

// The account's defaults, with the login answer and delay of the host settings.
SimulatedFacebook::Config facebookBase(const DesktopHostSettings& s) {
  auto c = SimulatedFacebook::Config::defaults();
  c.loginAnswer = s.facebookLoginAnswer;
  c.delaySeconds = s.facebookDelaySeconds;
  return c;
}

}  // namespace

// C++ builds members in the order the class declares them, whatever the order here. options_ has
// to be declared before the members whose arguments read it, defer_ before those that are given
// it, and facebook_ before requests_.
DesktopHost::DesktopHost(Options options, const engine::Clock& clock, Defer defer)
    : options_(std::move(options)),
      clock_(clock),
      defer_(std::move(defer)),
      analytics_(dataFile(options_.dataDir, "analytics.log")),
      pages_(dataFile(options_.dataDir, "pages.log")),
      remoteConfig_(options_.dataDir, options_.resDir),
      notifications_(clock, defer_),
      desktopNotice_(defer_),
      overlays_(options_.window, options_.settings.storePrompt, options_.fonts),
      store_(
          options_.settings,
          [this](double d, std::function<void(GameEntry&)> w) { later(d, std::move(w)); },
          [this](const StoreItem& item, std::function<void(bool)> answer) {
            return overlays_.promptPurchase(item, std::move(answer));
          }),
      ads_(
          options_.settings,
          [this](double d, std::function<void(GameEntry&)> w) { later(d, std::move(w)); },
          [this](const std::string& caption, double seconds) {
            overlays_.showAd(caption, seconds);
          }),
      facebook_(SimulatedFacebook::load(options_.dataDir, facebookBase(options_.settings)),
                [this](double d, std::function<void(GameEntry&)> w) { later(d, std::move(w)); }),
      requests_(SimulatedRequests::load(options_.dataDir, SimulatedRequests::Config::defaults()),
                facebook_, clock_,
                [this](double d, std::function<void(GameEntry&)> w) { later(d, std::move(w)); }) {
  // Never from a headless run or a test: a notice there would land on someone's desktop.
  if (options_.window && options_.settings.desktopNotice) {
    notifications_.setDueHook([this](const NotificationCenter::Pending& note) {
      desktopNotice_.show(note.title, note.message);
    });
  }
  facebook_.recordSendsTo(dataFile(options_.dataDir, "facebook-sends.log"), clock_);
  // The friends answer what the player sends them through the request inbox.
  facebook_.setSentHook([this](const SimulatedFacebook::Sent& sent) { requests_.onSent(sent); });
  if (options_.platform == Platform::Android) registerAndroid();
  // The player can leave Facebook outside the game: the session then ends on the host's
  // side, and the game hears the logout as if it had asked for it.
  if (const double endsAfter = options_.settings.facebookSessionEndsAfterSeconds;
      options_.platform == Platform::Android && endsAfter >= 0) {
    later(endsAfter, [this](GameEntry&) {
      // Asked when the time is up, not when it is set: the player may have logged out by then or
      // never logged in, and there would be no session to end.
      if (facebook_.loggedIn()) facebook_.logout();
    });
  }
  if (hasAppleClasses(options_.platform)) registerApple();
}

DesktopHost::~DesktopHost() = default;

// Every refusal is a warning in the log and a failed answer: an unknown method, a wrong form, or a
// std::exception from the handler. For Apple methods the check before the handler covers only the
// outer shape of the arguments; the keys and their types are left to the handler.
HostAnswer DesktopHost::call(const HostCall& call) {
  // The activity comes with its package path ("com/.../AppActivity").
  std::string className = call.className;
  if (auto slash = className.rfind('/'); slash != std::string::npos) {
    className = className.substr(slash + 1);
  }
  auto it = methods_.find(className + "." + call.method);
  // The table holds just the methods of the platform in the options, so an Android call made on an
  // Apple platform ends here as well.
  if (it == methods_.end()) {
    ENGINE_LOG_W("host: no method %s.%s on %s", call.className.c_str(), call.method.c_str(),
                 platformName(options_.platform));
    return HostAnswer::failed();
  }
  const Method& m = it->second;
  // An empty signature marks an Apple entry, as addApple stores it.
  if (!m.signature.empty()) {
    auto sig = JniSignature::parse(call.signature);
    // The signature must match to the letter, since JNI finds a method by name and signature
    // together: showVideoAd is registered as "(II)V", so a call with "(IZ)V" fails even if its
    // arguments fit that text. The test of sig stands before accepts(), so a signature that did
    // not parse is never dereferenced.
    if (call.signature != m.signature || !sig || !sig->accepts(call.arguments)) {
      ENGINE_LOG_W("host: %s.%s called with %s and %s; it takes %s", call.className.c_str(),
                   call.method.c_str(), call.signature.c_str(), call.arguments.dump().c_str(),
                   m.signature.c_str());
      return HostAnswer::failed();
    }
  } else if (!call.arguments.is_object() && !call.arguments.is_null()) {
    ENGINE_LOG_W("host: %s.%s takes named arguments", call.className.c_str(), call.method.c_str());
    return HostAnswer::failed();
  }
  try {
    return m.handler(call);
  } catch (const std::exception& e) {
    // A malformed argument seen only by the handler; the bridge reports a failed call.
    ENGINE_LOG_W("host: %s.%s failed: %s", call.className.c_str(), call.method.c_str(), e.what());
    return HostAnswer::failed();
  }
}

// Without a defer function the work is dropped without a word, though the caller has usually
// answered done already. Otherwise the work may come due after the host is gone, so it holds a
// weak copy of alive_ and tests that before it reads game_ through this. game_ is read at that
// moment too: a game attached during the delay gets the work, and with none attached it is
// dropped.
void DesktopHost::later(double delaySeconds, std::function<void(GameEntry&)> work) {
  if (!defer_) return;
  std::weak_ptr<int> alive = alive_;
  defer_(delaySeconds, [this, alive, work = std::move(work)] {
    if (alive.lock() && game_) work(*game_);
  });
}

void DesktopHost::addAndroid(const std::string& method, const std::string& signature,
                             Handler handler) {
  // The signature is not part of the key, "AppActivity.remoteConfig" for example. A second
  // signature for the same method would therefore replace the first, not add an overload.
  methods_[std::string(kActivity) + "." + method] = {signature, std::move(handler)};
}

void DesktopHost::addApple(const std::string& className, const std::string& method,
                           Handler handler) {
  // The empty signature is what tells call() to expect named arguments.
  methods_[className + "." + method] = {std::string(), std::move(handler)};
}

HostAnswer DesktopHost::recordEvent(const HostCall& call) {
  // The class is written as the caller gave it, package path included, because call() shortens
  // only its own copy.
  analytics_.append({{"time", clock_.epochSeconds()},
                     {"platform", platformName(options_.platform)},
                     {"class", call.className},
                     {"event", call.method},
                     {"args", call.arguments}});
  return HostAnswer::done();
}

HostAnswer DesktopHost::openPage(const std::string& page, const std::string& address,
                                 const HostCall& call) {
  // Recorded only: nothing is opened or run from these texts.
  ENGINE_LOG_I("host: store page %s: %s", page.c_str(), address.c_str());
  pages_.append({{"time", clock_.epochSeconds()},
                 {"page", page},
                 {"address", address},
                 {"via", call.className + "." + call.method}});
  // Answers done whatever the address is, since the log entry is all the work there is.
  return HostAnswer::done();
}

void DesktopHost::registerAndroid() {
  // Handlers that capture s by reference outlive this function. That holds because s names a
  // member of options_, not a local copy; a copy here would leave them dangling.
  const auto& s = options_.settings;
  // The JNI spelling of a Java string. "(" + text + "I)V" gives "(Ljava/lang/String;I)V": a string
  // and an int, returning nothing.
  const std::string text = "Ljava/lang/String;";

  addAndroid("remoteConfig", "(I)V", [this](const HostCall& c) {
    // The handle is taken out now because c is only lent for the call, while the callback runs
    // later. The configuration itself is read after the delay, so it is the one in force at that
    // time.
    const int handle = intArg(c, 0);
    later(options_.settings.remoteConfigDelaySeconds,
          [this, handle](GameEntry& game) { game.runCallback(handle, remoteConfig_.read()); });
    return HostAnswer::done();
  });
  addAndroid("showAdmobInterstitial", "(IZ)V", [this](const HostCall& c) {
    // Level 12 with true gives "level 12, won".
    return ads_.showInterstitial("level " + std::to_string(intArg(c, 0)) +
                                 (c.arguments.at(1).get<bool>() ? ", won" : ", lost"));
  });
  addAndroid("isVideoAdAvailable", "()" + text,
             [this](const HostCall&) { return ads_.isVideoAdAvailable(); });
  addAndroid("showVideoAd", "(II)V",
             [this](const HostCall& c) { return ads_.showVideoAd(intArg(c, 0), intArg(c, 1)); });

  // One handler serves all the event methods. Each is still registered with its own signature, so
  // a call of the wrong form is refused before it can reach the log.
  auto event = [this](const HostCall& c) { return recordEvent(c); };
  addAndroid("RecEvent", "(" + text + text + text + ")V", event);
  addAndroid("RecEvent1", "(" + text + "I)V", event);
  for (const char* m : {"recStartLevel", "recFinishLevel", "recFailLevel", "recPlayerLevel"}) {
    addAndroid(m, "(I)V", event);
  }
  addAndroid("recBuy", "(" + text + "II)V", event);

  addAndroid("buyDiamond", "(I)V",
             [this](const HostCall& c) { return store_.buyDiamond(intArg(c, 0)); });
  addAndroid("buySuperSale", "(I)V",
             [this](const HostCall& c) { return store_.buySuperSale(intArg(c, 0)); });

  addAndroid("isNetworkAvailable", "()" + text,
             [&s](const HostCall&) { return HostAnswer::done(s.network); });
  addAndroid("isAppInstalled", "(" + text + ")Z", [&s](const HostCall& c) {
    const auto id = textArg(c, 0);
    const auto& apps = s.installedApps;
    return HostAnswer::done(std::find(apps.begin(), apps.end(), id) != apps.end());
  });

  addAndroid("createNotification", "(I" + text + text + "I)V", [this](const HostCall& c) {
    notifications_.schedule(intArg(c, 0), textArg(c, 1), textArg(c, 2), intArg(c, 3));
    return HostAnswer::done();
  });
  addAndroid("cancelNotification", "(I)V", [this](const HostCall& c) {
    notifications_.cancel(intArg(c, 0));
    return HostAnswer::done();
  });

  addAndroid("downloadGame", "()V",
             [this, &s](const HostCall& c) { return openPage("download", s.downloadPage, c); });
  addAndroid("reviewGame", "()V",
             [this, &s](const HostCall& c) { return openPage("rating", s.ratingPage, c); });

  // Facebook: the simulated account.
  addAndroid("isFacebookLoggedIn", "()Z",
             [this](const HostCall&) { return facebook_.isLoggedIn(); });
  addAndroid("getFacebookUserId", "()" + text,
             [this](const HostCall&) { return facebook_.userId(); });
  addAndroid("loginFacebook", "()V", [this](const HostCall&) { return facebook_.login(); });
  addAndroid("logoutFacebook", "()V", [this](const HostCall&) { return facebook_.logout(); });
  addAndroid("getFriends", "(I)V",
             [this](const HostCall& c) { return facebook_.friends(intArg(c, 0)); });
  addAndroid("getUserImageUrl", "(I)V",
             [this](const HostCall& c) { return facebook_.userImageUrl(intArg(c, 0)); });
  // The request inbox and the friends' progress: SimulatedFacebookRequests.
  addAndroid("getAllRequests", "(I)V",
             [this](const HostCall& c) { return requests_.getAllRequests(intArg(c, 0)); });
  addAndroid("getScores", "(I)V",
             [this](const HostCall& c) { return requests_.getScores(intArg(c, 0)); });
  // Invitations, requests, gifts and stories of the simulated account.
  addAndroid("getInvitableFriends", "(I)V",
             [this](const HostCall& c) { return facebook_.invitableFriends(intArg(c, 0)); });
  addAndroid("inviteFriends", "(" + text + ")V",
             [this](const HostCall& c) { return facebook_.inviteFriends(textArg(c, 0)); });
  addAndroid("askForLife", "(" + text + text + ")V", [this](const HostCall& c) {
    return facebook_.askForLife(textArg(c, 0), textArg(c, 1));
  });
  addAndroid("askForUnlock", "(" + text + text + ")V", [this](const HostCall& c) {
    return facebook_.askForUnlock(textArg(c, 0), textArg(c, 1));
  });
  addAndroid("sendLife", "(" + text + text + "I)V", [this](const HostCall& c) {
    return facebook_.sendLife(textArg(c, 0), textArg(c, 1), intArg(c, 2));
  });
  addAndroid("sendUnlock", "(" + text + text + text + "I)V", [this](const HostCall& c) {
    return facebook_.sendUnlock(textArg(c, 0), textArg(c, 1), textArg(c, 2), intArg(c, 3));
  });
  for (const char* kind : {"beatShare", "passShare"}) {
    // kind is captured by value, as the loop variable is gone when the handler runs. The pointer
    // stays good because it points to a string literal.
    addAndroid(kind, "(" + text + text + text + text + ")V", [this, kind](const HostCall& c) {
      return facebook_.share(kind, textArg(c, 0), textArg(c, 1), textArg(c, 2), textArg(c, 3));
    });
  }
  addAndroid("deleteRequest", "(" + text + ")V",
             [this](const HostCall& c) { return requests_.deleteRequest(textArg(c, 0)); });
}

// Apple methods are spread over several classes, so each entry names its own. Where a handler
// needs a value and it is missing, it answers failed itself instead of relying on an exception as
// the Android ones do.
void DesktopHost::registerApple() {
  const auto& s = options_.settings;

  // A missing product is passed on as empty text here, while purchase below fails without its
  // productID.
  addApple("IAPHelper", "init",
           [this](const HostCall& c) { return store_.init(namedText(c, "product").value_or("")); });
  addApple("IAPHelper", "registerScriptHandler", [this](const HostCall& c) {
    auto handle = namedHandle(c, "scriptHandler");
    return handle ? store_.registerScriptHandler(*handle) : HostAnswer::failed();
  });
  addApple("IAPHelper", "purchase", [this](const HostCall& c) {
    auto product = namedText(c, "productID");
    return product ? store_.purchase(*product) : HostAnswer::failed();
  });
  addApple("IAPHelper", "reviewGame",
           [this, &s](const HostCall& c) { return openPage("rating", s.ratingPage, c); });

  addApple("LanguageManager", "isSimpleChinese",
           [](const HostCall&) { return HostAnswer::done(false); });

  auto event = [this](const HostCall& c) { return recordEvent(c); };
  // purchase in this class is only an event for the log; the one that buys is IAPHelper.purchase.
  // The class name in the key keeps them apart.
  for (const char* m : {"purchase", "recBuy", "recStartLevel", "recFinishLevel", "recFailLevel",
                        "recUse", "recPlayerLevel"}) {
    addApple("UmengHelper", m, event);
  }

  addApple("AdMobHelper", "showAdMobInterstitial",
           [this](const HostCall&) { return ads_.showInterstitial("AdMobHelper"); });

  addApple("CrossPromotion", "isAppInstalled", [&s](const HostCall& c) {
    // The name is compared exactly, upper and lower case included, with the same list that Android
    // searches by id.
    auto name = namedText(c, "appName");
    if (!name) return HostAnswer::failed();
    const auto& apps = s.installedApps;
    return HostAnswer::done(std::find(apps.begin(), apps.end(), *name) != apps.end());
  });
  addApple("CrossPromotion", "downloadGame",
           [this, &s](const HostCall& c) { return openPage("download", s.downloadPage, c); });
  addApple("CrossPromotion", "updateGame",
           [this, &s](const HostCall& c) { return openPage("update", s.updatePage, c); });

  addApple("RemoteConfiguration", "registerScriptCallback", [this](const HostCall& c) {
    auto handle = namedHandle(c, "scriptcallback");
    if (!handle) return HostAnswer::failed();
    // Only the latest handle is kept: registering again replaces the one before.
    remoteConfigCallback_ = handle;
    return HostAnswer::done();
  });
  addApple("RemoteConfiguration", "getRemoteConfiguration", [this](const HostCall&) {
    // On Android the handle comes with the request; here it was registered separately and is
    // looked up after the delay. A script may thus register after asking and still be called. If
    // there is no handle by then, nothing is sent, although the request was answered as done.
    later(options_.settings.remoteConfigDelaySeconds, [this](GameEntry& game) {
      if (remoteConfigCallback_) game.runCallback(*remoteConfigCallback_, remoteConfig_.read());
    });
    return HostAnswer::done();
  });
}

}  // namespace host
