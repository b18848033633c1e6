#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WorldScene/Dialogs/EntryTrays.h"
#include "WorldScene/Dialogs/MapDialogNode.h"

namespace engine {
class Button;
}

// The map's last step before a level: its title (normal or hard), the tip of its mode,
// the stars earned, two start-booster trays, and below it the friends' ranking strip of
// the run (gFBRankDlg, social features). Play starts the level; cancel goes back to the
// map. Built once per map visit by the host (z DLG_Z); it slides in from the left and out
// again for every level entered.
class EnterDlg final : public MapDialogNode {
 public:
  static constexpr const char* kLayout = "WorldScene/EnterDlg";
  static constexpr int kTrays = 2;
  static constexpr float kIconScale = 0.6f;
  static constexpr float kDialogRaise = 88;  // above the visible centre

  static std::shared_ptr<EnterDlg> create(MapDialogHost& host, MapDialogServices services);
  using MapDialogNode::MapDialogNode;

  void show(int level);
  // Slides out; `then` runs after the motion instead of the host's processDlgOut. Chosen
  // boosters are given back at once.
  void hide(std::function<void()> then = {});
  // The booster pack shop sold some: the tray shows the new stock.
  void setStartBooster1(int count) { setTrayStock(1, count); }
  void setStartBooster2(int count) { setTrayStock(2, count); }

  int lvToEnter() const { return lvToEnter_; }
  bool playEnabled() const { return playEnabled_; }
  TrayLook trayLookOf(int tray) const;
  // The tray's icon button, for the spotlight and for tests.
  std::shared_ptr<engine::Button> trayIcon(int tray) const;

  void tapTray(int tray);
  void play();
  void cancel() { hide(); }

 private:
  struct Tray {
    std::string booster;
    bool unlocked = false;
    bool chosen = false;
    TrayLook look = TrayLook::StockCount;
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<engine::Button> icon;
  };

  void init();
  void setupTray(int index, const std::string& booster);
  void showLook(int index, TrayLook look);
  void setTrayStock(int index, int count);
  void stripDropped();
  void startTeaching();
  void setControlsLocked(bool locked, int litTray);
  bool freeLevel(const Tray& tray) const;
  int* stock(const std::string& booster) const;
  bool* chosenFlag(const std::string& booster) const;
  bool boosterUnlocked(const std::string& booster) const;

  std::array<Tray, kTrays + 1> trays_;  // 1 and 2
  int lvToEnter_ = 0;
  bool playEnabled_ = false;
  bool open_ = false;
  // Teaching: every control but the lit tray stops answering.
  bool playLocked_ = false, cancelLocked_ = false;
  std::array<bool, kTrays + 1> trayLocked_{};
};
