/*
 * Opens the title scene and checks its buttons, its dialogs and who gets the back key. openTitle
 * starts the scene, the tests reach the UI through host(), and time moves only with step(), so a
 * dialog needs enough frames to come in or go away before its state is read. dlgNest and gameEnds
 * belong together: while a dialog is open the back key does nothing to the game, and with none
 * open it ends it. The last test reads the layout files without any scene.
 */
#include <gtest/gtest.h>

#include "BootFixture.h"
#include "Common/dialogs/InfoDlg.h"
#include "Common/dialogs/MaskLayer.h"
#include "Common/ui/GameLayout.h"
#include "Lib/UILoader.h"
#include "MainScene/MainScene.h"
#include "MainScene/MainSceneUI.h"
#include "MainScene/UpdateDialog.h"
#include "engine/ui/Button.h"

namespace boot_test {
namespace {

class TitleScene : public BootTest {
 protected:
  // The base set-up comes first because it provides the frame cache used here.
  void SetUp() override {
    BootTest::SetUp();
    // The title's buttons are frames of the atlas the loading screen loads.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("Tex/gamesceneui.json"));
  }

  // The returned reference stays valid because the fixture's title pointer owns the scene's layer;
  // the next call replaces it.
  MainScene& openTitle() {
    auto scene = MainScene::createScene();
    title = std::static_pointer_cast<MainScene>(scene->getChildren().front());
    engine::director().runWithScene(scene);
    step(2);
    return *title;
  }

  void backKey() { engine::director().eventDispatcher().backKeyReleased(); }

  std::shared_ptr<MainScene> title;
};

TEST_F(TitleScene, UpdateDialogFollowsTheRemoteSwitchesAndHoldsTheBackKey) {
  struct Case {
    bool disableGame;
    bool beskDisable;
    const char* targetAccount;
    bool shown;
  };
  // DisableGame shows the dialog for any account in the table, BeskDisable only when the target
  // account matches it.
  const Case cases[] = {
      {false, false, "Quorvel", false},
      {true, false, "Quorvel", true},
      {false, true, "Quorvel", false},  // the publisher's switch alone does nothing here
      {false, true, "Besk", true},
      {true, true, "Besk", true},  // both switches: still one dialog, counted once
      {false, false, "Besk", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.targetAccount) + (c.disableGame ? " DisableGame" : "") +
                 (c.beskDisable ? " BeskDisable" : ""));
    ConfigTable config = makeDefaultConfig();
    config.TargetAccount = c.targetAccount;
    // The override is in place before the title opens and lasts until the end of the round, so the
    // title sees this case's account.
    ScopedConfigOverride scoped(config);
    user->DisableGame = c.disableGame;
    user->BeskDisable = c.beskDisable;
    // Rounds without a dialog end the game once, so the counter has to start from zero each time.
    gameEnds = 0;

    MainSceneUI& host = *openTitle().host();
    // The dialog drops in over several frames; read too early, its position would still be on the
    // way.
    step(60);
    const bool shown = host.updateDialog() && host.updateDialog()->isShown();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(host.dlgNest(), c.shown ? 1 : 0);
    EXPECT_EQ(host.maskLayer() != nullptr, c.shown);
    if (c.shown) {
      // 640 is half of the 1280-high design surface.
      EXPECT_NEAR(host.updateDialog()->getPositionY(), 640, 1) << "dropped in to the centre";
    }
    backKey();
    EXPECT_EQ(gameEnds, c.shown ? 0 : 1) << "the back key ends the game only without a dialog";
    // The next round must open a new title, not find this one with its dialog.
    engine::director().reset();
    setUpDirector();
  }
}

TEST_F(TitleScene, BackKeyWaitsUntilTheLastDialogHasClosed) {
  MainSceneUI& host = *openTitle().host();
  EXPECT_EQ(user->from, "MainScene");
  host.showInfoDlg("Hello");
  step(30);
  backKey();
  EXPECT_EQ(gameEnds, 0);

  // The search takes a shared pointer, which the reference to the host can supply only through
  // shared_from_this.
  auto ok = UILoader::seekNodeByName(host.shared_from_this(), "InfoDlgOkBtn");
  ASSERT_TRUE(ok);
  tap(*ok);
  // The count and the mask are checked after the closing frames; only then may the back key end
  // the game.
  step(60);
  EXPECT_EQ(host.dlgNest(), 0);
  EXPECT_EQ(host.maskLayer(), nullptr);
  backKey();
  EXPECT_EQ(gameEnds, 1);
}

TEST_F(TitleScene, ShowsBothButtonsWithTheirTexts) {
  MainSceneUI& host = *openTitle().host();
  ASSERT_TRUE(host.startButton());
  EXPECT_TRUE(host.startButton()->isVisible());
  EXPECT_TRUE(host.facebookButton()->isVisible());
  EXPECT_EQ(host.facebookLabel()->getString(), "Connect") << "nobody is logged in";
  // The two handlers are called directly, with no login behind them, so this covers just the
  // change of the label and its way back.
  title->processFacebookConnection();
  EXPECT_EQ(host.facebookLabel()->getString(), "Logout");
  title->processFacebookDisconnection();
  EXPECT_EQ(host.facebookLabel()->getString(), "Connect");
  auto start = UILoader::seekNodeByName(host.mainLayout(), "StartLabel");
  ASSERT_TRUE(start);
  EXPECT_EQ(std::static_pointer_cast<engine::Label>(start)->getString(), "Start");
}

// Code finds these nodes by name, so a node renamed or dropped in a layout file fails here with
// the file and the name instead of later inside a scene.
TEST_F(TitleScene, LayoutFilesReadCleanlyWithEveryNodeTheCodeLooksFor) {
  struct Case {
    const char* layout;
    std::vector<const char*> nodes;
  };
  const Case cases[] = {
      {"LoadingScene/LoadingScene", {"ProgressLabel", "LoadingBar", "BarBack", "Kitten"}},
      {"MainScene/MainLayer",
       {"bottom", "BtnStart", "BtnConnectFacebook", "StartLabel", "ConnectFacebookLabel"}},
      {"MainScene/UpdateDlg", {"UpdatePanel", "UpdateBtn"}},
  };
  for (const Case& c : cases) {
    engine::LayoutLoadResult result = loadGameLayout(c.layout);
    EXPECT_TRUE(result.ok) << c.layout << ": " << result.error;
    for (const char* name : c.nodes) {
      EXPECT_TRUE(UILoader::seekNodeByName(result.root, name)) << c.layout << " " << name;
    }
  }
}

}  // namespace
}  // namespace boot_test
