/*
 * Connects friend pickers and share panels to the dialog registries of the map and the level. Each
 * registration stores a factory under a name; run with its host, the factory builds the panel and
 * wraps it in an adapter, MapPicker or LevelPanel. The adapter translates the host's show, hide
 * and isShown into the panel's own calls and shares ownership of the panel. The way out to the map
 * is passed in when the panel is created.
 */
#include "SocialDialogRegistry.h"

#include <memory>

#include "Common/dialogs/HostedDialog.h"
#include "GameScene/Scene/GameScene.h"
#include "GameScene/UI/GameSceneUI.h"
#include "GameScene/UI/LevelDialog.h"
#include "Social/FBLevelUpShare.h"
#include "Social/FBNewRecordShare.h"
#include "Social/FriendPicker.h"
#include "WorldScene/Hud/MapDialog.h"
#include "WorldScene/Hud/WorldSceneUI.h"

namespace {

using Kind = FriendPicker::Kind;

// A picker as the map host sees it.
class MapPicker final : public MapDialog {
 public:
  explicit MapPicker(std::shared_ptr<FriendPicker> picker) : picker_(std::move(picker)) {}
  std::shared_ptr<engine::Node> node() override { return picker_; }
  // The arguments are dropped, as the picker got its kind and host at creation.
  void show(const MapDialogArgs&) override { picker_->show(); }
  bool isShown() const override { return picker_->isOpen(); }
  void hide(std::function<void()> then) override {
    picker_->close();
    // Runs right after close() returns, without waiting for any motion; an empty `then` is
    // allowed.
    if (then) then();
  }

 private:
  std::shared_ptr<FriendPicker> picker_;
};

// A level dialog over a node whose show takes the host's arguments.
template <class Panel>
class LevelPanel final : public LevelDialog {
 public:
  explicit LevelPanel(std::shared_ptr<Panel> panel) : panel_(std::move(panel)) {}
  std::shared_ptr<engine::Node> node() override { return panel_; }
  void show(const LevelDialogArgs& args) override {
    // Must be `if constexpr`: the branch not taken is discarded for each Panel, so the picker
    // needs no show(params, level) and the share panels need no show() without arguments.
    if constexpr (std::is_same_v<Panel, FriendPicker>) {
      panel_->show();
    } else {
      panel_->show(args.params, args.level);
    }
  }
  // Visibility is what counts as shown, so a panel has to hide its node to be reported as closed.
  bool isShown() const override { return panel_->isVisible(); }

 private:
  std::shared_ptr<Panel> panel_;
};

void registerMapPicker(Kind kind) {
  // `kind` is captured by value because the factory outlives this call. The name comes from the
  // kind, so the three map pickers register separately.
  registerMapDialog(FriendPicker::dialogName(kind), [kind](WorldSceneUI& ui) {
    auto picker =
        FriendPicker::create(kind, ui, DialogServices::fromRun(), {FriendPictures::fromRun(), {}});
    return std::make_shared<MapPicker>(std::move(picker));
  });
}

}  // namespace

void registerSocialDialogs() {
  registerMapPicker(Kind::AskForLife);
  registerMapPicker(Kind::AskForUnlock);
  registerMapPicker(Kind::Invite);

  // In a level the invite picker's Close goes to the map at once.
  registerLevelDialog("FBInviteFriendsDialog", [](GameSceneUI& host) {
    // The callback keeps a plain pointer, so the scene must outlive the picker that can call it.
    GameScene* scene = &host.gameScene();
    auto picker =
        FriendPicker::create(Kind::Invite, host, DialogServices::fromRun(),
                             {FriendPictures::fromRun(), [scene] { scene->gotoWorldScene(); }});
    return std::make_shared<LevelPanel<FriendPicker>>(std::move(picker));
  });
  registerLevelDialog("LevelUpDialog", [](GameSceneUI& host) {
    GameScene* scene = &host.gameScene();
    // Share and Close both end in this callback. It uses toMap, not the gotoWorldScene of the
    // invite picker.
    auto panel = FBLevelUpShare::create(SharePanel::Services::fromRun([scene] { scene->toMap(); }));
    return std::make_shared<LevelPanel<FBLevelUpShare>>(std::move(panel));
  });
  registerLevelDialog("NewRecordDialog", [](GameSceneUI& host) {
    GameScene* scene = &host.gameScene();
    auto panel =
        FBNewRecordShare::create(SharePanel::Services::fromRun([scene] { scene->toMap(); }));
    return std::make_shared<LevelPanel<FBNewRecordShare>>(std::move(panel));
  });
}
