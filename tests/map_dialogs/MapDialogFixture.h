/*
 * Gives the map dialog tests a world to run in: a fake map screen, a host that records what the
 * dialogs ask of it, and helpers to create and picture dialogs. A test changes the fixture's user,
 * creates a dialog with make(), shows it and presses its buttons; the dialog calls the host, and
 * the test then reads the recorded events, the dialog count and the saved values. SetUpOn() must
 * have run before make(), because dialogs are created on the host it builds.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/dialogs/InfoDlg.h"
#include "Common/dialogs/ScreenDlgHost.h"
#include "Common/progress/User.h"
#include "Common/services/HostServices.h"
#include "Conf/LevelData.h"
#include "Lang/Language.h"
#include "Lib/UILoader.h"
#include "WorldScene/Dialogs/MapDialogHost.h"
#include "WorldScene/Dialogs/MapDialogServices.h"
#include "engine/base/Random.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Button.h"
#include "foundation_ui/DialogRunFixture.h"
#include "foundation_ui/UiFixture.h"
#include "host/HostTestSupport.h"

namespace mapdlg {

// Text followed by a number (written so to keep GCC 12's string warnings quiet).
inline std::string withText(std::string text, const std::string& more) {
  text += more;
  return text;
}
inline std::string withNumber(std::string text, long long n) {
  text += std::to_string(n);
  return text;
}

// A map host for the dialogs alone: the real dialog-host contract (count, mask, restore
// stack) and a record of every map operation the dialogs ask for.
class TestMapHost final : public ScreenDlgHost<MapDialogHost> {
 public:
  // The mask lies at 120, below the 200 that make() gives a dialog, so it darkens the map and not
  // the dialog. Info dialogs go far above both.
  explicit TestMapHost(ScreenLayer& screen)
      : ScreenDlgHost(HostKind::Map, screen, {.maskZ = 120, .infoDlgZ = 99999}) {}

  // Calls in the order they came, with arguments written after the name. setGold, setLife and
  // setLotteryChances leave no event, only their last value.
  std::vector<std::string> events;
  bool loggedIn = false;
  bool teachVisible = false;
  engine::Vec2 position{0, -1234};
  // -1 in these three means that no dialog has set the value yet.
  int lotteryChances = -1;
  int gold = -1;
  int life = -1;
  // What the connecting popup's continuation is: run at once, as the desktop store does.
  bool runPurchaseAtOnce = true;
  // Not owned. While it is null, addUserLife does nothing.
  User* user = nullptr;

  bool sideDlgActive() const override { return false; }
  void disableSettingTouch() override {}
  void enableSettingTouch() override {}

  void showBuyLifeDlg() override { events.push_back("showBuyLifeDlg"); }
  void showNewEpisodeStartDlg(std::optional<int> openedLock) override {
    events.push_back(std::string("showNewEpisodeStartDlg") +
                     (openedLock ? withNumber(" ", *openedLock) : std::string()));
    // With another dialog still counted, the new one could not be shown. The extra event lets a
    // test tell the request from a dialog that really appeared.
    if (hasDlgActive()) events.push_back("skipped");
  }
  void showCrossPromotionDlg(Callback then) override {
    // The continuation is dropped, so whatever should follow the promotion does not run in these
    // tests.
    events.push_back("showCrossPromotionDlg");
    (void)then;
  }
  void showAskForLifeDlg() override { events.push_back("showAskForLifeDlg"); }
  void showAskForUnlockDlg() override { events.push_back("showAskForUnlockDlg"); }
  void facebookLogin() override { events.push_back("facebookLogin"); }
  bool facebookLoggedIn() override { return loggedIn; }
  void unlockMapLock() override { events.push_back("unlockMapLock"); }
  void showOpenedLock(int lock) override { events.push_back(withNumber("showOpenedLock ", lock)); }
  void setLotteryChances(int left) override { lotteryChances = left; }
  void showStartBoosterTeach(engine::Vec2, const std::string& text) override {
    teachVisible = true;
    events.push_back("teach " + text);
  }
  bool teachDlgVisible() const override { return teachVisible; }
  void removeTeach() override {
    teachVisible = false;
    events.push_back("removeTeach");
  }
  void removeForwardMask() override { events.push_back("removeForwardMask"); }
  void addUserLife(int n) override {
    // Keeps the lives between 0 and the user's total: 4 of 5 plus 3 gives 5.
    if (user) user->Life = std::clamp(user->Life + n, 0, user->LifeTotal);
  }
  void setUnlimitedLife(double hours) override {
    // Hours are written as whole minutes with the rest cut off: 0.5 is recorded as
    // "setUnlimitedLife 30min".
    events.push_back(withNumber("setUnlimitedLife ", static_cast<int>(hours * 60)) + "min");
  }
  void pauseGame() override { events.push_back("pauseGame"); }
  void resumeGame() override { events.push_back("resumeGame"); }
  engine::Vec2 mapPosition() const override { return position; }

  void setGold(int count) override { gold = count; }
  void setLife(int count) override { life = count; }
  void showBuyDiamondDlg() override { events.push_back("showBuyDiamondDlg"); }
  void showBuyMultiBoosterDlg(const std::string& name) override {
    events.push_back("showBuyMultiBoosterDlg " + name);
  }
  void showPurchaseConnectDlg(Callback then) override {
    events.push_back("showPurchaseConnectDlg");
    // The continuation runs inside this call, so a purchase has gone on by the time the button
    // press returns. With the flag off it is dropped, not kept for later.
    if (runPurchaseAtOnce && then) then();
  }
  void hidePurchaseConnectDlg(Callback then) override {
    events.push_back("hidePurchaseConnectDlg");
    if (then) then();
  }
  void showPurchaseSuccessDlg() override { events.push_back("showPurchaseSuccessDlg"); }
  void showPurchaseFailDlg() override { events.push_back("showPurchaseFailDlg"); }

  // Compares the whole text, arguments included: "showNewEpisodeStartDlg" does not match an event
  // recorded as "showNewEpisodeStartDlg 1".
  bool saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

// The dialogs' run (fui::DialogRunTest) and the test map host on a fake map screen.
class MapDialogTest : public fui::DialogRunTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpOn(host::Platform::Android)); }

  void SetUpOn(host::Platform platform) {
    // Set before the run opens, so that network and video questions have an answer from the start.
    native.answers["AppActivity.isNetworkAvailable"] = "true";
    native.answers["AppActivity.isVideoAdAvailable"] = "yes";
    openDialogRun(platform);
    screen = std::make_shared<fui::FakeScreen>("WorldScene");
    host = std::make_shared<TestMapHost>(*screen);
    host->user = &f.user;
    // The screen gets a plain pointer here; the fixture's shared pointer and the child list keep
    // the host alive.
    screen->setUi(host.get());
    screen->addChild(host, 100);
    scene->addChild(screen);
    gCurrentScene = screen;
    step();
  }

  // Dialogs work on the fixture's own user and clock, so a change a test makes after make() is
  // seen at the next show().
  MapDialogServices dialogServices() { return {f.user, f.config, f.clock, random, *services}; }

  // Adds a dialog to the host as the map HUD does.
  template <class D>
  std::shared_ptr<D> make(int z = 200) {
    auto d = D::create(*host, dialogServices());
    host->addChild(d, z);
    return d;
  }

  // Draws the screen into build/map-dialog-shots/<name>.png for review.
  void shoot(const std::string& name) { shootInto("map-dialog-shots", name); }

  void TearDown() override {
    // The host was built on a reference to the screen, so the fixture lets go of it first.
    host.reset();
    screen.reset();
    UiTest::TearDown();
  }

  // A fixed seed gives the dialogs the same draws in every run.
  engine::Random random{11};
  std::shared_ptr<fui::FakeScreen> screen;
  std::shared_ptr<TestMapHost> host;
};

}  // namespace mapdlg
