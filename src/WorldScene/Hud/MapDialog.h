#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

class WorldSceneUI;

// What the map's dialog host passes to a dialog it shows: the level of an entry, the lock of
// an unlock dialog, the kind of a sale, a story page, and the callback of the prize wheel
// and the promotion (run once they have closed).
struct MapDialogArgs {
  int level = 0;
  int lock = 0;
  int saleType = 0;
  std::string character;
  std::string text;
  std::function<void()> onClosed;
};

// One dialog of the map, as the map host sees it. Each dialog is made on first use by its
// registered factory with the host, added to the host at its z and kept for the host's life.
// A dialog's own show adds the dim mask and one open-dialog count, and its close ends with
// processDlgOut or restoreDlg of the host. The hooks below let the host and the map's timers
// reach into a dialog that exists; a dialog that has none of them keeps the defaults.
class MapDialog {
 public:
  virtual ~MapDialog() = default;

  virtual std::shared_ptr<engine::Node> node() = 0;
  virtual void show(const MapDialogArgs& args) = 0;
  // On screen now (the sale dialog's `active`, the unlock dialog below the screen's top).
  virtual bool isShown() const { return false; }
  // The dialog's own hide with its motion; `then` runs when it is out (none: processDlgOut).
  virtual void hide(std::function<void()> then);

  // Taken away at once, without motion (the sale's end, the end of a lock's wait); the host
  // has released the count and the mask already.
  virtual void closeAtOnce() {}
  // A countdown text: the buy-lives dialog's bld_TM_Label, the sale dialog's tmLabel.
  virtual void setTimeText(const std::string& text) { (void)text; }
  // The buy-lives dialog's box around its countdown.
  virtual void setTimeBoxVisible(bool visible) { (void)visible; }
  // The unlock dialog's day, hour and minute numbers.
  virtual void updateTm(const std::string& day, const std::string& hour,
                        const std::string& minute) {
    (void)day, (void)hour, (void)minute;
  }
  // A count the dialog shows has changed: "Add5Ball" or "GoldBall" (the entry dialog's
  // trays), "Life" (the buy-lives dialog).
  virtual void refresh(const std::string& what) { (void)what; }
  // The buy-lives dialog after a rewarded video.
  virtual void playRewardVideoCallback() {}

  // The story panel.
  virtual void clearStory() {}
  virtual void closeStory() {}
};

using MapDialogFactory = std::function<std::shared_ptr<MapDialog>(WorldSceneUI& host)>;

// The map's dialogs by name ("EnterDlg", "BuyLifeDlg", "UnlockDlg", "NewEpisodeStartDlg",
// "NoMoreLevelDlg", "QuitGameDlg", "RateDlg", "SuperSaleDlg", "LotteryDialog",
// "CrossPromotionDialog", "Story", "FBInviteFriendsDialog", "FBAskForLifeDialog",
// "FBAskForUnlockDialog",
// "BuyDiamondDlg", "BuyMultiBoosterDlg"), registered once at start-up. A second factory
// under a name replaces the first.
void registerMapDialog(const std::string& name, MapDialogFactory factory);
const MapDialogFactory* mapDialogFactory(const std::string& name);
// Forgets every factory (tests).
void clearMapDialogs();
