#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/dialogs/ScreenDlgHost.h"
#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/services/HostBridge.h"
#include "Conf/Config.h"
#include "Lib/UILoader.h"
#include "Social/FacebookConnectDlg.h"
#include "Social/FacebookHelper.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "foundation_ui/UiFixture.h"
#include "host/DesktopHost.h"
#include "support/SimulatedFacebookHost.h"

namespace social_test {

// A screen's dialog host that owns a connect dialog, as the title and the map do.
class ConnectHost final : public ScreenDlgHost<DlgHost> {
 public:
  ConnectHost(ScreenLayer& screen, HostKind kind)
      : ScreenDlgHost(kind, screen, {.maskZ = 120, .infoDlgZ = 99999}) {}
  FacebookConnectDlgApi* facebookConnectDlg() override { return connect.get(); }
  std::shared_ptr<FacebookConnectDlg> connect;
};

// The real director on a headless screen, the simulated Facebook of the desktop host (its
// facebook.json in a data folder of its own), the real session helper with the host's
// answers routed to the current screen's connect dialog, and screens to put dialogs on.
class ScreenSocialTest : public fui::UiTest {
 protected:
  struct Screen {
    std::shared_ptr<fui::FakeScreen> layer;
    std::shared_ptr<ConnectHost> host;
    int connected = 0;
    int disconnected = 0;
  };

  void TearDown() override {
    screens.clear();
    helper.reset();
    facebookHost.reset();
    fui::UiTest::TearDown();
  }

  void startFacebook(const std::string& facebookJson,
                     host::Platform platform = host::Platform::Android) {
    facebookHost.reset();
    facebookHost = std::make_unique<support::SimulatedFacebookHost>(
        facebookJson, engine::director().clock(), support::SimulatedFacebookHost::onDirector(),
        support::SimulatedFacebookHost::Options{.platform = platform});
    desktop = &facebookHost->desktop();
    bridge = &facebookHost->bridge();
    dataDir = facebookHost->dataDir();
    helper = std::make_unique<FacebookHelper>(*bridge, user, engine::director().scheduler(),
                                              &FacebookConnectDlg::ofCurrentScreen);
  }

  // A new current screen (name "WorldScene" for a map) whose host owns a connect dialog.
  Screen& openScreen(const std::string& name, ScreenDlgHostCore::HostKind kind) {
    auto s = std::make_unique<Screen>();
    s->layer = std::make_shared<fui::FakeScreen>(name);
    s->host = std::make_shared<ConnectHost>(*s->layer, kind);
    s->layer->setUi(s->host.get());
    s->layer->addChild(s->host, 100);
    Screen* raw = s.get();
    FacebookConnectDlg::Services services;
    services.user = &user;
    services.facebook = helper.get();
    services.syncProgress = [this](const std::string& id) { synced.push_back(id); };
    s->host->connect = FacebookConnectDlg::create(
        *s->host, {[raw] { ++raw->connected; }, [raw] { ++raw->disconnected; }}, services);
    s->host->addChild(s->host->connect, Config.DLG_Z + 10);
    scene->addChild(s->layer);
    gCurrentScene = s->layer;
    screens.push_back(std::move(s));
    step();
    return *raw;
  }

  // Takes a screen away as a scene switch does.
  void closeScreen(Screen& s) {
    s.layer->removeFromParent();
    for (auto it = screens.begin(); it != screens.end(); ++it) {
      if (it->get() == &s) {
        screens.erase(it);
        break;
      }
    }
    gCurrentScene.reset();
  }

  // Taps a button of the connect dialog by name and lets the popup leave.
  void tapButton(Screen& s, const std::string& name) {
    auto button =
        std::dynamic_pointer_cast<engine::Button>(UILoader::seekNodeByName(s.host->connect, name));
    ASSERT_TRUE(button) << name;
    tap(button->convertToWorldSpaceAR({0, 0}));
    stepSeconds(0.6);
  }

  std::unique_ptr<engine::KeyValueStore> store = engine::makeMemoryStore();
  GameSaver saver{*store, Config.TEA_KEY};
  LevelList levels;
  User user{saver, levels, engine::director().clock()};
  std::unique_ptr<support::SimulatedFacebookHost> facebookHost;
  host::DesktopHost* desktop = nullptr;  // facebookHost's
  HostBridge* bridge = nullptr;          // facebookHost's
  std::string dataDir;                   // facebookHost's
  std::unique_ptr<FacebookHelper> helper;
  std::vector<std::unique_ptr<Screen>> screens;
  std::vector<std::string> synced;
};

}  // namespace social_test
