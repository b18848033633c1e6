/*
 * Connects the concrete level and shop dialogs to the by-name registry. Each factory creates a
 * dialog for the given host, fills a set of hooks with calls into it, and returns both in one
 * adapter. The host's arguments are unpacked in the hooks, so the dialog classes keep their own
 * signatures. Dialogs that act on the level also receive a LevelPlay, which the adapter keeps
 * alive. Registration stores the factories; no dialog is built until the host asks for it.
 */
#include "GameScene/UI/LevelDialogRegistry.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Common/dialogs/HostedDialog.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "GameScene/Dialogs/GameFailDlg.h"
#include "GameScene/Dialogs/GameLogicPlay.h"
#include "GameScene/Dialogs/GameWinDlg.h"
#include "GameScene/Dialogs/LevelPopups.h"
#include "GameScene/Dialogs/QuitLevelDlg.h"
#include "GameScene/Dialogs/RetryDlg.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Scene/GameScene.h"
#include "GameScene/UI/GameSceneUI.h"
#include "GameScene/UI/LevelDialog.h"
#include "LoadingScene/SwitchScene.h"
#include "Widgets/BuyBoosterDlg.h"
#include "Widgets/BuyDiamondDlg.h"
#include "Widgets/BuyMultiBoosterDlg.h"
#include "Widgets/PurchaseDlg.h"

namespace {

// A dialog class seen through the host's LevelDialog, one hook per call it answers. It
// keeps what the dialog refers to (the level's LevelPlay) for as long as the dialog.
class HookedDialog final : public LevelDialog {
 public:
  // An unset hook is valid: it means the dialog has no such call, and the adapter method supplies
  // the default behaviour.
  struct Hooks {
    std::function<void(const LevelDialogArgs&)> show;
    std::function<void(Callback)> hide;
    std::function<void(const LevelDialogArgs&)> reshow;
    std::function<bool()> isShown;
    std::function<void(int)> setDiamonds;
    std::function<void(const std::string&)> refresh;
  };

  HookedDialog(std::shared_ptr<engine::Node> node, std::shared_ptr<LevelPlay> play, Hooks hooks)
      : node_(std::move(node)), play_(std::move(play)), hooks_(std::move(hooks)) {}

  std::shared_ptr<engine::Node> node() override { return node_; }
  void show(const LevelDialogArgs& args) override {
    if (hooks_.show) hooks_.show(args);
  }
  // Without a hide hook the continuation still has to run, or the caller's next step would be
  // lost.
  void hide(Callback then) override {
    if (hooks_.hide) {
      hooks_.hide(std::move(then));
    } else if (then) {
      then();
    }
  }
  // Falls back to the show hook with the same arguments. Of the dialogs registered below,
  // GameFailDlg alone sets its own reshow.
  void reshow(const LevelDialogArgs& args) override {
    if (hooks_.reshow) {
      hooks_.reshow(args);
    } else {
      show(args);
    }
  }
  // A dialog without this hook reports false, even while it is on screen.
  bool isShown() const override { return hooks_.isShown && hooks_.isShown(); }
  void setDiamonds(int n) override {
    if (hooks_.setDiamonds) hooks_.setDiamonds(n);
  }
  void refresh(const std::string& name) override {
    if (hooks_.refresh) hooks_.refresh(name);
  }

