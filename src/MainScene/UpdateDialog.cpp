/*
 * Shows the request to update the game and passes a press of its button to the update page.
 * `create` builds the dialog and loads its layout, and `show` then drops it in and registers it
 * once with the host. Nothing here takes that registration back.
 */
#include "MainScene/UpdateDialog.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/User.h"
#include "Common/run/GameTrace.h"
#include "Common/run/SceneGlobals.h"
#include "Common/services/HostServices.h"
#include "Common/services/StorePages.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "engine/core/actions/Action.h"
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
  auto layout = loadGameLayout(kLayout).root;
  addChild(layout);
  panel_ = UILoader::seekNodeByName(layout, "UpdatePanel");
  updateBtn_ =
      std::dynamic_pointer_cast<engine::Button>(UILoader::seekNodeByName(layout, "UpdateBtn"));
  if (!panel_ || !updateBtn_) Log::e("%s lacks UpdatePanel or UpdateBtn", kLayout);
  if (updateBtn_) {
    // The click handler holds a weak pointer, since the button belongs to this dialog and a strong
    // one would keep both alive forever. `shared_from_this` needs an existing owner, which is why
    // `create` calls `init` after `make_shared`.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    Action::onClick(*updateBtn_, [weak] {
      if (auto self = weak.lock()) std::static_pointer_cast<UpdateDialog>(self)->onUpdate();
    });
  }
}

void UpdateDialog::show() {
  if (shown_) return;
  shown_ = true;
  // The start is centred across the screen and one full screen height above its middle.
  setPosition(gVisibleOrigin.x + gVisibleSize.width / 2,
              gVisibleOrigin.y * 2 + gVisibleSize.height * 1.5f);
  if (panel_) panel_->setVisible(true);
  traceDialog("UpdateDlg");
  host_.addDlgNest();
  host_.addBlackMask();
  runAction(Action::getUpDlgInAction());
}

void UpdateDialog::onUpdate() {
  // Only the Apple builds have an update page to open; elsewhere the press does nothing.
  if (hasHostServices()) updateGame(hostServices().bridge);
}
