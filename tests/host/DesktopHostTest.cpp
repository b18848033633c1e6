/*
 * Tests the desktop host from the side of the game. A platform call goes in as class, method,
 * arguments and signature, and its success or direct result comes back at once. Later answers wait
 * in a queue and reach the attached entry when a test advances time, where they are kept as lines
 * such as "callback 5 success". Settings choose those answers. Analytics, opened pages and the
 * remote configuration are files in a temporary folder, which tests read back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Common/services/HostServices.h"
#include "FakeScreens.h"
#include "HostTestSupport.h"
#include "engine/settings/Settings.h"
#include "host/DesktopHost.h"
#include "host/GameEntry.h"
#include "support/RecordingEntry.h"
#include "support/TempDir.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;
using host::DesktopHost;
using host::DesktopHostSettings;
using host::HostCall;
using host::Platform;
using StoreAnswer = DesktopHostSettings::StoreAnswer;

// The JNI name of the string type, joined into the signatures below.
const std::string kText = "Ljava/lang/String;";
const std::string kActivity = "com/quorvel/game/plinkora/AppActivity";

using support::RecordingEntry;

using support::TempDir;

// One JSON value per line. A broken line throws and fails the test, and a file that cannot be
// opened gives an empty list.
std::vector<nlohmann::json> readJsonLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DesktopHostTest : public ::testing::Test {
 protected:
  // Builds a host on the fixture's folder, clock and queue and attaches the recorder. Several
  // hosts made in one test therefore share the same files, and their answers land in the same
  // list.
  std::unique_ptr<DesktopHost> make(Platform platform, DesktopHostSettings settings = {}) {
    DesktopHost::Options o{platform, dir.str(), std::string(PLINKORA_SOURCE_DIR) + "/res/data",
                           std::move(settings)};
    auto h = std::make_unique<DesktopHost>(std::move(o), clock, queue.defer());
    h->attach(&entry);
    return h;
  }
  // Shortens calls on the Android activity, whose arguments are positional and need a signature.
  // iOS calls are written out with their own class, named arguments and an empty signature.
  static HostCall android(const std::string& method, nlohmann::json args, std::string sig) {
    return {kActivity, method, std::move(args), std::move(sig)};
  }

  // The fixture's members outlive the hosts made inside a test body, which use the clock, the
  // queue and the entry by reference or pointer.
  TempDir dir;
  engine::Clock clock = engine::Clock::makeVirtual(kStartEpoch);
  FakeQueue queue;
  RecordingEntry entry;
};

TEST_F(DesktopHostTest, AndroidStoreAnswersFromTheSettings) {
  struct Case {
    StoreAnswer answer;
    bool callOk;
    std::vector<std::string> got;
  };
  // Approve returns the number of the pack, and a super sale is told apart by adding 100: sale 2
  // becomes 102. Pack 7 does not exist, so the store takes the call but answers -1. Fail refuses
  // the call at once, while Never accepts it and stays silent.
  const Case cases[] = {
      {StoreAnswer::Approve,
       true,
       {"nativeBuyDiamondSuccess 3", "nativeBuyDiamondSuccess 102", "nativeBuyDiamondSuccess -1"}},
      {StoreAnswer::Decline,
       true,
       {"nativeBuyDiamondSuccess -1", "nativeBuyDiamondSuccess -1", "nativeBuyDiamondSuccess -1"}},
      {StoreAnswer::Fail, false, {}},
      {StoreAnswer::Never, true, {}},
  };
  for (const auto& c : cases) {
    DesktopHostSettings s;
    s.storeAnswer = c.answer;
    s.storeDelaySeconds = 1.5;
    auto h = make(Platform::Android, s);
    entry.got.clear();
    EXPECT_EQ(h->call(android("buyDiamond", {3}, "(I)V")).ok, c.callOk);
    EXPECT_EQ(h->call(android("buySuperSale", {2}, "(I)V")).ok, c.callOk);
    EXPECT_EQ(h->call(android("buyDiamond", {7}, "(I)V")).ok, c.callOk);  // no such pack
    // One second is short of the 1.5 second delay, and the second step passes it, so all three
    // answers arrive together in the order of their calls.
    queue.advance(1.0);
    EXPECT_TRUE(entry.got.empty());  // the answer comes after the store's delay
    queue.advance(1.0);
    EXPECT_EQ(entry.got, c.got);
  }
}

// The handler is looked up when the answer is delivered, not when the purchase is made. Handler 4
// is in place at the purchase, but 9 has replaced it by the time the queue runs, so 9 gets the
// answer and 4 hears nothing.
TEST_F(DesktopHostTest, IosStoreAnswersTheHandlerRegisteredLast) {
  struct Case {
    StoreAnswer answer;
    std::string product;
    std::string text;
  };
  // An unknown product fails even with a store set to approve. The others take their text from the
  // setting, and unlike on Android the answer is a word, not a pack number.
  const Case cases[] = {
      {StoreAnswer::Approve, "com.quorvel.game.orbly.Diamond4", "complete"},
      {StoreAnswer::Approve, "Diamond_1", "fail"},
      {StoreAnswer::Decline, "com.quorvel.game.orbly.Diamond4", "fail"},
      {StoreAnswer::Restore, "com.quorvel.game.orbly.Diamond4", "restore"},
  };
  for (const auto& c : cases) {
    DesktopHostSettings s;
    s.storeAnswer = c.answer;
    auto h = make(Platform::IPhone, s);
    entry.got.clear();
    ASSERT_TRUE(h->call({"IAPHelper", "registerScriptHandler", {{"scriptHandler", 4}}, ""}).ok);
    ASSERT_TRUE(h->call({"IAPHelper", "purchase", {{"productID", c.product}}, ""}).ok);
    // The game registers its purchase handler after asking the store.
    ASSERT_TRUE(h->call({"IAPHelper", "registerScriptHandler", {{"scriptHandler", 9}}, ""}).ok);
    queue.advance(5);
    EXPECT_EQ(entry.got, std::vector<std::string>{"callback 9 " + c.text}) << c.product;
  }
  // A store that cannot be reached fails in the call itself, so no handler is needed to learn of
  // it.
  DesktopHostSettings failing;
  failing.storeAnswer = StoreAnswer::Fail;
  EXPECT_FALSE(
      make(Platform::IPad, failing)->call({"IAPHelper", "purchase", {{"productID", "x"}}, ""}).ok);
}

TEST_F(DesktopHostTest, APurchaseRunsThroughTheGameAndAFailedStoreShowsTheFailure) {
  UserFixture f;
  DesktopHostSettings s;
  auto h = make(Platform::Android, s);
  HostServices services(Platform::Android, h.get(), f.user, f.config, clock, 1);
  // Replaces the recorder attached by make. From here on the store's answer travels through the
  // bridge into its entry point and on to the purchase, as it does in the game.
  h->attach(&services.bridge);
  FakeLevelScreen screen;
  Purchase purchase(services.bridge, f.user, f.config, clock, services.push, [&screen] {
    return std::shared_ptr<ScreenLayer>(std::shared_ptr<void>(), &screen);
  });
  // On Android the result arrives at a named entry point and not through a numbered callback, so
  // the test has to connect it to the purchase itself.
  services.bridge.setEntryPoint("nativeBuyDiamondSuccess", [&purchase](const nlohmann::json& c) {
    purchase.nativeBuyDiamondSuccess(c.get<std::string>());
  });

  f.user.paying = true;
  purchase.buyDiamond(2);
  // The paying flag holds while the answer is in the queue and is cleared with it, when pack 2
  // lifts the gold to 62.
  EXPECT_TRUE(f.user.paying);
  queue.advance(5);
  EXPECT_EQ(f.user.Gold, 62);
  EXPECT_FALSE(f.user.paying);
  EXPECT_EQ(screen.host.events, (std::vector<std::string>{"hideConnect", "success"}));

  DesktopHostSettings unreachable;
  unreachable.storeAnswer = StoreAnswer::Fail;
  auto down = make(Platform::Android, unreachable);
  HostServices downServices(Platform::Android, down.get(), f.user, f.config, clock, 1);
  Purchase downPurchase(downServices.bridge, f.user, f.config, clock, downServices.push, [&screen] {
    return std::shared_ptr<ScreenLayer>(std::shared_ptr<void>(), &screen);
  });
  // The screen is shared with the first purchase, so its events are dropped to leave only those of
  // the failure.
  screen.host.events.clear();
  f.user.paying = true;
  downPurchase.buySuperSale(1);
  // No time has passed: a refused call must clear the flag and show the failure straight away,
  // since no answer will follow.
  EXPECT_FALSE(f.user.paying);
  EXPECT_EQ(screen.host.events, (std::vector<std::string>{"hideConnect", "fail"}));
}

TEST_F(DesktopHostTest, AdsWaitAFewSecondsThenAnswer) {
  DesktopHostSettings s;
  s.videoSeconds = 3;
  auto h = make(Platform::Android, s);
  EXPECT_EQ(h->call(android("isVideoAdAvailable", nlohmann::json::array(), "()" + kText)).result,
            "yes");
  // The second argument, 5, is the callback number that the answer comes back with.
  EXPECT_TRUE(h->call(android("showVideoAd", {18, 5}, "(II)V")).ok);
  // The steps of 2.9 and 0.2 seconds straddle the 3 second video.
  queue.advance(2.9);
  EXPECT_TRUE(entry.got.empty());
  queue.advance(0.2);
  EXPECT_EQ(entry.got, std::vector<std::string>{"callback 5 success"});
  EXPECT_TRUE(h->call(android("showAdmobInterstitial", {6, true}, "(IZ)V")).ok);

  DesktopHostSettings none;
  none.videoAvailable = "no";
  none.interstitialReady = false;
  auto empty = make(Platform::Android, none);
  entry.got.clear();
  EXPECT_EQ(
      empty->call(android("isVideoAdAvailable", nlohmann::json::array(), "()" + kText)).result,
      "no");
  // With no video to show the call still succeeds, and "no_fill" comes through the callback. An
  // interstitial has no callback, so it can only report the lack by failing the call.
  EXPECT_TRUE(empty->call(android("showVideoAd", {18, 6}, "(II)V")).ok);
  queue.advance(1);
  EXPECT_EQ(entry.got, std::vector<std::string>{"callback 6 no_fill"});
  EXPECT_FALSE(empty->call(android("showAdmobInterstitial", {6, false}, "(IZ)V")).ok);
  EXPECT_FALSE(
      make(Platform::Mac, none)->call({"AdMobHelper", "showAdMobInterstitial", {}, ""}).ok);
}

TEST_F(DesktopHostTest, AnalyticsEventsAreAppendedAsJsonLines) {
  auto h = make(Platform::Android);
  h->call(android("recStartLevel", {12}, "(I)V"));
  h->call(android("recBuy", {"FullLife", 1, 10}, "(" + kText + "II)V"));
  // Moving the clock between events shows that a line carries the time of its own call: the first
  // two share the start time and the third is 60 seconds later.
  clock.advance(60);
  h->call(android("RecEvent1", {"lv12_step", 3}, "(" + kText + "I)V"));
  // A second host in the same folder adds to the log rather than starting it again, which is why
  // four lines are expected.
  auto ios = make(Platform::IPhone);
  ios->call({"UmengHelper", "recFailLevel", {{"level", "12"}}, ""});
  const auto lines = readJsonLines(dir.file("analytics.log"));
  ASSERT_EQ(lines.size(), 4u);
  // The whole first line is compared to fix the set of keys. Arguments are stored as they were
  // passed, so Android lines hold an array and iOS lines an object.
  EXPECT_EQ(lines[0], nlohmann::json({{"time", kStartEpoch},
                                      {"platform", "android"},
                                      {"class", kActivity},
                                      {"event", "recStartLevel"},
                                      {"args", {12}}}));
  EXPECT_EQ(lines[1]["args"], nlohmann::json::array({"FullLife", 1, 10}));
  EXPECT_EQ(lines[2]["time"], kStartEpoch + 60);
  EXPECT_EQ(lines[3]["class"], "UmengHelper");
  EXPECT_EQ(lines[3]["args"], nlohmann::json({{"level", "12"}}));
}

TEST_F(DesktopHostTest, NotificationsAreReplacedByIdCancelledAndLoggedWhenDue) {
  auto h = make(Platform::Android);
  const std::string sig = "(I" + kText + kText + "I)V";
  LogCapture log;
  // The arguments are id, title, text and delay in seconds. Id 0 is created twice, so its 300
  // second delay replaces the 100; id 1 is cancelled, and id 2 is already overdue when it is
  // created.
  h->call(android("createNotification", {0, "Plinkora", "one", 100}, sig));
  h->call(android("createNotification", {1, "Plinkora", "full", 50}, sig));
  h->call(android("createNotification", {0, "Plinkora", "one again", 300}, sig));
  h->call(android("createNotification", {2, "Plinkora", "episode", -20}, sig));
  h->call(android("cancelNotification", {1}, "(I)V"));
  ASSERT_EQ(h->notifications().pending().size(), 2u);
  // Ids 0 and 2 are left. Id 0 comes first although id 2 is due sooner, so the list is not in
  // order of due time.
  EXPECT_EQ(h->notifications().pending()[0].dueEpochSeconds, kStartEpoch + 300);
  // Moving by nothing still runs what is due, which brings out the notification with the delay of
  // -20.
  queue.advance(0);
  EXPECT_TRUE(log.has("notification 2: Plinkora: episode"));
  queue.advance(299);
  EXPECT_FALSE(log.has("notification 0:"));
  // 299 seconds and this one make exactly 300, so a notification is due on its second and not
  // after it.
  queue.advance(1);
  auto due = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
    return l.find("notification 0: Plinkora: one again") != std::string::npos;
  });
  EXPECT_EQ(due, 1);
  EXPECT_FALSE(log.has("notification 1: "));
  // Compares whole lines, because "one" is also the start of "one again" and a search for part of
  // the text would find the replacement.
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "host: notification 0: Plinkora: one"),
            0);
  EXPECT_TRUE(h->notifications().pending().empty());
}

TEST_F(DesktopHostTest, RemoteConfigurationComesFromTheDataFolder) {
  DesktopHostSettings s;
  s.remoteConfigDelaySeconds = 1;
  auto h = make(Platform::Android, s);
  // The folder has to start without the file, or the test would not show that the host installs
  // the default itself.
  ASSERT_FALSE(fs::exists(dir.file("remote-config.json")));
  EXPECT_TRUE(h->call(android("remoteConfig", {3}, "(I)V")).ok);
  queue.advance(0.5);
  EXPECT_TRUE(entry.got.empty());
  queue.advance(0.5);
  ASSERT_EQ(entry.got.size(), 1u);
  // The shipped default was installed and delivered.
  const std::string shipped =
      readText(std::string(PLINKORA_SOURCE_DIR) + "/res/data/remote-config.default.json");
  EXPECT_EQ(entry.got[0], "callback 3 " + shipped);
  EXPECT_EQ(readText(dir.file("remote-config.json")), shipped);

  // A maintainer's edit is passed on as it is, broken or not.
  std::ofstream(dir.file("remote-config.json")) << "{\"AdStartLevel\": ";
  auto ios = make(Platform::IPhone, s);
  entry.got.clear();
  // iOS needs two calls, one to register the callback and one to ask, while Android passes the
  // callback number with the request.
  ios->call({"RemoteConfiguration", "registerScriptCallback", {{"scriptcallback", 8}}, ""});
  ios->call({"RemoteConfiguration", "getRemoteConfiguration", {}, ""});
  queue.advance(1);
  EXPECT_EQ(entry.got, std::vector<std::string>{"callback 8 {\"AdStartLevel\": "});
}

TEST_F(DesktopHostTest, DeviceAnswersAndStorePagesFromTheSettings) {
  DesktopHostSettings s;
  // The network answer is handed over as text and not limited to "true" and "false", so the game's
  // handling of odd answers can be tried out.
  s.network = "maybe";
  // One list serves both platforms: Android asks by package name and iOS by app name, so an app
  // may need two entries.
  s.installedApps = {"com.quorvel.tamblewick.gp", "Tamblewick"};
  s.ratingPage = "https://example.org/rate; rm -rf /";
  auto h = make(Platform::Android, s);
  EXPECT_EQ(h->call(android("isNetworkAvailable", nlohmann::json::array(), "()" + kText)).result,
            "maybe");
  EXPECT_EQ(
      h->call(android("isAppInstalled", {"com.quorvel.tamblewick.gp"}, "(" + kText + ")Z")).result,
      true);
  EXPECT_EQ(h->call(android("isAppInstalled", {"com.other"}, "(" + kText + ")Z")).result, false);
  EXPECT_TRUE(h->call(android("reviewGame", nlohmann::json::array(), "()V")).ok);
  EXPECT_TRUE(h->call(android("downloadGame", nlohmann::json::array(), "()V")).ok);
  auto ios = make(Platform::IPhone, s);
  EXPECT_EQ(ios->call({"CrossPromotion", "isAppInstalled", {{"appName", "Tamblewick"}}, ""}).result,
            true);
  EXPECT_TRUE(ios->call({"CrossPromotion", "updateGame", {}, ""}).ok);
  // Two pages from the Android host and one from iOS, in the order of the calls, because both
  // hosts write to the same file.
  const auto pages = readJsonLines(dir.file("pages.log"));
  ASSERT_EQ(pages.size(), 3u);
  // Recorded, never opened: the address is kept as the text it is.
  EXPECT_EQ(pages[0]["page"], "rating");
  EXPECT_EQ(pages[0]["address"], "https://example.org/rate; rm -rf /");
  EXPECT_EQ(pages[1]["page"], "download");
  EXPECT_EQ(pages[2]["page"], "update");
  EXPECT_EQ(pages[2]["via"], "CrossPromotion.updateGame");
}

TEST_F(DesktopHostTest, FacebookPlaysALoggedOutAccountThatCanLogIn) {
  auto h = make(Platform::Android);
  EXPECT_EQ(h->call(android("isFacebookLoggedIn", nlohmann::json::array(), "()Z")).result, false);
  EXPECT_EQ(h->call(android("getFacebookUserId", nlohmann::json::array(), "()" + kText)).result,
            "NoId");
  // Asking for friends while logged out still answers the callback, with empty text, so the game
  // is not left waiting.
  EXPECT_TRUE(h->call(android("getFriends", {11}, "(I)V")).ok);
  EXPECT_TRUE(h->call(android("loginFacebook", nlohmann::json::array(), "()V")).ok);
  // The login result comes through the separate facebookCallback entry and has no callback number.
  // Once it has arrived, the login question and the user id both change.
  queue.advance(2);
  EXPECT_EQ(entry.got,
            (std::vector<std::string>{"callback 11 ", "facebookCallback login_success"}));
  EXPECT_EQ(h->call(android("isFacebookLoggedIn", nlohmann::json::array(), "()Z")).result, true);
  EXPECT_NE(h->call(android("getFacebookUserId", nlohmann::json::array(), "()" + kText)).result,
            "NoId");
}

// A call has to fit the platform, the class, the method, the signature and the type and number of
// its arguments. One mismatch is enough to return a failure instead of throwing.
TEST_F(DesktopHostTest, CallsThatDoNotMatchArePlainFailures) {
  auto h = make(Platform::Android);
  LogCapture log;
  EXPECT_FALSE(h->call(android("buyDiamond", {"3"}, "(I)V")).ok);   // text for an integer
  EXPECT_FALSE(h->call(android("buyDiamond", {3}, "(Z)V")).ok);     // wrong signature
  EXPECT_FALSE(h->call(android("buyDiamond", {3, 4}, "(I)V")).ok);  // too many
  EXPECT_FALSE(h->call(android("noSuchMethod", nlohmann::json::array(), "()V")).ok);
  EXPECT_FALSE(h->call({"IAPHelper", "purchase", {{"productID", "x"}}, ""}).ok);  // not on Android
  EXPECT_FALSE(
      make(Platform::IPhone)->call(android("reviewGame", nlohmann::json::array(), "()V")).ok);
  EXPECT_FALSE(make(Platform::Windows)->call({"CrossPromotion", "downloadGame", {}, ""}).ok);
  EXPECT_FALSE(make(Platform::IPhone)->call({"IAPHelper", "purchase", {{"productID", 5}}, ""}).ok);
  // The log names the expected signature, which tells a maintainer what the call should have
  // looked like.
  EXPECT_TRUE(log.has("takes (I)V"));
  // Far more time than the store needs, to show that no refused call left an answer in the queue.
  queue.advance(10);
  EXPECT_TRUE(entry.got.empty());
}

TEST_F(DesktopHostTest, AnswersOfAHostThatIsGoneAreDropped) {
  auto h = make(Platform::Android);
  h->call(android("buyDiamond", {1}, "(I)V"));
  // The queue still holds the store's answer and the entry is still alive, so only the host is
  // gone when the answer falls due. The queued work must notice this and not touch the host.
  h.reset();
  queue.advance(10);
  EXPECT_TRUE(entry.got.empty());
}

TEST(DesktopHostSettingsTest, ReadFromTheHostSection) {
  auto s = DesktopHostSettings::fromSettings(engine::Settings::fromJson(nlohmann::json::parse(R"({
    "host": {"store": {"answer": "decline", "delaySeconds": 0.5},
             "ads": {"videoAvailable": "no", "videoAnswer": "closed", "interstitialReady": false},
             "network": "false", "installedApps": ["a", 3, "b"],
             "pages": {"rating": "https://example.org/r"}}})")));
  EXPECT_EQ(s.storeAnswer, StoreAnswer::Decline);
  EXPECT_DOUBLE_EQ(s.storeDelaySeconds, 0.5);
  EXPECT_EQ(s.videoAvailable, "no");
  EXPECT_EQ(s.videoAnswer, "closed");
  EXPECT_FALSE(s.interstitialReady);
  EXPECT_EQ(s.network, "false");
  // The 3 in the list is not text and is skipped, while the entries around it are kept.
  EXPECT_EQ(s.installedApps, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.ratingPage, "https://example.org/r");

  LogCapture log;
  auto fallback = DesktopHostSettings::fromSettings(engine::Settings::fromJson(
      nlohmann::json::parse(R"({"host":{"store":{"answer":"maybe"}}})")));
  // An unknown word does not stop the load: the store approves as by default, and the log names
  // the setting to correct.
  EXPECT_EQ(fallback.storeAnswer, StoreAnswer::Approve);
  EXPECT_TRUE(log.has("host.store.answer"));
  // Settings without a host section give usable defaults, here a working network.
  EXPECT_EQ(DesktopHostSettings::fromSettings(engine::Settings()).network, "true");
}

}  // namespace
}  // namespace hosttest
