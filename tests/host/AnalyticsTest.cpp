/*
 * Checks which host calls each analytics event makes on each platform, and that the events for
 * missing diamonds and lives go out once per save. Events are sent through a bridge set to one
 * platform, and a recording host keeps the calls as text to compare. Android receives positional
 * arguments with a signature, while iOS receives named ones. The one-time events also set a flag
 * on the user and in the save, and that flag is what stops a repeat.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Common/services/Analytics.h"
#include "Common/services/HostBridge.h"
#include "HostTestSupport.h"

namespace hosttest {
namespace {

using host::Platform;

// "Class.method args" of every call, for one line per expected call.
std::vector<std::string> describe(const RecordingHost& native) {
  std::vector<std::string> out;
  for (const auto& c : native.calls) {
    // The dump keeps the argument shape visible: an array for Android, an object for iOS. Object
    // keys come out in alphabetical order, and a floating value keeps its point, as in 1.0, so
    // expected text must follow both.
    out.push_back(RecordingHost::key(c) + " " + c.arguments.dump());
  }
  return out;
}

TEST(AnalyticsEvents, EachEventOnEachPlatform) {
  // One list of expected calls per platform. An empty list is a check in itself: the event must
  // send nothing there.
  struct Case {
    const char* name;
    std::function<void(Analytics&)> send;
    std::vector<std::string> android;
    std::vector<std::string> iphone;
    std::vector<std::string> ipad;
    std::vector<std::string> mac;
  };
  // Some names carry the level, so two similar events differ only in their text:
  // recFirstPassStars(30, 2) sends "lv30_star" with 2, recStarsCollected(30, 71) sends "30_star"
  // with 71. iOS gets the level as text, and a paid continue goes out there under another item
  // name than on Android. The life refill is the only event here that reaches the Mac.
  const Case cases[] = {
      {"invite",
       [](Analytics& a) { a.recInvite(); },
       {R"(AppActivity.RecEvent ["Invite","From","not used"])"},
       {},
       {},
       {}},
      {"promotion click",
       [](Analytics& a) { a.crossPromotionClick(); },
       {R"(AppActivity.RecEvent ["CrossPromotion","Click","1"])"},
       {},
       {},
       {}},
      {"promotion download",
       [](Analytics& a) { a.crossPromotionDownload(); },
       {R"(AppActivity.RecEvent ["CrossPromotion","Download","1"])"},
       {},
       {},
       {}},
      {"second start",
       [](Analytics& a) { a.recValueEvent("SecondLoginLevel", 4); },
       {R"(AppActivity.RecEvent1 ["SecondLoginLevel",4])"},
       {},
       {},
       {}},
      {"first-pass stars",
       [](Analytics& a) { a.recFirstPassStars(30, 2); },
       {R"(AppActivity.RecEvent1 ["lv30_star",2])"},
       {},
       {},
       {}},
      {"stars collected",
       [](Analytics& a) { a.recStarsCollected(30, 71); },
       {R"(AppActivity.RecEvent1 ["30_star",71])"},
       {},
       {},
       {}},
      {"shots left",
       [](Analytics& a) { a.recShotsLeft(12, 7); },
       {R"(AppActivity.RecEvent1 ["lv12_step",7])"},
       {},
       {},
       {}},
      {"level reached",
       [](Analytics& a) { a.recPlayerLevel(9); },
       {R"(AppActivity.recPlayerLevel [9])"},
       {},
       {},
       {}},
      {"level start",
       [](Analytics& a) { a.recStartLevel(9); },
       {R"(AppActivity.recStartLevel [9])"},
       {R"(UmengHelper.recStartLevel {"level":"9"})"},
       {},
       {}},
      {"level finish",
       [](Analytics& a) { a.recFinishLevel(10); },
       {R"(AppActivity.recFinishLevel [10])"},
       {R"(UmengHelper.recFinishLevel {"level":"10"})"},
       {},
       {}},
      {"level fail",
       [](Analytics& a) { a.recFailLevel(11); },
       {R"(AppActivity.recFailLevel [11])"},
       {R"(UmengHelper.recFailLevel {"level":"11"})"},
       {},
       {}},
      {"paid continue",
       [](Analytics& a) { a.recPaidContinue(10); },
       {R"(AppActivity.recBuy ["Purchase10BubbleContinue",1,10])"},
       {R"(UmengHelper.recBuy {"amount":1.0,"item":"AddMoveContinue","price":10.0})"},
       {R"(UmengHelper.recBuy {"amount":1.0,"item":"AddMoveContinue","price":10.0})"},
       {}},
      {"life refill",
       [](Analytics& a) { a.recLifeRefill(10); },
       {R"(AppActivity.recBuy ["FullLife",1,10])"},
       {R"(UmengHelper.recBuy {"amount":1.0,"item":"FullLife","price":10.0})"},
       {R"(UmengHelper.recBuy {"amount":1.0,"item":"FullLife","price":10.0})"},
       {R"(UmengHelper.recBuy {"amount":1.0,"item":"FullLife","price":10.0})"}},
      {"skill charge",
       [](Analytics& a) { a.recSkillCharge("Fire", 8); },
       {R"(AppActivity.recBuy ["Fire",1,8])"},
       {},
       {},
       {}},
      {"booster pack",
       [](Analytics& a) { a.recBoosterPack("ColorBall", 5, 10); },
       {R"(AppActivity.recBuy ["ColorBall",5,10])"},
       {},
       {},
       {}},
      {"episode unlock",
       [](Analytics& a) { a.recEpisodeUnlock(15); },
       {R"(AppActivity.recBuy ["Unlock",1,15])"},
       {},
       {},
       {}},
  };
  for (const auto& c : cases) {
    // The null entry for Windows stands for an empty list, so no event may make a call there.
    const std::pair<Platform, const std::vector<std::string>*> platforms[] = {
        {Platform::Android, &c.android}, {Platform::IPhone, &c.iphone}, {Platform::IPad, &c.ipad},
        {Platform::Mac, &c.mac},         {Platform::Windows, nullptr},
    };
    for (const auto& [platform, expected] : platforms) {
      // A new user, host and bridge for each pair keep calls and saved flags of one platform out
      // of the next.
      UserFixture f;
      RecordingHost native;
      HostBridge bridge(platform, &native);
      Analytics analytics(bridge, f.user);
      c.send(analytics);
      EXPECT_EQ(describe(native), expected ? *expected : std::vector<std::string>{})
          << c.name << " on " << host::platformName(platform);
    }
  }
  // Signatures of the Android operations.
  UserFixture f;
  // The text from describe leaves signatures out, so they are checked here, one event for each
  // argument shape. The indexes below follow the order of the four sends.
  RecordingHost native;
  HostBridge bridge(Platform::Android, &native);
  Analytics a(bridge, f.user);
  a.recInvite();
  a.recValueEvent("x", 1);
  a.recStartLevel(1);
  a.recBuy("x", 1, 2);
  EXPECT_EQ(native.calls[0].signature, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  EXPECT_EQ(native.calls[1].signature, "(Ljava/lang/String;I)V");
  EXPECT_EQ(native.calls[2].signature, "(I)V");
  EXPECT_EQ(native.calls[3].signature, "(Ljava/lang/String;II)V");
}

TEST(AnalyticsOneTime, MissingDiamondsAndLivesAreSentOncePerSave) {
  UserFixture f;
  RecordingHost native;
  HostBridge bridge(Platform::Android, &native);
  Analytics a(bridge, f.user);
  f.user.Level = 14;
  a.recordNoGoldLevel();
  // The second call finds the flag set and sends nothing. The two events have separate flags, so
  // the diamonds event does not hold back the one for lives.
  a.recordNoGoldLevel();
  a.recordNoLifeLevel();
  a.recordNoLifeLevel();
  EXPECT_EQ(describe(native), (std::vector<std::string>{
                                  R"(AppActivity.RecEvent1 ["NoGoldLevel",14])",
                                  R"(AppActivity.RecEvent1 ["NoLifeLevel",14])",
                              }));
  // Read from the saver rather than the user, because once per save depends on the flag being
  // stored.
  EXPECT_EQ(f.saver.readBool("RecNoGold"), true);
  EXPECT_EQ(f.saver.readBool("RecNoLife"), true);
}

TEST(AnalyticsOneTime, APayerNeverSendsMissingDiamonds) {
  UserFixture f;
  RecordingHost native;
  HostBridge bridge(Platform::Android, &native);
  Analytics a(bridge, f.user);
  f.user.MoneyPayed = 0.99;
  a.recordNoGoldLevel();
  EXPECT_TRUE(native.calls.empty());
  // The payer check comes before the flag is set, so a skipped event leaves the flag as it was.
  EXPECT_FALSE(f.user.RecNoGold);
}

TEST(AnalyticsOneTime, TheFlagsAreSavedOnEveryPlatformAndAFailedSendIsNotRepeated) {
  UserFixture f;
  RecordingHost ios;
  HostBridge iosBridge(Platform::IPhone, &ios);
  Analytics onIos(iosBridge, f.user);
  // Nothing is sent on this platform, but the flag is set all the same. It records that the moment
  // was reached, not that a host heard of it.
  onIos.recordNoLifeLevel();
  EXPECT_TRUE(f.user.RecNoLife);
  EXPECT_TRUE(ios.calls.empty());

  // A second user is needed because the first one already carries a flag.
  UserFixture g;
  RecordingHost native;
  native.failing = {"AppActivity.RecEvent1"};
  HostBridge bridge(Platform::Android, &native);
  Analytics a(bridge, g.user);
  LogCapture log;
  a.recordNoGoldLevel();
  // The first attempt failed but had already used up the event, so this one never reaches the host
  // and the count stays at 1.
  a.recordNoGoldLevel();
  EXPECT_TRUE(log.has("call callback error"));
  EXPECT_EQ(native.calls.size(), 1u);
  EXPECT_TRUE(g.user.RecNoGold);
}

// A failed iOS call has to run the resume handler given to the bridge, so a host error cannot
// leave the game stopped. The empty first handler shows that no pause action is needed for this.
TEST(AnalyticsIos, AFailedIosEventResumesTheFrameLoop) {
  UserFixture f;
  RecordingHost native;
  native.failing = {"UmengHelper.recStartLevel"};
  HostBridge bridge(Platform::IPhone, &native);
  int resumed = 0;
  bridge.setEngineControl({}, [&resumed] { ++resumed; });
  Analytics a(bridge, f.user);
  a.recStartLevel(3);
  EXPECT_EQ(resumed, 1);
}

}  // namespace
}  // namespace hosttest
