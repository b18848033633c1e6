/*
 * Checks how remote configuration text becomes the user's ad settings, from parsing through to the
 * request that fetches it. The parse tests call RemoteConfigData::parse directly and look at its
 * fields and log lines. The apply tests hand text to Ad::onRemoteConfig and compare three places:
 * the live user object, what the saver stored, and the captured log. The request tests start one
 * step earlier, at getRemoteConfigParameter, where a recording host notes the native calls and the
 * answer is played back through the bridge's callback handle.
 */
#include <gtest/gtest.h>

#include "Common/services/Ad.h"
#include "Common/services/HostBridge.h"
#include "Common/services/RemoteConfigData.h"
#include "HostTestSupport.h"

namespace hosttest {
namespace {

// Only the JSON value true or the text "true" switches a flag on. Space around the text is
// ignored, but case matters, and the number 1, null and a missing key all read as false. A false
// field therefore does not tell whether the key was there.
TEST(RemoteConfigParse, BooleansAreTrueOnlyForTheTextTrue) {
  struct Case {
    const char* value;  // JSON of ShowAdmobInterstitialAd, or nullptr for a missing key
    bool on;
  };
  const Case cases[] = {
      {"true", true},       {R"("true")", true},  {R"(" true\n")", true}, {"false", false},
      {R"("TRUE")", false}, {R"("True")", false}, {"1", false},           {R"("yes")", false},
      {"null", false},      {nullptr, false},
  };
  for (const auto& c : cases) {
    // The value is pasted in as raw JSON, so the text cases bring their own quotes: "TRUE" gives
    // {"ShowAdmobInterstitialAd":"TRUE"}, while nullptr gives {} with no key at all.
    const std::string doc =
        c.value ? std::string(R"({"ShowAdmobInterstitialAd":)") + c.value + "}" : "{}";
    auto data = RemoteConfigData::parse(doc);
    ASSERT_TRUE(data) << doc;
    EXPECT_EQ(data->ShowAdmobInterstitialAd, c.on) << doc;
  }
}

TEST(RemoteConfigParse, NumbersFromJsonNumbersOrNumericTexts) {
  struct Case {
    const char* value;
    std::optional<double> number;
  };
  // A text counts as a number when it is numeric after trimming, so " 60 " gives 60 and "1e2"
  // gives 100. An empty braces entry means no number: true does not become 1, and a one-element
  // array is not unwrapped.
  const Case cases[] = {
      {"45", 45},      {"12.5", 12.5},    {R"("45")", 45},  {R"(" 60 ")", 60},
      {R"("-3")", -3}, {R"("1e2")", 100}, {R"("abc")", {}}, {R"("")", {}},
      {"true", {}},    {"null", {}},      {"[30]", {}},     {nullptr, {}},
  };
  for (const auto& c : cases) {
    const std::string doc =
        c.value ? std::string(R"({"WinAdmobProbability":)") + c.value + "}" : "{}";
    auto data = RemoteConfigData::parse(doc);
    ASSERT_TRUE(data) << doc;
    // Both sides are optionals, so a missing number equals only an empty one. A parser that fell
    // back to 0 would fail here.
    EXPECT_EQ(data->WinAdmobProbability, c.number) << doc;
  }
}

TEST(RemoteConfigParse, OnlyAJsonObjectIsAConfiguration) {
  // The texts 42 and null are well-formed JSON, so being parseable is not enough: the top level
  // must be an object.
  for (const char* text : {"", "not json", "[1,2]", "\"text\"", "42", "{\"a\":", "null"}) {
    EXPECT_FALSE(RemoteConfigData::parse(text)) << text;
  }
}

TEST(RemoteConfigParse, OneLogLinePerKeyInOrder) {
  // Four keys are left out on purpose: WinAdmobProbability2, ShowAdcolonyVideoAdLife,
  // EnterGamePromotion and DisableGame. The missing number is logged as nil and the three missing
  // booleans as false, so every key still gets its line. Whole numbers print without a fraction,
  // while 65.5 keeps its own.
  auto data = RemoteConfigData::parse(R"({
    "ShowAdmobInterstitialAd": true, "WinAdmobProbability": 25, "WinAdmobProbability1": "35",
    "WinAdmobProbability3": 100, "FailAdmobProbability": 65.5, "ShowAdcolonyVideoAdWorld": "true",
    "AdcolonyVideoAdCDTime": 600, "EnableCrossPromotion": true, "EnterGamePromotionProbability": 10,
    "AdStartLevel": 9, "BeskDisable": "false", "ShowAddBubbleVideo": true,
    "NumberOfLotteryChancePerDay": 3})");
  ASSERT_TRUE(data);
  const std::vector<std::string> expected = {
      "Remote Config -> ShowAdmobInterstitialAd: true",
      "Remote Config -> WinAdmobProbability: 25",
      "Remote Config -> WinAdmobProbability1: 35",
      "Remote Config -> WinAdmobProbability2: nil",
      "Remote Config -> WinAdmobProbability3: 100",
      "Remote Config -> FailAdmobProbability: 65.5",
      "Remote Config -> ShowAdcolonyVideoAdWorld: true",
      "Remote Config -> ShowAdcolonyVideoAdLife: false",
      "Remote Config -> AdcolonyVideoAdCDTime: 600",
      "Remote Config -> EnableCrossPromotion: true",
      "Remote Config -> EnterGamePromotion: false",
      "Remote Config -> EnterGamePromotionProbability: 10",
      "Remote Config -> AdStartLevel: 9",
      "Remote Config -> DisableGame: false",
      "Remote Config -> BeskDisable: false",
      "Remote Config -> ShowAddBubbleVideo: true",
      "Remote Config -> NumberOfLotteryChancePerDay: 3",
  };
  EXPECT_EQ(data->logLines(), expected);
}

class RemoteConfigApply : public ::testing::Test {
 protected:
  // Members are built in this order. The bridge takes the address of native, and ad is built from
  // the bridge and parts of f, so ad has to stay last.
  UserFixture f;
  RecordingHost native;
  HostBridge bridge{host::Platform::Android, &native};
  Ad ad{bridge, f.user, f.config, f.clock, 7};
};

TEST_F(RemoteConfigApply, ADocumentOfOneKeyResetsBooleansAndKeepsNumbers) {
  // Values set by hand before the document arrives, so that the checks below can tell kept numbers
  // from overwritten ones.
  f.user.WinAdmobProbability = 55;
  f.user.AdStartLevel = 12;
  LogCapture log;
  ad.onRemoteConfig(R"({"DisableGame": "true"})");
  EXPECT_TRUE(f.user.DisableGame);
  // This flag starts out true in a new fixture, as NoUsableAnswerLeavesTheSavedValues shows, so
  // false here proves that a missing boolean key overwrites the old value.
  EXPECT_FALSE(f.user.ShowAdmobInterstitialAd);
  EXPECT_FALSE(f.user.ShowAddBubbleVideo);
  EXPECT_FALSE(f.user.EnableCrossPromotion);
  EXPECT_EQ(f.user.WinAdmobProbability, 55);
  EXPECT_EQ(f.user.AdStartLevel, 12);
  // Booleans are saved as parsed; a number key without a number is not saved at all.
  EXPECT_EQ(f.saver.readBool("DisableGame"), true);
  EXPECT_EQ(f.saver.readBool("ShowAdmobInterstitialAd"), false);
  EXPECT_FALSE(f.saver.isStored("WinAdmobProbability"));
  EXPECT_TRUE(log.has("Remote Config -> WinAdmobProbability: nil"));
  EXPECT_TRUE(log.has("Remote Config -> DisableGame: true"));
}

TEST_F(RemoteConfigApply, NumbersAreSavedAndTheLoggedOnlyKeysAreNot) {
  ad.onRemoteConfig(R"({"WinAdmobProbability2": "80", "NumberOfLotteryChancePerDay": 2,
                        "AdcolonyVideoAdCDTime": 30, "ShowAdcolonyVideoAdLife": true})");
  EXPECT_EQ(f.user.WinAdmobProbability2, 80);
  EXPECT_EQ(f.user.NumberOfLotteryChancePerDay, 2);
  // The document carried the text "80", yet the store holds the integer 80.
  EXPECT_EQ(f.saver.readInt("WinAdmobProbability2"), 80);
  // Both keys are present with usable values, so their absence from the store is not caused by a
  // missing or unreadable value.
  EXPECT_FALSE(f.saver.isStored("AdcolonyVideoAdCDTime"));
  EXPECT_FALSE(f.saver.isStored("ShowAdcolonyVideoAdLife"));
}

