/*
 * Holds three popups of the level: the video offer, the booster unlock and the tutorials. They
 * differ in who handles the mask and the dialog count. The video offer and the picture tutorial
 * take them off on closing but do not add them, so they must be in place before those are shown.
 * The booster popup adds them itself and leaves them on when OK hands over to the share step.
 */
#include "GameScene/Dialogs/LevelPopups.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "GameScene/Dialogs/LevelPlay.h"
#include "Lang/Language.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kLightTurnSeconds = 12;

// A missing node, or one that is not a label, is passed over silently.
void setLabel(const std::shared_ptr<engine::Node>& root, const char* name,
              const std::string& text) {
  if (auto l = std::dynamic_pointer_cast<engine::Label>(UILoader::seekNodeByName(root, name))) {
    l->setString(text);
  }
}

}  // namespace

// The more shots are left, the more are offered. The limits are exclusive: 41 gives 3, 40 gives 2,
// and 20 or fewer gives 1.
int videoOfferShots(int shotsLeft) {
  if (shotsLeft > 40) return 3;
  if (shotsLeft > 20) return 2;
  return 1;
}

// ---------------- video offer ----------------

std::shared_ptr<WatchVideoDlg> WatchVideoDlg::create(DlgHost& host, DialogServices services,
                                                     LevelPlay& play) {
  auto dlg = std::make_shared<WatchVideoDlg>(host, services, play);
  dlg->init();
  return dlg;
}

void WatchVideoDlg::init() {
  loadLayout("GameScene/WatchVideoDlg");
  setPosition(360, 640);
  setText("Title", langText("NeedMoreBubble"));
  setText("LabelWatchAd", langText("WatchAd"));
  if (auto b = button("BtnWatchAd")) b->runAction(Action::getButtonStandbyAction());
  onButton("BtnWatchAd", [this] { watch(); });
  onButton("BtnCloseWatchAd", [this] { hide(); });
  setVisible(false);
}

// The number is worked out from the shots left at this moment and used in both texts, so the
// sentence and the plus sign agree.
void WatchVideoDlg::show() {
  const int n = videoOfferShots(play_.bubbleNum());
  std::string info = langText("WatchVideo1");
  info += " ";
  info += std::to_string(n);
  info += " ";
  info += langText("WatchVideo2");
  setText("Info", info);
  std::string plus = "+";
  plus += std::to_string(n);
  setText("BubbleNum", plus);
  setVisible(true);
}

void WatchVideoDlg::hide() {
  // A second call must not reach the host, or it would take off a mask and a count that belong to
  // another dialog.
  if (!isVisible()) return;
  setVisible(false);
  host_.removeDlgNest();
  host_.removeBlackMask();
}

void WatchVideoDlg::watch() {
  if (!isVisible()) return;
  // The mask and the count are gone before the ad starts, so nothing of this offer has to be
  // cleaned up afterwards.
  hide();
  // No callback: the reward comes as the purchase result "1000".
  services_.host.ad.displayRewardVideoAd(Ad::Placement::GamePlay);
}

// ---------------- booster unlock ----------------

std::shared_ptr<BoosterUnlockDlg> BoosterUnlockDlg::create(DlgHost& host, DialogServices services,
                                                           LevelPlay& play) {
  auto dlg = std::make_shared<BoosterUnlockDlg>(host, services, play);
  dlg->init();
  return dlg;
}

void BoosterUnlockDlg::init() {
  loadLayout("GameScene/BoosterUnlockDlg");
  setText("LabelOk", langText("OK"));
  if (auto light = find("Light")) {
    // A full turn in 12 seconds, 30 degrees a second. It is started once here and repeats for
    // good, so show does not start it again.
    light->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kLightTurnSeconds, 360)));
  }
  onButton("BoosterUnlockOk", [this] { ok(); });
  onButton("BtnClose", [this] { ok(); });
  setVisible(false);
  setPosition(gUpDlgPos);
}

