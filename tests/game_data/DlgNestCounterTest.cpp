#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Common/dialogs/DlgNestCounter.h"
#include "Common/run/SceneGlobals.h"
#include "Common/scenes/ScreenLayer.h"
#include "Common/screens/LevelServices.h"
#include "Common/screens/MapServices.h"
#include "engine/base/Log.h"

namespace {

using Kind = DlgNestCounter::HostKind;

// A host with a mask flag and a back key, and dialogs that follow the host contract.
struct FakeHost {
  explicit FakeHost(Kind kind)
      : counter(kind, {[this](bool on) { backKey = on; }, [this] { mask = false; },
                       [this](const std::string& name) { return reshow(name); }}) {}

  bool reshow(const std::string& name) {
    reshown.push_back(name);
    if (!reshowable.count(name)) return false;
    // The level host re-shows its retry dialog under the entry dialog's name.
    auto as = reshowAs.find(name);
    show(as == reshowAs.end() ? name : as->second);
    return true;
  }

  // Opening: the mask (shared) and one count, then the dialog is on screen.
  void show(const std::string& dialog) {
    mask = true;
    counter.addDlgNest();
    onScreen[dialog] = true;
  }
  // The normal close: back to the dialog below a hand-over, or the end of the chain.
  void close(const std::string& dialog) {
    onScreen[dialog] = false;
    if (counter.restoreCount() > 0) {
      counter.restoreDlg();
    } else {
      counter.processDlgOut();
    }
  }
  // A dialog hands over to another and comes back when that one closes.
  void handOver(const std::string& from, const std::string& restoreName, const std::string& to) {
    counter.addRestore(restoreName);
    onScreen[from] = false;
    show(to);
  }

