#include "MainScene/MainSceneUI.h"

#include "Common/Action.h"
#include "Common/Globals.h"
#include "Common/HostServices.h"
#include "Common/SocialServices.h"
#include "Common/UiFonts.h"
#include "Common/User.h"
#include "Conf/Config.h"
#include "Lang/Language.h"
#include "Lib/HostQueries.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "LoadingScene/StartupHooks.h"
#include "LoadingScene/SwitchScene.h"
#include "MainScene/MainScene.h"
#include "MainScene/UpdateDialog.h"
#include "engine/core/actions/Action.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

namespace {

FacebookConnectDlgApi*& connectDlg() {
  static FacebookConnectDlgApi* dialog = nullptr;
  return dialog;
}

bool isAndroid() {
  return hasHostServices() && hostServices().bridge.isAndroid();
}

std::shared_ptr<engine::Label> buttonLabel(const std::string& text, float size,
                                           engine::Color4B outline) {
  auto label =
      engine::Label::createWithTTF(text, uiFonts().title, size, {}, engine::TextHAlign::Center);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setTextColor({255, 255, 255, 255});
  label->enableOutline(outline, 3);
  return label;
}

}  // namespace

MainSceneUI::MainSceneUI(MainScene& scene)
    : DialogHost(HostKind::Title, scene, {.maskZ = kMaskZ, .infoDlgZ = Config.DLG_Z}),
      scene_(scene) {}

MainSceneUI::~MainSceneUI() = default;

std::shared_ptr<MainSceneUI> MainSceneUI::create(MainScene& scene) {
  auto host = std::make_shared<MainSceneUI>(scene);
  host->init();
  return host;
}

void MainSceneUI::setFacebookConnectDlg(FacebookConnectDlgApi* dialog) {
  connectDlg() = dialog;
}

void MainSceneUI::init() {
  setName("MainSceneUI");
  buildLayout();

  bool loggedIn = false;
  if (isAndroid() && isNetworkConnected(hostServices().bridge).value_or(false)) {
    FacebookHelperApi* facebook = StartupHooks::facebookHelper();
    loggedIn = facebook && facebook->isFacebookLoggedIn().value_or(false);
  }
  setFacebookLabel(loggedIn);
  startLabel_->setString(langText("Start"));

  if (gUser && UpdateDialog::shouldShow(*gUser, Config)) showUpdateGameDlg();

  scene_.addChild(mainLayout_, 1);
}

void MainSceneUI::buildLayout() {
  const float raise = gVisibleOrigin.y;
  mainLayout_ = engine::Node::create();
  mainLayout_->setName("MainLayer");
  mainLayout_->setContentSize({720, 1280});

  auto bg = engine::Sprite::create("MainScene/bg.png");
  bg->setAnchorPoint({0.5f, 0.5f});
  bg->setPosition(360, 640);
  mainLayout_->addChild(bg, 0, "bg");

  auto logo = engine::Sprite::create("MainScene/logo.png");
  logo->setAnchorPoint({0.5f, 0.5f});
  logo->setPosition(360, 840);
  mainLayout_->addChild(logo, 1, "logo");

  // The game's name on the logo's ribbon.
  auto title = buttonLabel("Plinkora", 84, {150, 30, 90, 255});
  title->setPosition(360, 840 - 92);
  mainLayout_->addChild(title, 2, "TitleLabel");

  auto bottom = engine::Node::create();
  bottom->setPosition(0, raise);
  mainLayout_->addChild(bottom, 3, "bottom");

  btnStart_ = engine::Button::create("btn_green_l.png", "btn_green_l_pressed.png",
                                     "btn_green_l_disabled.png", true);
  btnStart_->setName("BtnStart");
  btnStart_->setAnchorPoint({0.5f, 0.5f});
  btnStart_->setPosition(360, 400);
  bottom->addChild(btnStart_);
  startLabel_ = buttonLabel("", 48, {20, 110, 40, 255});
  startLabel_->setName("StartLabel");
  startLabel_->setPosition(btnStart_->getContentSize().width / 2,
                           btnStart_->getContentSize().height / 2 + 4);
  btnStart_->addChild(startLabel_, 1);

  btnFacebook_ = engine::Button::create("btn_blue_m.png", "btn_blue_m_pressed.png",
                                        "btn_blue_m_disabled.png", true);
  btnFacebook_->setName("BtnConnectFacebook");
  btnFacebook_->setAnchorPoint({0.5f, 0.5f});
  btnFacebook_->setPosition(360, 262);
  bottom->addChild(btnFacebook_);
  facebookLabel_ = buttonLabel("", 34, {20, 60, 140, 255});
  facebookLabel_->setName("ConnectFacebookLabel");
  facebookLabel_->setPosition(btnFacebook_->getContentSize().width / 2,
                              btnFacebook_->getContentSize().height / 2 + 3);
  btnFacebook_->addChild(facebookLabel_, 1);

  btnStart_->setVisible(false);
  btnFacebook_->setVisible(false);

  std::weak_ptr<engine::Node> weak = shared_from_this();
  Action::onClick(*btnStart_, [weak] {
    if (auto self = weak.lock()) std::static_pointer_cast<MainSceneUI>(self)->onStart();
  });
  Action::onClick(*btnFacebook_, [weak] {
    if (auto self = weak.lock()) std::static_pointer_cast<MainSceneUI>(self)->onFacebook();
  });
}

void MainSceneUI::onStart() {
  SwitchScene("WorldScene");
}

void MainSceneUI::onFacebook() {
  if (!isAndroid()) return;
  if (!isNetworkConnected(hostServices().bridge).value_or(false)) {
    showInfoDlg(langText("NetworkNotConnected"));
    return;
  }
  FacebookHelperApi* facebook = StartupHooks::facebookHelper();
  const bool loggedIn = facebook && facebook->isFacebookLoggedIn().value_or(false);
  FacebookConnectDlgApi* dialog = connectDlg();
  if (!dialog) {
    Log::i("title: the Facebook connect dialog is not in the game yet");
    return;
  }
  if (loggedIn) {
    dialog->facebookLogout();
  } else {
    dialog->facebookLogin();
  }
}

void MainSceneUI::setFacebookLabel(bool loggedIn) {
  if (facebookLabel_) facebookLabel_->setString(langText(loggedIn ? "Logout" : "Connect"));
}

void MainSceneUI::showUpdateGameDlg() {
  if (!updateDlg_) {
    updateDlg_ = UpdateDialog::create(*this);
    addChild(updateDlg_, kUpdateDlgZ);
  }
  updateDlg_->show();
}

void MainSceneUI::showStartGameBtn() {
  for (const auto& button : {btnStart_, btnFacebook_}) {
    button->setVisible(true);
    button->stopAllActions();
    button->runAction(Action::getButtonStandbyAction());
  }
}
