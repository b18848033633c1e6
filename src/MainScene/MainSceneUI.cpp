/*
 * Builds the title's buttons and labels and turns clicks into a scene switch or a Facebook login
 * or logout. The host is not the parent of the layout: it adds the layout straight to the scene,
 * while the dialogs are its own children. Login changes travel from the connect dialog to the
 * scene and back here to setFacebookLabel(). The buttons stay hidden until the scene calls
 * showStartGameBtn().
 */
#include "MainScene/MainSceneUI.h"

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/services/HostQueries.h"
#include "Common/services/HostServices.h"
#include "Common/services/SocialServices.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "LoadingScene/StartupHooks.h"
#include "LoadingScene/SwitchScene.h"
#include "MainScene/MainScene.h"
#include "MainScene/UpdateDialog.h"
#include "Social/FacebookConnectDlg.h"
#include "engine/core/actions/Action.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

namespace {

// Also answers whether host services exist, so code behind a true result can call hostServices()
// directly.
bool isAndroid() {
  return hasHostServices() && hostServices().bridge.isAndroid();
}

}  // namespace

MainSceneUI::MainSceneUI(MainScene& scene)
    : ScreenDlgHost(HostKind::Title, scene, {.maskZ = kMaskZ, .infoDlgZ = Config.DLG_Z}),
      scene_(scene) {}

MainSceneUI::~MainSceneUI() = default;

std::shared_ptr<MainSceneUI> MainSceneUI::create(MainScene& scene) {
  // init() has to wait until the shared_ptr exists, because buildLayout() calls
  // shared_from_this().
  auto host = std::make_shared<MainSceneUI>(scene);
  host->init();
  return host;
}

FacebookConnectDlgApi* MainSceneUI::facebookConnectDlg() {
  return facebookConnectDlg_.get();
}

void MainSceneUI::init() {
  setName("MainSceneUI");
  buildLayout();
  MainScene& scene = scene_;
  // The callbacks refer to the scene and not to this host, so a login or logout is announced to
  // the scene first.
  facebookConnectDlg_ =
      FacebookConnectDlg::create(*this, {[&scene] { scene.processFacebookConnection(); },
                                         [&scene] { scene.processFacebookDisconnection(); }});
  addChild(facebookConnectDlg_, Config.GAME_UI_Z + 100);

  bool loggedIn = false;
  // The order of the tests matters: the bridge is asked about the network only after isAndroid()
  // has confirmed it is there. An unknown network state counts as offline and leaves the label at
  // "Connect".
  if (isAndroid() && isNetworkConnected(hostServices().bridge).value_or(false)) {
    FacebookHelperApi* facebook = StartupHooks::facebookHelper();
    loggedIn = facebook && facebook->isFacebookLoggedIn().value_or(false);
  }
  setFacebookLabel(loggedIn);
  if (startLabel_) startLabel_->setString(langText("Start"));

  if (gUser && UpdateDialog::shouldShow(*gUser, Config)) showUpdateGameDlg();

  scene_.addChild(mainLayout_, 1);
}

// Looks up the nodes by name. One that is missing or of another type leaves a null pointer, which
// is logged here and checked wherever the node is used.
void MainSceneUI::buildLayout() {
  mainLayout_ = loadGameLayout(kLayout).root;
  auto find = [this](const char* name) { return UILoader::seekNodeByName(mainLayout_, name); };
  btnStart_ = std::dynamic_pointer_cast<engine::Button>(find("BtnStart"));
  btnFacebook_ = std::dynamic_pointer_cast<engine::Button>(find("BtnConnectFacebook"));
  startLabel_ = std::dynamic_pointer_cast<engine::Label>(find("StartLabel"));
  facebookLabel_ = std::dynamic_pointer_cast<engine::Label>(find("ConnectFacebookLabel"));
  if (!btnStart_ || !btnFacebook_ || !startLabel_ || !facebookLabel_) {
    Log::e("%s lacks BtnStart, BtnConnectFacebook, StartLabel or ConnectFacebookLabel", kLayout);
  }
  // The buttons stay on the visible part of the screen.
  if (auto bottom = find("bottom")) bottom->setPositionY(bottom->getPositionY() + gVisibleOrigin.y);
  // A screen narrower than the design crops its sides: the logo and the name shrink to stay
  // whole on it.
  if (gDesignSize.width > 0 && gVisibleSize.width < gDesignSize.width) {
    // A visible width of 600 on a design width of 750 gives 0.8, so a node scaled 1.5 in the
    // layout ends at 1.2. Multiplying keeps the scale set in the layout.
    const float fit = gVisibleSize.width / gDesignSize.width;
    for (const char* name : {"logo", "TitleLabel"}) {
      if (auto node = find(name)) node->setScale(node->getScaleX() * fit, node->getScaleY() * fit);
    }
  }

  // The buttons belong to the scene's layout and may outlive this host. A weak pointer turns a
  // late click into nothing, and also avoids the host being kept alive by its own buttons.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  if (btnStart_) {
    btnStart_->setVisible(false);
    Action::onClick(*btnStart_, [weak] {
      if (auto self = weak.lock()) std::static_pointer_cast<MainSceneUI>(self)->onStart();
    });
  }
  if (btnFacebook_) {
    btnFacebook_->setVisible(false);
    Action::onClick(*btnFacebook_, [weak] {
      if (auto self = weak.lock()) std::static_pointer_cast<MainSceneUI>(self)->onFacebook();
    });
  }
}

void MainSceneUI::onStart() {
  SwitchScene("WorldScene");
}

// Does nothing off Android, and only shows a message when offline. The session is asked again at
// each click, so the choice between login and logout does not depend on what the label says.
void MainSceneUI::onFacebook() {
  if (!isAndroid()) return;
  if (!isNetworkConnected(hostServices().bridge).value_or(false)) {
    showInfoDlg(langText("NetworkNotConnected"));
    return;
  }
  FacebookHelperApi* facebook = StartupHooks::facebookHelper();
  const bool loggedIn = facebook && facebook->isFacebookLoggedIn().value_or(false);
  if (loggedIn) {
    facebookConnectDlg_->facebookLogout();
  } else {
    facebookConnectDlg_->facebookLogin();
  }
}

void MainSceneUI::setFacebookLabel(bool loggedIn) {
  if (facebookLabel_) facebookLabel_->setString(langText(loggedIn ? "Logout" : "Connect"));
}

// The dialog is created at the first call and reused afterwards. It becomes a child of the host
// before it is shown.
void MainSceneUI::showUpdateGameDlg() {
  if (!updateDlg_) {
    updateDlg_ = UpdateDialog::create(*this);
    addChild(updateDlg_, kUpdateDlgZ);
  }
  updateDlg_->show();
}

void MainSceneUI::showStartGameBtn() {
  for (const auto& button : {btnStart_, btnFacebook_}) {
    if (!button) continue;
    button->setVisible(true);
    // The scene calls this at every entry, so the old standby action is stopped first; otherwise
    // two would run on the same button. Each button gets an action of its own.
    button->stopAllActions();
    button->runAction(Action::getButtonStandbyAction());
  }
}
