/*
 * Drives dialog hosts through real frames and taps and checks that three things stay in step: the
 * count of open dialogs, the dim mask and the back-key switch of the screen. The first group
 * builds a bare host with makeHost, then opens and closes the message box or brings hidden dialogs
 * back from the restore list. The second group lays a map host over a clickable button to see
 * which touches its mask lets through. In both, the host hangs under a screen in the running
 * scene, because motions and touches need the director's frames to advance.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/dialogs/InfoDlg.h"
#include "Common/dialogs/MaskLayer.h"
#include "Common/dialogs/ScreenDlgHost.h"
#include "Common/run/Globals.h"
#include "Common/screens/MapServices.h"
#include "Common/ui/Action.h"
#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace fui {
namespace {

using HostKind = ScreenDlgHostCore::HostKind;

// A host whose restore table knows the names in `known`; a re-shown dialog counts itself
// open again as a real show would.
class TestHost final : public ScreenDlgHost<DlgHost> {
 public:
  TestHost(HostKind kind, ScreenLayer& screen, ScreenDlgHostCore::Layout layout)
      : ScreenDlgHost(kind, screen, layout) {}

  std::set<std::string> known;
  std::vector<std::string> reshown;

 protected:
  // The name is recorded before the lookup, so reshown lists failed attempts as well. The count
  // rises only on success, which lets a test tell how many counts restoreDlg itself took off.
  bool reshowDialog(const std::string& name) override {
    reshown.push_back(name);
    if (!known.count(name)) return false;
    addDlgNest();
    return true;
  }
};

class ScreenDlgHostTest : public UiTest {
 protected:
  // The host takes the screen by reference, so the screen is made first and handed the host's raw
  // pointer afterwards. The first number of the layout is the z order of the mask: the first test
  // passes 50 and reads 50 back.
  TestHost& makeHost(HostKind kind, ScreenDlgHostCore::Layout layout = {120, 200}) {
    screen = std::make_shared<FakeScreen>(kind == HostKind::Map ? "WorldScene" : "GameScene");
    host = std::make_shared<TestHost>(kind, *screen, layout);
    screen->setUi(host.get());
    screen->addChild(host, 100);
    scene->addChild(screen);
    gCurrentScene = screen;
    step();
    return *host;
  }

  // Presses and releases the message box's OK and lets its exit motion finish.
  void confirmInfo() {
    // An ASSERT leaves only this helper, not the calling test. The button's place is worked out at
    // the moment of the tap, so callers first step until the box has finished moving in, or the
    // release could miss it.
    auto* box = host->infoDlg();
    ASSERT_NE(box, nullptr);
    auto ok = std::dynamic_pointer_cast<engine::Button>(
        box->getChildren().front()->getChildByName("InfoDlgOkBtn"));
    ASSERT_TRUE(ok);
    tap(ok->convertToWorldSpaceAR({0, 0}));
    stepSeconds(0.5);
  }

  std::shared_ptr<FakeScreen> screen;
  std::shared_ptr<TestHost> host;
};

// With nothing else open the box has to bring its own mask. The count goes 0, 1, 0, and the mask
// and the back key follow it both ways.
TEST_F(ScreenDlgHostTest, MessageBoxOnAnEmptyScreenTurnsTheBackKeyOffUntilItCloses) {
  TestHost& h = makeHost(HostKind::Title, {50, 200});
  h.showInfoDlg("Network is not connected");
  EXPECT_FALSE(screen->keyboardEnabled());
  EXPECT_EQ(h.dlgNest(), 1);
  ASSERT_NE(h.maskLayer(), nullptr);
  EXPECT_EQ(h.maskLayer()->getLocalZOrder(), 50);
  EXPECT_EQ(h.maskLayer()->alpha(), 120);
  EXPECT_TRUE(h.maskLayer()->touchable());
  stepSeconds(0.5);
  EXPECT_EQ(h.infoDlg()->getPosition(), (engine::Vec2{360, 640}));
  EXPECT_EQ(h.infoDlg()->text(), "Network is not connected");

  confirmInfo();
  EXPECT_EQ(h.dlgNest(), 0);
  EXPECT_EQ(h.maskLayer(), nullptr);
  EXPECT_TRUE(screen->keyboardEnabled());
  // The box is kept after closing rather than destroyed, which is why infoDlg() can still be asked
  // for its position here.
  EXPECT_EQ(h.infoDlg()->getPosition(), (engine::Vec2{360, 1920}));  // parked for next time
}

// The count goes 1, 2, 1. The box gives back only the count it took, and since one dialog is left,
// the mask stays and the back key remains off.
TEST_F(ScreenDlgHostTest, MessageBoxOverAnotherDialogLeavesItsMaskAndCount) {
  TestHost& h = makeHost(HostKind::Map);
  h.addDlgNest();  // the side panel
  h.addBlackMask(true);
  MaskLayer* panelMask = h.maskLayer();
  ASSERT_NE(panelMask, nullptr);
  // On a map host, passing true gives a mask whose touchable() is false. The same call on a level
  // host leaves it true, as the next test shows.
  EXPECT_FALSE(panelMask->touchable());
  h.showInfoDlg("Lives are full");
  EXPECT_EQ(h.maskLayer(), panelMask);  // one mask serves both
  stepSeconds(0.5);
  confirmInfo();
  EXPECT_EQ(h.dlgNest(), 1);
  EXPECT_EQ(h.maskLayer(), panelMask);
  EXPECT_FALSE(screen->keyboardEnabled());
}

TEST_F(ScreenDlgHostTest, TheLevelHostDropsItsMaskOnAnyCloseWithAnEmptyStack) {
  TestHost& h = makeHost(HostKind::Level);
  h.addBlackMask(true);  // only the map honours a swallowing mask
  EXPECT_TRUE(h.maskLayer()->touchable());
  h.addDlgNest();
  h.addDlgNest();
  // The count drops from 2 to 1 with nothing on the restore list, and that is enough for a level
  // host to remove the mask. The back key follows the count instead, so it stays off while one
  // dialog is open.
  h.processDlgOut();
  EXPECT_EQ(h.dlgNest(), 1);
  EXPECT_EQ(h.maskLayer(), nullptr);
  EXPECT_FALSE(screen->keyboardEnabled());
}

TEST_F(ScreenDlgHostTest, AShopOverTheLivesShopBringsItBackWithOneDialogCounted) {
  TestHost& h = makeHost(HostKind::Map);
  h.known = {"BuyLifeDlg"};
  h.addBlackMask();
  h.addDlgNest();  // the lives shop
  h.addRestore("BuyLifeDlg");
  h.addDlgNest();  // the diamond shop
  // The count is 2 before this call. reshowDialog adds one itself, so ending on 1 means restoreDlg
  // took off two: one for the closing shop and one for the hidden shop it brings back. Taking off
  // only one would leave 2, and the last close could not reach 0.
  h.restoreDlg();  // the diamond shop closes
  EXPECT_EQ(h.reshown, std::vector<std::string>{"BuyLifeDlg"});
  EXPECT_EQ(h.dlgNest(), 1);
  EXPECT_EQ(h.restoreCount(), 0);
  EXPECT_NE(h.maskLayer(), nullptr);
  h.processDlgOut();  // the lives shop closes
  EXPECT_EQ(h.dlgNest(), 0);
  EXPECT_EQ(h.maskLayer(), nullptr);
  EXPECT_TRUE(screen->keyboardEnabled());
}

// Same start as the lives shop case, a count of 2 with one name waiting, but reshowDialog returns
// false and adds nothing: 2 - 2 = 0. The name is dropped all the same, so a later close does not
// try it again.
TEST_F(ScreenDlgHostTest, ANameTheHostDoesNotKnowIsPoppedWithItsCounts) {
  TestHost& h = makeHost(HostKind::Level);
  h.addDlgNest();
  h.addRestore("RetryDlg");
  h.addDlgNest();
  h.restoreDlg();
  EXPECT_EQ(h.dlgNest(), 0);
  EXPECT_EQ(h.restoreCount(), 0);
  EXPECT_TRUE(logged("nothing to re-show for RetryDlg"));
}

TEST_F(ScreenDlgHostTest, TheCountNeverGoesBelowZero) {
  TestHost& h = makeHost(HostKind::Map);
  // Without the floor the count would become -1, the next dialog would bring it to 0, and the back
  // key would stay on under an open dialog.
  h.removeDlgNest();
  EXPECT_EQ(h.dlgNest(), 0);
  EXPECT_TRUE(screen->keyboardEnabled());
  h.addDlgNest();
  EXPECT_EQ(h.dlgNest(), 1);
  EXPECT_FALSE(screen->keyboardEnabled());
  EXPECT_TRUE(logged("held at 0"));
}

TEST_F(ScreenDlgHostTest, OneMessageBoxCountsOneDialogHoweverOftenItIsShown) {
  TestHost& h = makeHost(HostKind::Map);
  h.showInfoDlg("first");
  // The second show replaces the text of the open box and must not count again, or one OK would
  // leave the count at 1.
  h.showInfoDlg("second");  // while it is open
  EXPECT_EQ(h.dlgNest(), 1);
  EXPECT_EQ(h.infoDlg()->text(), "second");
  stepSeconds(0.5);
  confirmInfo();
  EXPECT_EQ(h.dlgNest(), 0);

  h.showInfoDlg("third");
  stepSeconds(0.5);
  auto ok = std::dynamic_pointer_cast<engine::Button>(
      h.infoDlg()->getChildren().front()->getChildByName("InfoDlgOkBtn"));
  tap(ok->convertToWorldSpaceAR({0, 0}));
  // Only the frames inside tap have passed, so the box has barely begun to leave. The new show has
  // to turn it round, and the one-second wait that follows checks that nothing left over from the
  // exit lowers the count or parks the box.
  h.showInfoDlg("fourth");  // caught on its way out
  EXPECT_EQ(h.dlgNest(), 1);
  stepSeconds(1);
  EXPECT_EQ(h.dlgNest(), 1);
  EXPECT_EQ(h.infoDlg()->getPosition(), (engine::Vec2{360, 640}));
}

TEST_F(ScreenDlgHostTest, TheMessageBoxCaptionAndClose) {
  TestHost& h = makeHost(HostKind::Level);
  h.showInfoDlg("Video is not ready");
  stepSeconds(0.5);
  auto layout = h.infoDlg()->getChildren().front();
  auto caption = std::dynamic_pointer_cast<engine::Label>(
      layout->getChildByName("InfoDlgOkBtn")->getChildByName("LabelOk"));
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->getString(), "Ok");
  // The close button has to give back the count just as OK does. The sound list is compared whole,
  // so the single tap must play exactly one click.
  auto close = layout->getChildByName("BtnClose");
  tap(close->convertToWorldSpaceAR({0, 0}));
  stepSeconds(0.5);
  EXPECT_EQ(h.dlgNest(), 0);
  EXPECT_EQ(sound->effects, std::vector<std::string>{Res::CLICK_EFFECT});
}

// A message box whose layout lost a button could never close: it does not open at all.
TEST_F(ScreenDlgHostTest, AMessageBoxWithABrokenLayoutTakesNoCount) {
  // The process id in the directory name keeps test runs going on at the same time from
  // overwriting or deleting each other's layout.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("plinkora-fui-layout-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Common");
  // The stream is a temporary, so it is closed at the end of this statement and the text is on
  // disk before the host looks for it. The layout has the label but neither button.
  std::ofstream(dir / "Common/InfoDlg.json")
      << R"({"root": {"type": "Node", "children": [{"type": "Text", "name": "InfoLabel"}]}})";
  // Order matters here: the directory with the broken layout goes in first so that it hides the
  // real one, while every other resource is still found in the second directory.
  paths.clear();
  paths.add(dir.string());
  paths.add(PLINKORA_RES_DIR_FOR_TESTS);
  TestHost& h = makeHost(HostKind::Map);
  h.showInfoDlg("Lives are full");
  EXPECT_EQ(h.dlgNest(), 0);
  EXPECT_EQ(h.maskLayer(), nullptr);
  EXPECT_TRUE(screen->keyboardEnabled());
  EXPECT_TRUE(logged("Common/InfoDlg lacks"));
  std::filesystem::remove_all(dir);
}

// ---- The dim mask on the map ----

class FakeMapHost final : public ScreenDlgHost<WorldSceneUIApi> {
 public:
  explicit FakeMapHost(ScreenLayer& screen) : ScreenDlgHost(HostKind::Map, screen, {120, 99999}) {}
  bool sideDlgActive() const override { return sideOut; }
  // Clearing the flag makes sideDlgActive() false at once, so hides counts one per open panel and
  // not one per touch.
  void hideMessageDlg() override {
    ++hides;
    sideOut = false;
  }
  void disableSettingTouch() override {}
  void enableSettingTouch() override {}
  bool sideOut = false;
  int hides = 0;
};

// The keyboard switches do nothing and keyboardEnabled() is fixed at true, so tests on this map
// can say nothing about the back key.
class FakeMap final : public engine::Layer, public WorldSceneApi {
 public:
  void restoreProgress() override {}
  void updateLife() override {}
  void initLife() override {}
  void addUserLife(int) override {}
  void setUnlimitedLife(double) override {}
  WorldSceneUIApi* worldUi() override { return host.get(); }
  void enableKeyboard() override {}
  void disableKeyboard() override {}
  bool keyboardEnabled() const override { return true; }
  std::shared_ptr<FakeMapHost> host;
};

class MapMaskTest : public UiTest {
 protected:
  // The button sits at z order 1 and the host at 100, so a mask inside the host lies above the
  // button. mapClicks therefore rises only when a touch gets past the mask.
  void SetUp() override {
    UiTest::SetUp();
    map = std::make_shared<FakeMap>();
    map->host = std::make_shared<FakeMapHost>(*map);
    mapButton = engine::Button::create("btn_blue_m.png", "", "", true);
    mapButton->setAnchorPoint({0.5f, 0.5f});
    mapButton->setPosition(200, 200);
    Action::onClick(*mapButton, [this] { ++mapClicks; });
    map->addChild(mapButton, 1);
    map->addChild(map->host, 100);
    scene->addChild(map);
    gCurrentScene = map;
    step();
  }

  std::shared_ptr<FakeMap> map;
  std::shared_ptr<engine::Button> mapButton;
  int mapClicks = 0;
};

TEST_F(MapMaskTest, ATapBesideTheOpenSidePanelOnlyClosesThePanel) {
  map->host->sideOut = true;
  map->host->addDlgNest();
  map->host->addBlackMask(true);
  // This point is the centre of the map button. If the mask passed the touch on after closing the
  // panel, mapClicks would be 1.
  tap({200, 200});
  EXPECT_EQ(map->host->hides, 1);
  EXPECT_EQ(mapClicks, 0);
}

TEST_F(MapMaskTest, TheOrdinaryMaskLetsTouchesThrough) {
  map->host->addBlackMask();
  tap({200, 200});
  EXPECT_EQ(mapClicks, 1);
  EXPECT_EQ(map->host->hides, 0);  // no side panel out
}

}  // namespace
}  // namespace fui