  DlgNestCounter counter;
  bool mask = false;
  bool backKey = true;
  std::map<std::string, bool> onScreen;
  std::set<std::string> reshowable = {"BuyLifeDlg", "BuyDiamondDlg", "EnterDlg", "RetryDlg",
                                      "BuyMultiBoosterDlg"};
  std::map<std::string, std::string> reshowAs;
  std::vector<std::string> reshown;
};

TEST(DlgNestCounterTest, MessageBoxOnAnEmptyScreen) {
  for (Kind kind : {Kind::Title, Kind::Level, Kind::Map}) {
    FakeHost host(kind);
    host.show("InfoDlg");
    EXPECT_FALSE(host.backKey);
    EXPECT_TRUE(host.mask);
    host.close("InfoDlg");
    EXPECT_EQ(host.counter.dlgNest(), 0);
    EXPECT_FALSE(host.mask);
    EXPECT_TRUE(host.backKey);
  }
}

TEST(DlgNestCounterTest, DiamondShopFromTheLivesShopComesBackToIt) {
  FakeHost host(Kind::Map);
  host.show("BuyLifeDlg");
  host.handOver("BuyLifeDlg", "BuyLifeDlg", "BuyDiamondDlg");
  EXPECT_EQ(host.counter.dlgNest(), 2);
  host.close("BuyDiamondDlg");
  EXPECT_TRUE(host.onScreen["BuyLifeDlg"]);
  EXPECT_EQ(host.counter.dlgNest(), 1);
  EXPECT_EQ(host.counter.restoreCount(), 0);
  EXPECT_TRUE(host.mask);
  EXPECT_FALSE(host.backKey);
}

TEST(DlgNestCounterTest, FailedPurchaseBringsTheShopBackAndSuccessEndsTheChain) {
  // The diamond shop pushes itself, the connecting popup opens, its hide counts it out
  // and the result popup opens.
  auto purchase = [](FakeHost& host) {
    host.show("BuyDiamondDlg");
    host.handOver("BuyDiamondDlg", "BuyDiamondDlg", "Connecting");
    host.counter.removeDlgNest();  // hidePurchaseConnectDlg
    host.onScreen["Connecting"] = false;
    host.show("Result");
  };
  {
    FakeHost host(Kind::Map);
    purchase(host);
    host.onScreen["Result"] = false;
    host.counter.restoreDlg();  // the failure popup's OK
    EXPECT_TRUE(host.onScreen["BuyDiamondDlg"]);
    EXPECT_EQ(host.counter.dlgNest(), 1);
  }
  {
    FakeHost host(Kind::Map);
    purchase(host);
    host.onScreen["Result"] = false;
    host.counter.dropRestoreTop();  // the success popup's OK: the shop does not return
    host.close("Result");
    EXPECT_FALSE(host.onScreen["BuyDiamondDlg"]);
    EXPECT_EQ(host.counter.dlgNest(), 0);
    EXPECT_FALSE(host.mask);
    EXPECT_TRUE(host.backKey);
  }
}

TEST(DlgNestCounterTest, BoosterPackBoughtFromTheRetryDialogReturnsToIt) {
  FakeHost host(Kind::Level);
  host.reshowAs["EnterDlg"] = "RetryDlg";
  host.show("RetryDlg");
  host.handOver("RetryDlg", "EnterDlg", "BuyMultiBoosterDlg");
  host.handOver("BuyMultiBoosterDlg", "BuyMultiBoosterDlg", "Success");
  host.onScreen["Success"] = false;
  host.counter.dropRestoreTop();
  host.close("Success");
  EXPECT_EQ(host.reshown, (std::vector<std::string>{"EnterDlg"}));
  EXPECT_TRUE(host.onScreen["RetryDlg"]);
  EXPECT_EQ(host.counter.dlgNest(), 1);
  EXPECT_TRUE(host.mask);
  EXPECT_FALSE(host.backKey);
}

TEST(DlgNestCounterTest, MaskRulesDifferByHost) {
  // Two dialogs open on the map: closing one keeps the mask.
  FakeHost map(Kind::Map);
  map.show("SideDlg");
  map.show("InfoDlg");
  map.close("InfoDlg");
  EXPECT_TRUE(map.mask);
  EXPECT_EQ(map.counter.dlgNest(), 1);

  // The level host drops its mask on any processDlgOut with an empty stack.
  FakeHost level(Kind::Level);
  level.show("GameWinDlg");
  level.show("InfoDlg");
  level.close("InfoDlg");
  EXPECT_FALSE(level.mask);
  EXPECT_EQ(level.counter.dlgNest(), 1);

  // Level and map hosts do nothing on processDlgOut while the stack holds a name.
  FakeHost held(Kind::Map);
  held.show("EnterDlg");
  held.counter.addRestore("EnterDlg");
  held.counter.processDlgOut();
  EXPECT_EQ(held.counter.dlgNest(), 1);
}

TEST(DlgNestCounterTest, CountNeverGoesBelowZero) {
  std::vector<std::string> lines;
  engine::setLogSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
  FakeHost host(Kind::Map);
  host.show("InfoDlg");
  host.close("InfoDlg");
  host.close("InfoDlg");  // a second close of the same dialog
  EXPECT_EQ(host.counter.dlgNest(), 0);
  EXPECT_EQ(lines.size(), 1u);
  // The next dialog switches the back key off and its close switches it on again.
  host.show("QuitDlg");
  EXPECT_FALSE(host.backKey);
  host.close("QuitDlg");
  EXPECT_TRUE(host.backKey);
  EXPECT_FALSE(host.mask);
  engine::resetLogSink();
}

TEST(DlgNestCounterTest, UnknownRestoreNameIsPoppedWithItsCounts) {
  engine::setLogSink([](engine::LogLevel, const std::string&) {});
  FakeHost host(Kind::Level);
  host.show("Shop");
  host.handOver("Shop", "NoSuchDlg", "Other");
  host.close("Other");
  EXPECT_EQ(host.counter.restoreCount(), 0);
  EXPECT_EQ(host.counter.dlgNest(), 0);
  EXPECT_TRUE(host.backKey);
  engine::resetLogSink();
}

TEST(DlgNestCounterTest, TitleHostKeepsNoRestoreStack) {
  engine::setLogSink([](engine::LogLevel, const std::string&) {});
  FakeHost host(Kind::Title);
  host.show("ConnectDlg");
  host.counter.addRestore("EnterDlg");
  EXPECT_EQ(host.counter.restoreCount(), 0);
  host.close("ConnectDlg");
  EXPECT_EQ(host.counter.dlgNest(), 0);
  engine::resetLogSink();
}

}  // namespace

namespace {

// The running screen's host is reached through a weak link, which reads as none once
// the screen is gone instead of pointing at freed memory.
struct FakeScreen final : ScreenLayer {
  std::string name() const override { return "WorldScene"; }
  DlgHost* ui() override { return nullptr; }
  void enableKeyboard() override {}
  void disableKeyboard() override {}
  bool keyboardEnabled() const override { return true; }
};

TEST(SceneGlobalsTest, CurrentSceneLinkDoesNotOutliveTheScreen) {
  auto screen = std::make_shared<FakeScreen>();
  gCurrentScene = screen;
  EXPECT_FALSE(gCurrentScene.expired());
  screen.reset();
  EXPECT_TRUE(gCurrentScene.expired());
  EXPECT_EQ(currentDlgHost(), nullptr);
}

}  // namespace