 private:
  // Owns the dialog that the hooks reach through raw pointers, so the hooks must not be copied out
  // and used after this adapter is gone.
  std::shared_ptr<engine::Node> node_;
  // Null for the shop and purchase dialogs, which are created without a LevelPlay.
  std::shared_ptr<LevelPlay> play_;
  Hooks hooks_;
};

using Hooks = HookedDialog::Hooks;
using Callback = LevelDialog::Callback;

// The level as its dialogs see it; Retry stops the level's frame update before it starts
// the level again.
std::shared_ptr<LevelPlay> playOf(GameSceneUI& host) {
  // The exits hold a plain scene pointer, so they may be called only while the level scene lives.
  GameScene* scene = &host.gameScene();
  GameLogicPlay::Exits exits;
  exits.restartLevel = [scene] {
    scene->stopFrameUpdate();
    SwitchScene("GameScene");
  };
  exits.toWorldScene = [scene] { scene->gotoWorldScene(); };
  // Each call makes a separate LevelPlay over the same level logic, so dialogs share the level but
  // not this object.
  return std::make_shared<GameLogicPlay>(host.logic(), exits);
}

std::shared_ptr<LevelDialog> hooked(std::shared_ptr<engine::Node> node,
                                    std::shared_ptr<LevelPlay> play, Hooks hooks) {
  return std::make_shared<HookedDialog>(std::move(node), std::move(play), std::move(hooks));
}

void registerEndOfLevelDialogs() {
  registerLevelDialog("GameWinDlg", [](GameSceneUI& host) {
    // The dialog is handed *play by reference. Passing the shared pointer on to hooked keeps that
    // reference valid after this factory returns.
    auto play = playOf(host);
    auto d = GameWinDlg::create(host, DialogServices::fromRun(), *play);
    Hooks h;
    // Captures the raw pointer; the adapter already owns the dialog through its node.
    h.show = [p = d.get()](const LevelDialogArgs& a) { p->show(a.level); };
    h.hide = [p = d.get()](Callback then) { p->hide(std::move(then)); };
    h.isShown = [p = d.get()] { return p->isShown(); };
    return hooked(d, play, h);
  });
  registerLevelDialog("GameFailDlg", [](GameSceneUI& host) {
    auto play = playOf(host);
    auto d = GameFailDlg::create(host, DialogServices::fromRun(), *play);
    Hooks h;
    h.show = [p = d.get()](const LevelDialogArgs&) { p->show(); };
    h.hide = [p = d.get()](Callback then) { p->hide(std::move(then)); };
    // Without this hook a restored offer would go through show and begin as a new one.
    h.reshow = [p = d.get()](const LevelDialogArgs&) { p->reshow(); };
    h.isShown = [p = d.get()] { return p->isShown(); };
    h.setDiamonds = [p = d.get()](int n) { p->setDiamonds(n); };
    return hooked(d, play, h);
  });
  registerLevelDialog("RetryDlg", [](GameSceneUI& host) {
    auto play = playOf(host);
    auto d = RetryDlg::create(host, DialogServices::fromRun(), *play);
    Hooks h;
    h.show = [p = d.get()](const LevelDialogArgs& a) { p->show(a.level); };
    h.hide = [p = d.get()](Callback then) { p->hide(std::move(then)); };
    h.isShown = [p = d.get()] { return p->isShown(); };
    // Matches the purchased item to its tray: Add5Ball is slot 1 and GoldBall is slot 2. Other
    // names change nothing. The count is read from the user at this moment, so the purchase must
    // be saved before refresh is called.
    h.refresh = [p = d.get()](const std::string& name) {
      if (!gUser) return;
      if (name == "Add5Ball") p->setStartBooster(1, gUser->Add5Ball);
      if (name == "GoldBall") p->setStartBooster(2, gUser->GoldBall);
    };
    return hooked(d, play, h);
  });
  registerLevelDialog("QuitLevelDlg", [](GameSceneUI& host) {
    auto play = playOf(host);
    auto d = QuitLevelDlg::create(host, DialogServices::fromRun(), *play);
    Hooks h;
    // No hide hook is set here, so a host hide would only run its continuation and leave the panel
    // as it is.
    h.show = [p = d.get()](const LevelDialogArgs&) { p->show(); };
    h.isShown = [p = d.get()] { return p->isShown(); };
    return hooked(d, play, h);
  });
}

void registerLevelPopups() {
  registerLevelDialog("WatchVideoDlg", [](GameSceneUI& host) {
    auto play = playOf(host);
    auto d = WatchVideoDlg::create(host, DialogServices::fromRun(), *play);
    Hooks h;
    // The level argument is dropped, as this dialog's show takes none.
    h.show = [p = d.get()](const LevelDialogArgs&) { p->show(); };
    return hooked(d, play, h);
  });
  registerLevelDialog("BoosterUnlockDlg", [](GameSceneUI& host) {
    auto play = playOf(host);
    auto d = BoosterUnlockDlg::create(host, DialogServices::fromRun(), *play);
    Hooks h;
    // The name is the booster that showBoosterUnlockDlg was given.
    h.show = [p = d.get()](const LevelDialogArgs& a) { p->show(a.name); };
    return hooked(d, play, h);
  });
  // The tutorial panel serves both teaching names; the host makes one for each.
  registerLevelDialog("GraphTeachDlg", [](GameSceneUI& host) {
    auto play = playOf(host);
    auto d = TeachDlg::create(host, DialogServices::fromRun(), *play);
    Hooks h;
    // The order turns round here: the host packs the picture into name and the words into text,
    // while the panel takes the words first.
    h.show = [p = d.get()](const LevelDialogArgs& a) { p->showGraphTeachDlg(a.text, a.name); };
    return hooked(d, play, h);
  });
  registerLevelDialog("TextTeachDlg", [](GameSceneUI& host) {
    auto play = playOf(host);
    auto d = TeachDlg::create(host, DialogServices::fromRun(), *play);
    Hooks h;
    h.show = [p = d.get()](const LevelDialogArgs& a) { p->showTextTeachDlg(a.text); };
    // The panel's hide takes no callback, so the continuation runs straight after it. The test
    // matters because the host's hideTextTeachDlg passes an empty one.
    h.hide = [p = d.get()](Callback then) {
      p->hideTextTeachDlg();
      if (then) then();
    };
    return hooked(d, play, h);
  });
}

void registerShopDialogs() {
  registerLevelDialog("BuyDiamondDlg", [](GameSceneUI& host) {
    auto d = BuyDiamondDlg::create(host, DialogServices::fromRun());
    Hooks h;
    h.show = [p = d.get()](const LevelDialogArgs&) { p->show(); };
    h.hide = [p = d.get()](Callback then) { p->hide(std::move(then)); };
    h.isShown = [p = d.get()] { return p->isShown(); };
    // The null stands for the LevelPlay this shop does not use.
    return hooked(d, nullptr, h);
  });
  registerLevelDialog("BuyBoosterDlg", [](GameSceneUI& host) {
    // The shop gets a callback that passes a booster name to the level's fillSkill, so it can
    // charge a skill without knowing the level logic. The pointer is borrowed from the host, whose
    // logic must outlive the dialog.
    GameLogic* logic = &host.logic();
    auto d = BuyBoosterDlg::create(host, DialogServices::fromRun(),
                                   [logic](const std::string& name) { logic->fillSkill(name); });
    Hooks h;
    h.show = [p = d.get()](const LevelDialogArgs& a) { p->show(a.name, a.level); };
    // This shop's hide takes no callback either, so the continuation follows immediately.
    h.hide = [p = d.get()](Callback then) {
      p->hide();
      if (then) then();
    };
    h.isShown = [p = d.get()] { return p->isShown(); };
    return hooked(d, nullptr, h);
  });
  registerLevelDialog("BuyMultiBoosterDlg", [](GameSceneUI& host) {
    auto d = BuyMultiBoosterDlg::create(host, DialogServices::fromRun());
    Hooks h;
    // Takes the booster name alone, unlike the single-booster shop, which also wants the level.
    h.show = [p = d.get()](const LevelDialogArgs& a) { p->show(a.name); };
    h.hide = [p = d.get()](Callback then) { p->hide(std::move(then)); };
    h.isShown = [p = d.get()] { return p->isShown(); };
    return hooked(d, nullptr, h);
  });
  registerLevelDialog("PurchaseConnectDlg", [](GameSceneUI& host) {
    auto d = PurchaseConnectDlg::create(host, DialogServices::fromRun());
    Hooks h;
    // The continuation travels inside the arguments and becomes the popup's own. If the popup
    // cannot be made, showPurchaseConnectDlg runs it instead.
    h.show = [p = d.get()](const LevelDialogArgs& a) { p->show(a.then); };
    h.hide = [p = d.get()](Callback then) { p->hide(std::move(then)); };
    h.isShown = [p = d.get()] { return p->isShown(); };
    return hooked(d, nullptr, h);
  });
  registerLevelDialog("PurchaseSuccessDlg", [](GameSceneUI& host) {
    auto d = PurchaseSuccessDlg::create(host, DialogServices::fromRun());
    Hooks h;
    // The host opens this with default arguments, so level is 0 there and must not be relied on.
    h.show = [p = d.get()](const LevelDialogArgs&) { p->show(); };
    h.isShown = [p = d.get()] { return p->isShown(); };
    return hooked(d, nullptr, h);
  });
  registerLevelDialog("PurchaseFailDlg", [](GameSceneUI& host) {
    auto d = PurchaseFailDlg::create(host, DialogServices::fromRun());
    Hooks h;
    // Opened with default arguments like the success popup, so nothing is read from them.
    h.show = [p = d.get()](const LevelDialogArgs&) { p->show(); };
    h.isShown = [p = d.get()] { return p->isShown(); };
    return hooked(d, nullptr, h);
  });
}

}  // namespace

// The three groups use different names, so their order does not matter. Running this again
// replaces the factories, but dialogs a host has already made stay as they are.
void registerLevelDialogs() {
  registerEndOfLevelDialogs();
  registerLevelPopups();
  registerShopDialogs();
}
