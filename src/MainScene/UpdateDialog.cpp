#include "MainScene/UpdateDialog.h"

#include "Common/Action.h"
#include "Common/DlgHost.h"
#include "Common/GameTrace.h"
#include "Common/HostServices.h"
#include "Common/SceneGlobals.h"
#include "Common/UiFonts.h"
#include "Common/User.h"
#include "Conf/Config.h"
#include "Lib/StorePages.h"
#include "engine/core/actions/Action.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

bool UpdateDialog::shouldShow(const User& user, const ConfigTable& config) {
  return user.DisableGame || (config.TargetAccount == "Besk" && user.BeskDisable);
}

std::shared_ptr<UpdateDialog> UpdateDialog::create(DlgHost& host) {
  auto dialog = std::make_shared<UpdateDialog>(host);
  dialog->init();
  return dialog;
}

void UpdateDialog::init() {
  setName("UpdateDlg");
  setPosition(gUpDlgPos);

  panel_ = engine::Sprite::createWithSpriteFrameName("panel_m.png");
  panel_->setName("UpdatePanel");
  panel_->setAnchorPoint({0.5f, 0.5f});
  panel_->setVisible(false);
  addChild(panel_);
  const engine::Size size = panel_->getContentSize();

  auto ribbon = engine::Sprite::createWithSpriteFrameName("title_ribbon.png");
  ribbon->setAnchorPoint({0.5f, 0.5f});
  ribbon->setPosition(size.width / 2, size.height - 10);
  panel_->addChild(ribbon, 1);
  auto title =
      engine::Label::createWithTTF(kTitleText, uiFonts().title, 46, {}, engine::TextHAlign::Center);
  title->setAnchorPoint({0.5f, 0.5f});
  title->setTextColor({255, 255, 255, 255});
  title->enableOutline({150, 30, 90, 255}, 3);
  title->setPosition(ribbon->getContentSize().width / 2, ribbon->getContentSize().height / 2 + 6);
  ribbon->addChild(title);

  auto body = engine::Label::createWithTTF(kBodyText, uiFonts().body, 34, {size.width - 80, 0},
                                           engine::TextHAlign::Center);
  body->setAnchorPoint({0.5f, 0.5f});
  body->setTextColor({90, 60, 120, 255});
  body->setPosition(size.width / 2, size.height / 2 + 60);
  panel_->addChild(body, 1);

  updateBtn_ = engine::Button::create("btn_orange_l.png", "btn_orange_l_pressed.png",
                                      "btn_orange_l_disabled.png", true);
  updateBtn_->setName("UpdateBtn");
  updateBtn_->setAnchorPoint({0.5f, 0.5f});
  updateBtn_->setPosition(size.width / 2, 130);
  panel_->addChild(updateBtn_, 1);
  auto caption = engine::Label::createWithTTF(kButtonText, uiFonts().title, 44, {},
                                              engine::TextHAlign::Center);
  caption->setAnchorPoint({0.5f, 0.5f});
  caption->setTextColor({255, 255, 255, 255});
  caption->enableOutline({150, 70, 10, 255}, 3);
  caption->setPosition(updateBtn_->getContentSize().width / 2,
                       updateBtn_->getContentSize().height / 2 + 4);
  updateBtn_->addChild(caption);

  std::weak_ptr<engine::Node> weak = shared_from_this();
  Action::onClick(*updateBtn_, [weak] {
    if (auto self = weak.lock()) std::static_pointer_cast<UpdateDialog>(self)->onUpdate();
  });
}

void UpdateDialog::show() {
  if (shown_) return;
  shown_ = true;
  setPosition(gVisibleOrigin.x + gVisibleSize.width / 2,
              gVisibleOrigin.y * 2 + gVisibleSize.height * 1.5f);
  panel_->setVisible(true);
  traceDialog("UpdateDlg");
  host_.addDlgNest();
  host_.addBlackMask();
  runAction(Action::getUpDlgInAction());
}

void UpdateDialog::onUpdate() {
  // Only the Apple builds have an update page to open; elsewhere the press does nothing.
  if (hasHostServices()) updateGame(hostServices().bridge);
}
