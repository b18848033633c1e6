/*
 * Loads the message box's layout, wires both of its buttons to one close path and runs the drop-in
 * and lift-out motions. Two flags, open_ and closing_, tell whether the box is parked, open or on
 * its way out. The host's mask and dialog count are taken when a parked box opens and given back
 * through processDlgOut once the exit motion has ended, so a box caught while leaving takes
 * neither a second time.
 */
#include "Common/dialogs/InfoDlg.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/run/GameTrace.h"
#include "Common/run/Globals.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Button.h"

std::shared_ptr<InfoDlg> InfoDlg::create(DlgHost& host) {
  auto dlg = std::make_shared<InfoDlg>(host);
  // Kept out of the constructor: weak_from_this gives an empty pointer until the shared_ptr
  // exists, and the button handlers would then do nothing.
  dlg->init();
  return dlg;
}

void InfoDlg::init() {
  setName("InfoDlg");
  layout_ = loadGameLayout(kLayout).root;
  addChild(layout_);
  infoLabel_ =
      std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(layout_, "InfoLabel"));
  auto okButton =
      std::dynamic_pointer_cast<engine::Button>(UILoader::seekNodeByName(layout_, "InfoDlgOkBtn"));
  auto closeButton =
      std::dynamic_pointer_cast<engine::Button>(UILoader::seekNodeByName(layout_, "BtnClose"));
  auto okLabel =
      std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(layout_, "LabelOk"));
  usable_ = infoLabel_ && okButton && closeButton && okLabel;
  if (!usable_) Log::e("%s lacks InfoLabel, InfoDlgOkBtn, LabelOk or BtnClose", kLayout);
  if (okLabel) okLabel->setString(langText("OK"));
  // A strong pointer here would be held by buttons inside the box's own tree, a cycle that keeps
  // the box alive.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto onClose = [this, weak] {
    if (weak.lock()) close();
  };
  if (okButton) Action::onClick(*okButton, onClose);
  if (closeButton) Action::onClick(*closeButton, onClose);
  // Half a screen height above the top edge: with origin 0 and height 640 the y is 960.
  setPosition(gVisibleOrigin.x + gVisibleSize.width / 2,
              gVisibleOrigin.y + gVisibleSize.height * 1.5f);
  setVisible(false);
}

const std::string& InfoDlg::text() const {
  static const std::string none;
  return infoLabel_ ? infoLabel_->getString() : none;
}

void InfoDlg::show(const std::string& text) {
  if (!usable_) {
    // Without its buttons the box could never close again: it does not open at all.
    Log::e("InfoDlg cannot show \"%s\"", text.c_str());
    return;
  }
  infoLabel_->setString(text);
  if (open_) return;
  open_ = true;
  traceDialog("InfoDlg");
  // Also cancels a running exit motion, whose final callback would otherwise count out a box that
  // has just reopened.
  stopAllActions();
  if (closing_) {
    // Caught on its way out: it still holds its mask and its count.
    closing_ = false;
  } else {
    setVisible(true);
    host_.addBlackMask();
    host_.addDlgNest();
  }
  runAction(Action::getUpDlgInAction());
}

void InfoDlg::close() {
  // A second tap during the exit motion ends here, so one opening is counted out once.
  if (!open_) return;
  open_ = false;
  closing_ = true;
  stopAllActions();
  // The box is the host's child: while this callback can run, the host is there.
  runAction(Action::getUpDlgOutAction([this] {
    // Cleared before the host is told, so a show made from within that call counts as a new
    // opening.
    closing_ = false;
    host_.processDlgOut();
  }));
}
