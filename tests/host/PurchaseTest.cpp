/*
 * Feeds store answers to Purchase and checks the gold, lives, saved values and popups that follow,
 * using a host that records native calls and can be told to fail them. On Android a text code
 * comes back through nativeBuyDiamondSuccess, on iPhone a script callback registered after the
 * purchase call brings the answer, and on desktops or with free purchase the goods are granted at
 * once. Granting and reporting are separate: a valid pack or sale code is honoured even when no
 * purchase is waiting, but then no success or failure popup appears.
 */
#include <gtest/gtest.h>

#include "Common/services/HostBridge.h"
#include "Common/services/Purchase.h"
#include "Common/services/PushService.h"
#include "FakeScreens.h"
#include "HostTestSupport.h"

namespace hosttest {
namespace {

// Purchase takes references to the members above it, so the declaration order matters: native,
// bridge and push must exist before it.
class PurchaseTest : public ::testing::Test {
 protected:
  // The platform is a parameter so that the iPhone tests can reuse this fixture unchanged.
  explicit PurchaseTest(host::Platform platform = host::Platform::Android)
      : bridge(platform, &native) {
    // Makes nativeBuyDiamondSuccess reachable by name through the bridge, the way the native side
    // calls it.
    purchase.registerEntryPoint();
    bridge.setEngineControl({}, [this] { ++resumed; });
  }

  UserFixture f;
  RecordingHost native;
  HostBridge bridge;
  PushService push{bridge, f.user, f.config, f.clock};
  std::shared_ptr<ScreenLayer> screen = std::make_shared<FakeLevelScreen>();
  // The screen is looked up through the lambda, so a test can replace or clear the screen member
  // after construction and Purchase sees the change.
  Purchase purchase{bridge, f.user, f.config, f.clock, push, [this] { return screen; }};
  int resumed = 0;

