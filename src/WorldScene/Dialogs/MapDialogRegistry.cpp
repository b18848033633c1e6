/*
 * Fits the map's dialogs, whose operations differ, to the one MapDialog interface that the map
 * host calls. A single template does this, choosing by dialog type at compile time, so a call that
 * means nothing to a type does nothing. registerMapDialogs stores a maker under each name; running
 * a maker builds a host adapter for the given WorldSceneUI and then the dialog that works through
 * it.
 */
#include "WorldScene/Dialogs/MapDialogRegistry.h"

#include <memory>
#include <type_traits>

#include "Common/progress/User.h"
#include "Common/scenes/StageUtil.h"
#include "WorldScene/Dialogs/BuyLifeDlg.h"
#include "WorldScene/Dialogs/CrossPromotionDialog.h"
#include "WorldScene/Dialogs/EnterDlg.h"
#include "WorldScene/Dialogs/EpisodeDialogs.h"
#include "WorldScene/Dialogs/LotteryDialog.h"
#include "WorldScene/Dialogs/MapPrompts.h"
#include "WorldScene/Dialogs/Story.h"
#include "WorldScene/Dialogs/SuperSaleDlg.h"
#include "WorldScene/Dialogs/WorldSceneDialogHost.h"
#include "WorldScene/Hud/MapDialog.h"
#include "WorldScene/Hud/WorldSceneUI.h"

namespace {

// One of this folder's dialogs as the map host's registry sees it: the host's calls go to
// the dialog's own operations of the same meaning.
template <class D>
class RegisteredDialog final : public MapDialog {
 public:
  // Members are initialised in the order they are declared, so host_ must stay declared before
  // dialog_: create is handed *host_ and needs it to exist.
  explicit RegisteredDialog(WorldSceneUI& ui)
      : host_(std::make_unique<WorldSceneDialogHost>(ui)),
        dialog_(D::create(*host_, MapDialogServices::fromRun())) {
    if constexpr (std::is_same_v<D, Story>) AdjustNoBorderBottomPosition(*dialog_);
  }

  std::shared_ptr<engine::Node> node() override { return dialog_; }

  void show(const MapDialogArgs& args) override {
    D& d = *dialog_;
    // The show functions take different arguments, so these must be compile-time branches. With a
    // plain if, each dialog would have to compile the calls meant for the others.
    if constexpr (std::is_same_v<D, EnterDlg>) {
      d.show(args.level);
    } else if constexpr (std::is_same_v<D, UnlockDlg>) {
      d.show(args.lock);
    } else if constexpr (std::is_same_v<D, SuperSaleDlg>) {
      d.show(args.saleType);
    } else if constexpr (std::is_same_v<D, LotteryDialog> ||
                         std::is_same_v<D, CrossPromotionDialog>) {
      // onClosed is passed on for these two types; the other branches do not use it.
      d.show(args.onClosed);
    } else if constexpr (std::is_same_v<D, Story>) {
      d.show(args.character, args.text);
    } else {
      d.show();
    }
  }

  bool isShown() const override {
    const D& d = *dialog_;
    if constexpr (std::is_same_v<D, UnlockDlg>) return d.isOnScreen();
    if constexpr (std::is_same_v<D, SuperSaleDlg>) return d.active();
    if constexpr (std::is_same_v<D, Story>) return d.isVisible();
    // Covers the types not named above that have an isOpen. One with none of these answers counts
    // as not shown.
    if constexpr (requires { d.isOpen(); }) return d.isOpen();
    return false;
  }

  void hide(std::function<void()> then) override {
    D& d = *dialog_;
    // A hide that takes a callback is preferred, as the dialog can then choose the moment to run
    // it. With a plain hide, `then` runs as soon as the call returns: for LotteryDialog that is
    // while the slide out has just begun.
    if constexpr (requires { d.hide(then); }) {
      d.hide(std::move(then));
    } else if constexpr (requires { d.hide(); }) {
      d.hide();
      if (then) then();
    } else if (then) {
      then();
    }
  }

  void closeAtOnce() override {
    if constexpr (std::is_same_v<D, UnlockDlg>) dialog_->parkAtOnce();
    if constexpr (std::is_same_v<D, SuperSaleDlg>) dialog_->closeAtOnce();
  }

  void setTimeText(const std::string& text) override {
    // Asks for the operation and not for a type, so a dialog that gains a setTimeText is served
    // without a change here.
    if constexpr (requires { dialog_->setTimeText(text); }) dialog_->setTimeText(text);
  }

  void setTimeBoxVisible(bool visible) override {
    if constexpr (std::is_same_v<D, BuyLifeDlg>) dialog_->setTimerBoxShown(visible);
  }

  void updateTm(const std::string& day, const std::string& hour,
                const std::string& minute) override {
    if constexpr (std::is_same_v<D, UnlockDlg>) dialog_->updateTm(day, hour, minute);
  }

  void refresh(const std::string& what) override {
    if constexpr (std::is_same_v<D, EnterDlg>) {
      // The counts are read from the player record at this moment, so the caller passes just the
      // booster's name; another name changes nothing.
      const User& user = MapDialogServices::fromRun().user;
      if (what == "Add5Ball") dialog_->setStartBooster1(user.Add5Ball);
      if (what == "GoldBall") dialog_->setStartBooster2(user.GoldBall);
    }
  }

  void playRewardVideoCallback() override {
    if constexpr (std::is_same_v<D, BuyLifeDlg>) dialog_->playRewardVideoCallback();
  }

  void clearStory() override {
    if constexpr (std::is_same_v<D, Story>) dialog_->clear();
  }
  void closeStory() override {
    if constexpr (std::is_same_v<D, Story>) dialog_->hide();
  }

 private:
  std::unique_ptr<WorldSceneDialogHost> host_;  // the dialog's host; goes after the dialog
  std::shared_ptr<D> dialog_;
};

template <class D>
void add(const char* name) {
  // No dialog is built at registration; that happens when the maker is called with a WorldSceneUI.
  registerMapDialog(name, [](WorldSceneUI& ui) -> std::shared_ptr<MapDialog> {
    return std::make_shared<RegisteredDialog<D>>(ui);
  });
}

}  // namespace

void registerMapDialogs() {
  // A new dialog needs a line here, and a branch in RegisteredDialog if its show takes arguments
  // or it has its own way of telling whether it is shown.
  add<EnterDlg>("EnterDlg");
  add<BuyLifeDlg>("BuyLifeDlg");
  add<UnlockDlg>("UnlockDlg");
  add<NewEpisodeStartDlg>("NewEpisodeStartDlg");
  add<LotteryDialog>("LotteryDialog");
  add<SuperSaleDlg>("SuperSaleDlg");
  add<CrossPromotionDialog>("CrossPromotionDialog");
  add<Story>("Story");
  add<RateDlg>("RateDlg");
  add<QuitGameDlg>("QuitGameDlg");
  add<NoMoreLevelDlg>("NoMoreLevelDlg");
}