void BoosterUnlockDlg::show(const std::string& name) {
  host_.addBlackMask();
  host_.addDlgNest();
  // An unknown name is logged but the popup still opens, with the raw name as its title line, the
  // booster texts and no icon. OK therefore still leads on to the share step.
  const BoosterRecord* r = services_.config.findBooster(name);
  if (!r) Log::e("booster unlock: no record %s", name.c_str());
  setText("BoosterName", r ? r->Name : name);
  PlayEffect(Res::BoosterUnlockEffect);
  const bool skill = r && r->Type == "Skill";
  setText("Title", langText(skill ? "NewSkill" : "NewBooster"));
  setText("BoosterDesc", langText(skill ? "NewSkillUnlockInfo" : "UnlockBoosterInfo"));
  if (auto holder = find("BoosterImgNode")) {
    holder->removeAllChildren();
    if (r) {
      if (auto icon = engine::Sprite::createWithSpriteFrameName(r->Icon)) holder->addChild(icon);
    }
  }
  shown_ = true;
  setVisible(true);
  // Back to the starting place with old motion stopped, so the entrance plays the same on each
  // opening.
  setPosition(gUpDlgPos);
  stopAllActions();
  runAction(Action::getUpDlgInAction());
}

void BoosterUnlockDlg::ok() {
  // OK and Close both come here, and shown_ lets one tap through, so the share step runs once per
  // opening.
  if (!shown_) return;
  shown_ = false;
  stopAllActions();
  setVisible(false);
  play_.facebookShareProcess();
}

// ---------------- tutorials ----------------

std::shared_ptr<TeachDlg> TeachDlg::create(DlgHost& host, DialogServices services,
                                           LevelPlay& play) {
  auto dlg = std::make_shared<TeachDlg>(host, services, play);
  dlg->init();
  return dlg;
}

// Both panels are loaded once and hidden; which one is visible is the dialog's real state. A
// layout that fails to load leaves a null root, and the methods below then do nothing for that
// panel.
void TeachDlg::init() {
  setPosition(360, 640);
  graph_ = loadGameLayout("GameScene/GraphTeachDlg").root;
  text_ = loadGameLayout("GameScene/TextTeachDlg").root;
  for (const auto& panel : {graph_, text_}) {
    if (!panel) continue;
    panel->setVisible(false);
    addChild(panel, 100);
  }
  if (graph_) {
    setLabel(graph_, "LabelOk", langText("OK"));
    if (auto ok =
            std::dynamic_pointer_cast<engine::Button>(UILoader::seekNodeByName(graph_, "BtnOk"))) {
      // The button's handler holds the dialog weakly, so a click that comes after the dialog is
      // gone is ignored.
      std::weak_ptr<engine::Node> weak = weak_from_this();
      Action::onClick(*ok, [this, weak] {
        if (weak.lock()) this->ok();
      });
    }
  }
  setVisible(false);
}

void TeachDlg::showGraphTeachDlg(const std::string& text, const std::string& picture) {
  if (!graph_) return;
  setLabel(graph_, "TechText", text);
  if (auto holder = UILoader::seekNodeByName(graph_, "TeachImgNode")) {
    // The holder is emptied first, so pictures of successive tutorials do not pile up.
    holder->removeAllChildren();
    if (auto pic = engine::Sprite::create(picture)) holder->addChild(pic);
  }
  graph_->setVisible(true);
  setVisible(true);
}

void TeachDlg::showTextTeachDlg(const std::string& text) {
  if (!text_) return;
  setLabel(text_, "TechText", text);
  text_->setVisible(true);
  setVisible(true);
}

// Hides just the text panel; the mask and the dialog count are not touched, unlike in ok.
void TeachDlg::hideTextTeachDlg() {
  if (text_) text_->setVisible(false);
}

void TeachDlg::ok() {
  // The picture panel's visibility is the guard: a repeated tap would take off a second mask and
  // continue the tutorial twice.
  if (!graph_ || !graph_->isVisible()) return;
  graph_->setVisible(false);
  host_.removeDlgNest();
  host_.removeBlackMask();
  // Comes last, because the next tutorial step may show a panel of its own and the picture must
  // already be closed.
  play_.continueTeach();
}
