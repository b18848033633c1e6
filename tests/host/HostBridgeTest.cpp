/*
 * Checks how HostBridge and the query and store-page functions built on it behave per platform,
 * with a RecordingHost in place of the native side. The table tests build a fresh host and bridge
 * for each row, script an answer or a failure, and compare the result, the recorded calls, the log
 * and the number of engine resumes. The callback and entry-point tests pass no native host,
 * because they drive only the direction from the host into the game.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Common/services/HostBridge.h"
#include "Common/services/HostQueries.h"
#include "Common/services/StorePages.h"
#include "HostTestSupport.h"

namespace hosttest {
namespace {

using host::Platform;

// The result has three states. On Android "true" and "false" map directly, an unrecognised text
// such as "maybe" gives no value, and a failed call counts as not connected. The iPhone and
// Windows rows script "false" yet expect true with zero calls, which proves that the host is not
// asked there.
TEST(HostQueriesTest, NetworkCheck) {
  struct Case {
    Platform platform;
    std::optional<std::string> answer;  // nothing: the call fails
    std::optional<bool> connected;
    size_t calls;
  };
  const Case cases[] = {
      {Platform::Android, "true", true, 1},          {Platform::Android, "false", false, 1},
      {Platform::Android, "maybe", std::nullopt, 1}, {Platform::Android, std::nullopt, false, 1},
      {Platform::IPhone, "false", true, 0},          {Platform::Windows, "false", true, 0},
  };
  for (const auto& c : cases) {
    RecordingHost native;
    if (c.answer) {
      native.answers["AppActivity.isNetworkAvailable"] = *c.answer;
    } else {
      native.failing = {"AppActivity.isNetworkAvailable"};
    }
    HostBridge bridge(c.platform, &native);
    // Must exist before the query runs, since it collects only lines logged during its lifetime.
    LogCapture log;
    EXPECT_EQ(isNetworkConnected(bridge), c.connected) << c.answer.value_or("<failed>");
    EXPECT_EQ(native.calls.size(), c.calls);
    // An empty optional compares unequal to any text, so the failed-call row skips this check
    // without being dereferenced.
    if (c.answer == "maybe") {
      EXPECT_TRUE(log.has("isNetworkConnected return unknow value"));
    }
    if (!c.answer) {
      EXPECT_TRUE(log.has("call callback error"));
    }
  }
}

// A failed call reads as not installed, while Windows, which has no call to make, gives no value
// at all. The failing rows still script true as the answer; RecordingHost looks at its failing set
// first, so the expected false can come only from the failure.
TEST(HostQueriesTest, InstalledAppCheck) {
  struct Case {
    Platform platform;
    std::string key;
    bool fails;
    nlohmann::json answer;
    std::optional<bool> installed;
  };
  const Case cases[] = {
      {Platform::Android, "AppActivity.isAppInstalled", false, true, true},
      {Platform::Android, "AppActivity.isAppInstalled", false, false, false},
      {Platform::Android, "AppActivity.isAppInstalled", true, true, false},
      {Platform::IPhone, "CrossPromotion.isAppInstalled", false, true, true},
      {Platform::Mac, "CrossPromotion.isAppInstalled", true, true, false},
      {Platform::Windows, "", false, true, std::nullopt},
  };
  for (const auto& c : cases) {
    RecordingHost native;
    native.answers[c.key] = c.answer;
    if (c.fails) native.failing = {c.key};
    HostBridge bridge(c.platform, &native);
    int resumed = 0;
    // The pause function is left empty because only resumes are counted here.
    bridge.setEngineControl({}, [&resumed] { ++resumed; });
    EXPECT_EQ(isAppInstalled(bridge, "Tamblewick"), c.installed) << c.key;
    if (c.platform == Platform::Windows) {
      EXPECT_TRUE(native.calls.empty());
      continue;
    }
    // Asserts rather than expects, because the checks below index calls[0] and would read past the
    // end of an empty vector.
    ASSERT_EQ(native.calls.size(), 1u);
    if (c.platform == Platform::Android) {
      // JNI notation for one String parameter and a boolean result. Android takes its arguments as
      // an array matching this signature, whereas the Apple platforms take an object with named
      // fields.
      EXPECT_EQ(native.calls[0].signature, "(Ljava/lang/String;)Z");
      EXPECT_EQ(native.calls[0].arguments, nlohmann::json::array({"Tamblewick"}));
    } else {
      EXPECT_EQ(native.calls[0].arguments, nlohmann::json({{"appName", "Tamblewick"}}));
      // On the Apple platforms a failed call is expected to resume the engine once; a successful
      // one leaves that count at 0.
      EXPECT_EQ(resumed, c.fails ? 1 : 0);
    }
  }
}

TEST(HostBridgeTest, CallsGoOnlyToTheirOwnPlatform) {
  RecordingHost native;
  HostBridge windows(Platform::Windows, &native);
  EXPECT_FALSE(windows.callStaticMethod("reviewGame", nlohmann::json::array(), "()V").ok);
  EXPECT_FALSE(windows.callIOS("CrossPromotion", "downloadGame").ok);
  HostBridge android(Platform::Android, &native);
  EXPECT_FALSE(android.callIOS("CrossPromotion", "downloadGame").ok);
  // Has to come before the Android call below, which does reach the shared recorder. Up to here
  // three calls were refused without touching it.
  EXPECT_TRUE(native.calls.empty());
  EXPECT_TRUE(android.callStaticMethod("reviewGame", nlohmann::json::array(), "()V").ok);
  EXPECT_EQ(native.calls.at(0).className, HostBridge::kDefaultActivityClass);
  // With no native host even a call for the right platform comes back as not ok instead of
  // dereferencing null.
  HostBridge noHost(Platform::Android, nullptr);
  EXPECT_FALSE(noHost.callStaticMethod("reviewGame", nlohmann::json::array(), "()V").ok);
}

// A callback is used up by its first answer, while a handler keeps answering until it is released.
// Of the five answers "b" arrives after the callback is spent and "e" after the release, so three
// are delivered and no registration remains pending.
TEST(HostBridgeTest, CallbacksAnswerOnceHandlersUntilReleased) {
  HostBridge bridge(Platform::Android, nullptr);
  std::vector<std::string> got;
  const int once =
      bridge.makeCallback([&got](const std::string& t) { got.push_back("once " + t); });
  const int handler = bridge.makeHandler([&got](const std::string& t) { got.push_back("h " + t); });
  LogCapture log;
  bridge.runCallback(once, "a");
  bridge.runCallback(once, "b");
  bridge.runCallback(handler, "c");
  bridge.runCallback(handler, "d");
  bridge.releaseCallback(handler);
  bridge.runCallback(handler, "e");
  EXPECT_EQ(got, (std::vector<std::string>{"once a", "h c", "h d"}));
  EXPECT_TRUE(log.has("not waiting"));
  EXPECT_EQ(bridge.pendingCallbacks(), 0u);
}

// Exceptions thrown by game code are caught inside the bridge and passed to the error handler as
// text. The prefix tells the source: "host callback" for a numbered callback, or the entry point's
// own name.
TEST(HostBridgeTest, ErrorsInAnswersNeverReachTheFrameLoop) {
  HostBridge bridge(Platform::Android, nullptr);
  std::vector<std::string> errors;
  bridge.setErrorHandler([&errors](const std::string& m) { errors.push_back(m); });
  const int h = bridge.makeCallback([](const std::string&) { throw std::runtime_error("boom"); });
  bridge.setEntryPoint("nativeBuyDiamondSuccess",
                       [](const nlohmann::json&) { throw std::runtime_error("bad code"); });
  EXPECT_NO_THROW(bridge.runCallback(h, "x"));
  EXPECT_NO_THROW(bridge.runEntryPoint("nativeBuyDiamondSuccess", "1"));
  EXPECT_EQ(errors,
            (std::vector<std::string>{"host callback: boom", "nativeBuyDiamondSuccess: bad code"}));
}

// These names work without setEntryPoint(). Pause and resume go to the engine control functions
// whatever the argument, setDisplayAd keeps its number for displayAd(), and an unknown name is
// logged without throwing.
TEST(HostBridgeTest, BuiltInEntryPoints) {
  HostBridge bridge(Platform::Android, nullptr);
  std::vector<std::string> engine;
  bridge.setEngineControl([&engine] { engine.push_back("pause"); },
                          [&engine] { engine.push_back("resume"); });
  LogCapture log;
  bridge.runEntryPoint("pauseGame", nullptr);
  bridge.runEntryPoint("resumeGame", "ignored");
  bridge.runEntryPoint("setDisplayAd", 1);
  bridge.runEntryPoint("facebookCallback", "login_success");
  bridge.runEntryPoint("noSuchEntry", "x");
  EXPECT_EQ(engine, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_EQ(bridge.displayAd(), 1);
  EXPECT_TRUE(log.has("setDisplayAd: 1"));
  EXPECT_TRUE(log.has("facebookCallback: login_success"));
  EXPECT_TRUE(log.has("noSuchEntry"));
}

}  // namespace
}  // namespace hosttest

namespace hosttest {
namespace {

// Calls all three functions on every row, so a function with no page on a platform shows up as a
// missing entry in the list. In the failing iPhone row each of the three calls fails and resumes
// the engine, hence 3; the failing Android row expects 0.
TEST(StorePagesTest, EachPlatformOpensItsPagesAndFailuresAreReported) {
  struct Case {
    Platform platform;
    bool fail;
    std::vector<std::string> calls;
    bool downloaded;
    int resumed;
    std::vector<const char*> logLines;
  };
  const Case cases[] = {
      {Platform::Android,
       false,
       {"AppActivity.downloadGame", "AppActivity.reviewGame"},
       true,
       0,
       {}},
      {Platform::Android,
       true,
       {"AppActivity.downloadGame", "AppActivity.reviewGame"},
       false,
       0,
       {"call downloadGame error", "call callback error"}},
      {Platform::IPhone,
       false,
       {"CrossPromotion.downloadGame", "IAPHelper.reviewGame", "CrossPromotion.updateGame"},
       true,
       0,
       {}},
      {Platform::IPhone,
       true,
       {"CrossPromotion.downloadGame", "IAPHelper.reviewGame", "CrossPromotion.updateGame"},
       false,
       3,
       {"CrossPromotion call downloadGame error", "CrossPromotion call updateGame error"}},
      // The rating page is the iPhone's only.
      {Platform::IPad,
       false,
       {"CrossPromotion.downloadGame", "CrossPromotion.updateGame"},
       true,
       0,
       {}},
      {Platform::Windows, false, {}, false, 0, {}},
  };
  for (const auto& c : cases) {
    RecordingHost native;
    if (c.fail) {
      // Holds the keys of both platform families, so one set serves every failing row; keys that a
      // platform does not call have no effect.
      native.failing = {"AppActivity.downloadGame", "AppActivity.reviewGame",
                        "CrossPromotion.downloadGame", "IAPHelper.reviewGame",
                        "CrossPromotion.updateGame"};
    }
    HostBridge bridge(c.platform, &native);
    int resumed = 0;
    bridge.setEngineControl({}, [&resumed] { ++resumed; });
    LogCapture log;
    EXPECT_EQ(downloadGame(bridge), c.downloaded);
    reviewGame(bridge);
    updateGame(bridge);
    const std::string where =
        std::string(host::platformName(c.platform)) + (c.fail ? " failing" : "");
    // Compares order as well as content, so the three calls above must stay in the order the table
    // lists.
    EXPECT_EQ(native.methods(), c.calls) << where;
    EXPECT_EQ(resumed, c.resumed) << where;
    // Looks for each text inside any captured line, so additional log output does not fail a row.
    for (const char* line : c.logLines) EXPECT_TRUE(log.has(line)) << where << ": " << line;
  }
  // The table compares method names only, so the arguments of the rating call are checked
  // separately here.
  RecordingHost native;
  HostBridge iphone(Platform::IPhone, &native);
  reviewGame(iphone);
  EXPECT_EQ(native.calls.at(0).arguments, nlohmann::json({{"product", ""}}));
}

}  // namespace
}  // namespace hosttest
