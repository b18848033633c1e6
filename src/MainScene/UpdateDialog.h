#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {
class Button;
}

class DlgHost;
class User;
struct ConfigTable;

// The title's request to update the game, shown when a remote switch turns the game off.
// It has no close button: once shown it stays for the rest of the title, and the back key
// stays off with it.
class UpdateDialog final : public engine::Node {
 public:
  static constexpr const char* kLayout = "MainScene/UpdateDlg";

  // The remote switches: `DisableGame`, or `BeskDisable` in a build for the publisher whose
  // `TargetAccount` is "Besk".
  static bool shouldShow(const User& user, const ConfigTable& config);

  static std::shared_ptr<UpdateDialog> create(DlgHost& host);
  explicit UpdateDialog(DlgHost& host) : host_(host) {}

  // Drops the dialog in over the dimmed title. Shown again while it is up, it stays as it
  // is: the one dialog counts one open dialog.
  void show();
  bool isShown() const { return shown_; }
  const std::shared_ptr<engine::Button>& updateButton() const { return updateBtn_; }

 private:
  void init();
  void onUpdate();

  DlgHost& host_;  // the parent: it outlives the dialog
  std::shared_ptr<engine::Node> panel_;
  std::shared_ptr<engine::Button> updateBtn_;
  bool shown_ = false;
};