  // The cast is unchecked. It holds only while screen is a FakeLevelScreen, so it must not be used
  // after a test has swapped in the map or reset the pointer.
  RecordingDlgHost& level() { return static_cast<FakeLevelScreen&>(*screen).host; }
};

TEST_F(PurchaseTest, EveryResultCode) {
  struct Case {
    const char* code;
    int gold;
    double paid;
    std::vector<std::string> events;
    bool unlimited;
  };
  const std::vector<std::string> ok = {"hideConnect", "success"};
  // The gold column is what is added to the starting 30, so code "3" ends at 98. Codes are matched
  // as exact text: "01", "+1" and "1.0" all equal one as numbers and still count as failures.
  const Case cases[] = {
      {"1", 10, 0.99, ok, false},
      {"2", 32, 2.99, ok, false},
      {"3", 68, 4.99, ok, false},
      {"4", 120, 9.99, ok, false},
      {"5", 250, 19.99, ok, false},
      {"6", 650, 49.99, ok, false},
      {"101", 50, 0.99, ok, true},
      {"102", 150, 4.99, ok, true},
      {"103", 300, 9.99, ok, true},
      {"104", 600, 19.99, ok, true},
      {"1000", 0, 0, {"videoReward"}, false},
      {"-1", 0, 0, {"hideConnect", "fail"}, false},
      // Anything but the exact codes is a failed purchase.
      {"0", 0, 0, {"hideConnect", "fail"}, false},
      {"7", 0, 0, {"hideConnect", "fail"}, false},
      {"100", 0, 0, {"hideConnect", "fail"}, false},
      {"105", 0, 0, {"hideConnect", "fail"}, false},
      {"999", 0, 0, {"hideConnect", "fail"}, false},
      {"-2", 0, 0, {"hideConnect", "fail"}, false},
      {"-01", 0, 0, {"hideConnect", "fail"}, false},
      {"01", 0, 0, {"hideConnect", "fail"}, false},
      {" 1", 0, 0, {"hideConnect", "fail"}, false},
      {"1 ", 0, 0, {"hideConnect", "fail"}, false},
      {"1.0", 0, 0, {"hideConnect", "fail"}, false},
      {"+1", 0, 0, {"hideConnect", "fail"}, false},
      {"1000000", 0, 0, {"hideConnect", "fail"}, false},
      {"", 0, 0, {"hideConnect", "fail"}, false},
      {"success", 0, 0, {"hideConnect", "fail"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // A new user and screen for each row keep the sums starting from 30 and the event lists free
    // of earlier rows.
    UserFixture u;
    FakeLevelScreen s;
    // The screen lives on the stack, so it is passed as a shared_ptr with an empty owner: it
    // points at s but will not delete it.
    Purchase p(bridge, u.user, u.config, u.clock, push,
               [&s] { return std::shared_ptr<ScreenLayer>(std::shared_ptr<void>(), &s); });
    p.buyDiamond(1);  // the store is asked and owes its answer
    // Set by hand, so that the check below can see it being cleared by success, failure and video
    // reward alike.
    u.user.paying = true;
    p.nativeBuyDiamondSuccess(c.code);
    EXPECT_EQ(u.user.Gold, 30 + c.gold);
    EXPECT_DOUBLE_EQ(u.user.MoneyPayed, c.paid);
    EXPECT_EQ(s.host.events, c.events);
    EXPECT_EQ(u.user.UnlimitedLife, c.unlimited);
    EXPECT_FALSE(u.user.paying);
    if (c.gold > 0) {
      EXPECT_EQ(s.host.golds, std::vector<int>{30 + c.gold});
      EXPECT_EQ(u.saver.readInt("Gold"), 30 + c.gold);
      EXPECT_EQ(u.saver.readFloat("MoneyPayed"), c.paid);
    } else {
      // A failure or a video reward must not write the gold at all, not even with an unchanged
      // value.
      EXPECT_FALSE(u.saver.isStored("Gold"));
    }
    // Of all the codes only "101" marks the newcomer sale as bought.
    EXPECT_EQ(u.user.FreshManSalePurchased, std::string(c.code) == "101");
  }
}

TEST_F(PurchaseTest, ASaleEndsTheSaleAndGrantsTwoHoursOnAnyScreen) {
  const int64_t now = f.clock.epochSeconds();
  // A sale that is already running, so the purchase has something to end: its start goes to -1 and
  // the waiting period starts now.
  f.user.OnSaleStartTM = now - 100;
  f.user.Life = 1;
  purchase.nativeBuyDiamondSuccess("102");
  EXPECT_EQ(f.user.OnSaleStartTM, -1);
  EXPECT_EQ(f.user.OnSaleWaitStartTM, now);
  EXPECT_TRUE(f.user.UnlimitedLife);
  // Two hours in seconds, 2 * 3600.
  EXPECT_EQ(f.user.UnlimitedLifeTM, 7200);
  EXPECT_EQ(f.user.UnlimitedLifeStartTM, now);
  EXPECT_EQ(f.user.Life, f.user.LifeTotal);
  EXPECT_EQ(f.saver.readInt("UnlimitedLifeTM"), 7200);
  EXPECT_EQ(f.saver.readBool("UnlimitedLife"), true);
  EXPECT_EQ(f.saver.readInt("OnSaleStartTM"), -1);

  // On top of the time still left; a recorded period that ran out adds nothing.
  struct Case {
    int64_t length, startedAgo, expected;
  };
  // The first period has 3600 - 3000 = 600 seconds left, giving 7800. The second ended 400 seconds
  // ago, and that must count as zero rather than shorten the new two hours.
  for (const auto& c : {Case{3600, 3000, 600 + 7200}, Case{3600, 4000, 7200}}) {
    f.user.UnlimitedLifeTM = c.length;
    f.user.UnlimitedLifeStartTM = now - c.startedAgo;
    purchase.nativeBuyDiamondSuccess("103");
    EXPECT_EQ(f.user.UnlimitedLifeTM, c.expected);
  }
}

TEST_F(PurchaseTest, OnTheMapTheSaleGoesThroughTheMapsOwnOperation) {
  auto map = std::make_shared<FakeMapScreen>();
  screen = map;
  purchase.buySuperSale(1);
  purchase.nativeBuyDiamondSuccess("101");
  // The hours are handed to the map screen, which the level screen has no part in; the popups
  // likewise go to the map's own dialogs.
  EXPECT_EQ(map->unlimitedHours, std::vector<double>{2});
  EXPECT_EQ(map->mapUi.inner.events, (std::vector<std::string>{"hideConnect", "success"}));
  EXPECT_EQ(f.user.Gold, 80);
}

TEST_F(PurchaseTest, WithNoScreenTheGrantStillHappens) {
  screen.reset();
  f.user.paying = true;
  // With the screen gone the lookup returns null. The sale still adds 600 gold to the starting 30,
  // and the video reward has no screen to inform and changes no gold.
  purchase.nativeBuyDiamondSuccess("104");
  purchase.nativeBuyDiamondSuccess("1000");
  EXPECT_EQ(f.user.Gold, 630);
  EXPECT_TRUE(f.user.UnlimitedLife);
  EXPECT_FALSE(f.user.paying);
}

// The store's 60 seconds, run by hand.
struct ManualTimers {
  // Callbacks waiting to be run, each with the delay in seconds that was asked for.
  std::vector<std::pair<std::function<void()>, double>> due;
  Purchase::ScheduleOnce source() {
    return [this](std::function<void()> f, double s) { due.emplace_back(std::move(f), s); };
  }
  void fireAll() {
    // The list is moved out before running, so a callback that schedules another timer adds to a
    // fresh list and not to the one being walked.
    auto now = std::move(due);
    due.clear();
    for (auto& [f, s] : now) f();
  }
};

TEST_F(PurchaseTest, AStoreThatNeverAnswersFailsAfterSixtySecondsAndALateAnswerStillGrants) {
  ManualTimers timers;
  purchase.setScheduleOnce(timers.source());
  f.user.paying = true;
  purchase.buyDiamond(3);
  ASSERT_EQ(timers.due.size(), 1u);
  EXPECT_DOUBLE_EQ(timers.due[0].second, 60);
  // While the store has not answered, neither success nor failure may be shown.
  EXPECT_TRUE(level().events.empty());

  LogCapture log;
  timers.fireAll();
  EXPECT_TRUE(log.has("no answer in 60 s"));
  EXPECT_FALSE(f.user.paying);
  // The timeout ends the wait, which is what makes the later answer count as late.
  EXPECT_FALSE(purchase.awaitingAnswer());
  EXPECT_EQ(level().events, (std::vector<std::string>{"hideConnect", "fail"}));
  EXPECT_EQ(f.user.Gold, 30);

  // The money was taken after all: the diamonds come, the dialogs are left alone.
  purchase.nativeBuyDiamondSuccess("3");
  // Pack 3 adds 68 to the untouched 30.
  EXPECT_EQ(f.user.Gold, 98);
  EXPECT_EQ(f.saver.readInt("Gold"), 98);
  EXPECT_DOUBLE_EQ(f.user.MoneyPayed, 4.99);
  EXPECT_EQ(level().events, (std::vector<std::string>{"hideConnect", "fail"}));
  // The gold shown on the screen is still updated for a late grant; just the result popups are
  // held back.
  EXPECT_EQ(level().golds, std::vector<int>{98});

  // A purchase answered in time is not failed later by its timer.
  level().events.clear();
  purchase.buyDiamond(1);
  purchase.nativeBuyDiamondSuccess("1");
  // Fires the timer of a purchase that has already been answered. It must do nothing, so the
  // events stay at one success and the gold at 98 + 10 = 108.
  timers.fireAll();
  EXPECT_EQ(level().events, (std::vector<std::string>{"hideConnect", "success"}));
  EXPECT_EQ(f.user.Gold, 108);
}

TEST_F(PurchaseTest, AnAnswerWithNoPurchaseWaitingGrantsWithoutPopups) {
  // Nothing was bought first. The pack is granted, 30 + 32 = 62, while the failure codes pass
  // without a popup because no dialog is waiting for them.
  purchase.nativeBuyDiamondSuccess("2");
  purchase.nativeBuyDiamondSuccess("-1");
  purchase.nativeBuyDiamondSuccess("bogus");
  EXPECT_EQ(f.user.Gold, 62);
  EXPECT_TRUE(level().events.empty());
}

TEST_F(PurchaseTest, TheHostCallsTheEntryPointByName) {
  bridge.runEntryPoint("nativeBuyDiamondSuccess", "2");
  EXPECT_EQ(f.user.Gold, 62);
}

TEST_F(PurchaseTest, AFailedStoreCallTakesTheConnectingPopupDown) {
  for (const char* method : {"buyDiamond", "buySuperSale"}) {
    SCOPED_TRACE(method);
    // Assigning replaces the list from the previous pass, so just the call under test fails.
    native.failing = {std::string("AppActivity.") + method};
    level().events.clear();
    f.user.paying = true;
    LogCapture log;
    if (std::string(method) == "buyDiamond") {
      purchase.buyDiamond(4);
    } else {
      purchase.buySuperSale(1);
    }
    EXPECT_TRUE(log.has("call callback error"));
    EXPECT_FALSE(f.user.paying);
    EXPECT_EQ(level().events, (std::vector<std::string>{"hideConnect", "fail"}));
    EXPECT_EQ(f.user.Gold, 30);
  }
}

TEST_F(PurchaseTest, AndroidAsksTheStoreAndWaitsForTheAnswer) {
  f.user.paying = true;
  purchase.buyDiamond(5);
  purchase.buySuperSale(3);
  ASSERT_EQ(native.methods(),
            (std::vector<std::string>{"AppActivity.buyDiamond", "AppActivity.buySuperSale"}));
  EXPECT_EQ(native.calls[0].arguments, nlohmann::json::array({5}));
  // The JNI signature for one int argument and no return value.
  EXPECT_EQ(native.calls[0].signature, "(I)V");
  EXPECT_EQ(native.calls[1].arguments, nlohmann::json::array({3}));
  // Still paying, because on Android the flag is cleared by the answer and none has come.
  EXPECT_TRUE(f.user.paying);
  EXPECT_TRUE(level().events.empty());
  EXPECT_EQ(f.user.Gold, 30);
}

TEST(PurchaseRouting, DesktopsAndFreePurchaseGrantAtOnce) {
  struct Case {
    host::Platform platform;
    bool free;
  };
  for (const auto& c : {Case{host::Platform::Mac, false}, Case{host::Platform::Windows, false},
                        Case{host::Platform::Android, true}, Case{host::Platform::IPhone, true}}) {
    SCOPED_TRACE(host::platformName(c.platform));
    UserFixture f;
    // A copy, because the free-purchase switch differs from case to case; both PushService and
    // Purchase must be given this copy.
    ConfigTable config = f.config;
    config.FREE_PURCHASE = c.free;
    RecordingHost native;
    HostBridge bridge(c.platform, &native);
    PushService push(bridge, f.user, config, f.clock);
    Purchase p(bridge, f.user, config, f.clock, push, [] { return nullptr; });
    p.buyDiamond(3);
    p.buySuperSale(2);
    // Other native calls are allowed here, such as notifications; what must not appear is a call
    // to either platform's store.
    for (const auto& m : native.methods()) {
      EXPECT_TRUE(m.find("buy") == std::string::npos && m.find("IAPHelper") == std::string::npos)
          << m;
    }
    // Pack 3 gives 68 and sale 2 gives 150, so the total is 248. The screen lookup returns null,
    // and the grant does not depend on it.
    EXPECT_EQ(f.user.Gold, 30 + 68 + 150);
    EXPECT_TRUE(f.user.UnlimitedLife);
  }
}

class IosPurchaseTest : public PurchaseTest {
 protected:
  IosPurchaseTest() : PurchaseTest(host::Platform::IPhone) {}
  int handler() const {
    // The id of the newest registered handler. It needs a purchase or the store start-up to have
    // registered one, because last() returns null for a call that was not made.
    return native.last("IAPHelper.registerScriptHandler")->arguments.at("scriptHandler").get<int>();
  }
};

TEST_F(IosPurchaseTest, ACompletedPackGivesTheProductsDiamondsAndReportsThePayment) {
  f.user.paying = true;
  purchase.buyDiamond(6);
  // The purchase goes out first and the handler is registered afterwards, so a failed purchase
  // call can stop before registering.
  EXPECT_EQ(native.methods(),
            (std::vector<std::string>{"IAPHelper.purchase", "IAPHelper.registerScriptHandler"}));
  EXPECT_EQ(native.calls[0].arguments,
            nlohmann::json({{"productID", "com.quorvel.game.orbly.Diamond6"}}));
  EXPECT_FALSE(f.user.paying);  // cleared once the store has been asked
  bridge.runCallback(handler(), "complete");
  EXPECT_EQ(f.user.Gold, 680);
  EXPECT_EQ(f.saver.readInt("Gold"), 680);
  // On this path the payment is reported to UmengHelper and MoneyPayed is left alone, unlike the
  // Android codes, which add to it.
  EXPECT_DOUBLE_EQ(f.user.MoneyPayed, 0);
  EXPECT_EQ(level().golds, std::vector<int>{680});
  EXPECT_EQ(level().events, (std::vector<std::string>{"hideConnect", "success"}));
  const auto* pay = native.last("UmengHelper.purchase");
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(pay->arguments, nlohmann::json({{"cash", 50}, {"source", 1}, {"coin", 650}}));
}

TEST_F(IosPurchaseTest, ALateCompletionAfterTheTimeoutGrantsWithoutPopups) {
  ManualTimers timers;
  purchase.setScheduleOnce(timers.source());
  purchase.buyDiamond(2);
  timers.fireAll();
  EXPECT_EQ(level().events, (std::vector<std::string>{"hideConnect", "fail"}));
  // The callback outlives the timeout, so a completion that comes late still gives 30 + 32 = 62
  // without touching the dialogs.
  bridge.runCallback(handler(), "complete");
  EXPECT_EQ(f.user.Gold, 62);
  EXPECT_EQ(level().events, (std::vector<std::string>{"hideConnect", "fail"}));
}

TEST_F(IosPurchaseTest, OtherAnswersAndUnknownProductsFail) {
  struct Case {
    const char* answer;
    bool sale;
  };
  for (const auto& c : {Case{"fail", false}, Case{"restore", false}, Case{"cancelled", false},
                        Case{"complete", true}}) {
    SCOPED_TRACE(c.answer);
    level().events.clear();
    LogCapture log;
    if (c.sale) {
      purchase.buySuperSale(1);
      // "Diamond_1" is not among the products that map to diamonds, so even "complete" ends as a
      // failure, with its own log line.
      EXPECT_EQ(native.last("IAPHelper.purchase")->arguments.at("productID"), "Diamond_1");
    } else {
      purchase.buyDiamond(1);
    }
    bridge.runCallback(handler(), c.answer);
    EXPECT_EQ(level().events, (std::vector<std::string>{"hideConnect", "fail"}));
    EXPECT_EQ(f.user.Gold, 30);
    if (c.sale) {
      EXPECT_TRUE(log.has("purchase fail unknown product"));
    }
  }
  // Each purchase's handler replaced the one before.
  EXPECT_EQ(bridge.pendingCallbacks(), 1u);
  // Payments are reported just for granted packs, and none of the four purchases granted anything.
  EXPECT_EQ(native.last("UmengHelper.purchase"), nullptr);
}

TEST_F(IosPurchaseTest, AFailedStoreCallResumesAndShowsTheFailure) {
  native.failing = {"IAPHelper.purchase"};
  f.user.paying = true;
  purchase.doIosPurchase("com.quorvel.game.orbly.Diamond2");
  // The failed call hands control back to the engine once, and no handler is left registered for
  // an answer that cannot come.
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(f.user.paying);
  EXPECT_EQ(level().events, (std::vector<std::string>{"hideConnect", "fail"}));
  EXPECT_EQ(native.last("IAPHelper.registerScriptHandler"), nullptr);
}

TEST_F(IosPurchaseTest, StartUpInitialisesTheStoreAndRegistersAHandler) {
  // Start-up goes on after a failed init: the engine is resumed, and the handler is registered all
  // the same.
  native.failing = {"IAPHelper.init"};
  purchase.initIosStore();
  EXPECT_EQ(native.methods(),
            (std::vector<std::string>{"IAPHelper.init", "IAPHelper.registerScriptHandler"}));
  EXPECT_EQ(native.calls[0].arguments, nlohmann::json({{"product", "BuyDiamond1"}}));
  EXPECT_EQ(resumed, 1);
  bridge.runCallback(handler(), "success");  // only logged
  EXPECT_EQ(f.user.Gold, 30);
}

}  // namespace
}  // namespace hosttest