TEST_F(RemoteConfigApply, NoUsableAnswerLeavesTheSavedValues) {
  struct Case {
    std::optional<std::string> text;
    const char* logLine;
  };
  // No answer and an empty answer share one message. Text that is broken and text that is valid
  // but not an object share the other.
  const Case cases[] = {
      {std::nullopt, "failed to get remote configuration"},
      {"", "failed to get remote configuration"},
      {"{broken", "not a JSON object"},
      {"[true]", "not a JSON object"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so a line logged by an earlier case cannot satisfy this one.
    LogCapture log;
    ad.onRemoteConfig(c.text);
    EXPECT_TRUE(log.has(c.logLine)) << c.text.value_or("<none>");
    // True is the starting value. Treating the bad text as an empty document would have reset it
    // to false.
    EXPECT_TRUE(f.user.ShowAdmobInterstitialAd);
    EXPECT_FALSE(f.saver.isStored("ShowAdmobInterstitialAd"));
  }
}

TEST(RemoteConfigRequest, EachPlatformAsksItsOwnWay) {
  struct Case {
    host::Platform platform;
    std::vector<std::string> calls;
  };
  // Windows makes no native call. iPhone and Mac need two, and the callback must be registered
  // before the configuration is asked for.
  const Case cases[] = {
      {host::Platform::Android, {"AppActivity.remoteConfig"}},
      {host::Platform::IPhone,
       {"RemoteConfiguration.registerScriptCallback",
        "RemoteConfiguration.getRemoteConfiguration"}},
      {host::Platform::Mac,
       {"RemoteConfiguration.registerScriptCallback",
        "RemoteConfiguration.getRemoteConfiguration"}},
      {host::Platform::Windows, {}},
  };
  for (const auto& c : cases) {
    UserFixture f;
    RecordingHost native;
    HostBridge bridge(c.platform, &native);
    Ad ad(bridge, f.user, f.config, f.clock, 1);
    ad.getRemoteConfigParameter();
    EXPECT_EQ(native.methods(), c.calls) << host::platformName(c.platform);
    // With no call recorded there is no first element to read the handle from.
    if (c.calls.empty()) continue;
    // The handle that travelled with the first call is answered later.
    const auto& args = native.calls.front().arguments;
    // Android passes its arguments as an array with the handle first; the other two pass an object
    // that names it scriptcallback.
    const int handle =
        args.is_array() ? args.at(0).get<int>() : args.at("scriptcallback").get<int>();
    bridge.runCallback(handle, R"({"AdStartLevel": 3})");
    EXPECT_EQ(f.user.AdStartLevel, 3) << host::platformName(c.platform);
  }
}

TEST(RemoteConfigRequest, AFailedCallLogsAndLeavesNoCallbackBehind) {
  UserFixture f;
  RecordingHost native;
  native.failing = {"AppActivity.remoteConfig"};
  HostBridge bridge(host::Platform::Android, &native);
  Ad ad(bridge, f.user, f.config, f.clock, 1);
  LogCapture log;
  ad.getRemoteConfigParameter();
  EXPECT_TRUE(log.has("callback remoteConfig error"));
  // The handle was registered for an answer that will not come, so it has to be released when the
  // call fails.
  EXPECT_EQ(bridge.pendingCallbacks(), 0u);

  RecordingHost iosNative;
  iosNative.failing = {"RemoteConfiguration.registerScriptCallback"};
  HostBridge ios(host::Platform::IPhone, &iosNative);
  int resumed = 0;
  // Only the second of the two engine controls is given, and it counts how often the engine is
  // resumed.
  ios.setEngineControl({}, [&resumed] { ++resumed; });
  Ad iosAd(ios, f.user, f.config, f.clock, 1);
  iosAd.getRemoteConfigParameter();
  EXPECT_TRUE(log.has("failed to call registerScriptCallback"));
  EXPECT_EQ(resumed, 1);
  // A failed registration does not stop the sequence: the configuration is still requested
  // afterwards.
  EXPECT_EQ(iosNative.methods().back(), "RemoteConfiguration.getRemoteConfiguration");
}

}  // namespace
}  // namespace hosttest
