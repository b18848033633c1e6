#pragma once

#include <cstdint>
#include <string>

#include "Common/DialogHostCore.h"
#include "Common/DlgHost.h"
#include "engine/core/Node.h"

class ScreenLayer;

// The base of the three screen HUDs that host dialogs: a node of the screen (added to its
// layer) that is also that screen's dialog host. `Api` is DlgHost or one of the screens'
// host interfaces derived from it (GameSceneUIApi, WorldSceneUIApi). It answers the dialog
// contract: the open-dialog count that switches the back key off, the shared dim mask, the
// restore stack and the message box. The title builds on it with HostKind::Title, the
// level with HostKind::Level and the map with HostKind::Map.
//
// A host that re-shows dialogs after a hand-over overrides reshowDialog.
template <class Api>
class DialogHost : public engine::Node, public Api {
 public:
  using HostKind = DialogHostCore::HostKind;

  int dlgNest() const override { return core_.dlgNest(); }
  void addDlgNest() override { core_.addDlgNest(); }
  void removeDlgNest() override { core_.removeDlgNest(); }
  void addBlackMask(bool swallow = false) override { core_.addBlackMask(swallow); }
  void removeBlackMask() override { core_.removeBlackMask(); }
  void addTeachBlackMask() override { core_.addTeachBlackMask(); }
  void addBlackMaskWithZOrder(uint8_t alpha, int z) { core_.addBlackMaskWithZOrder(alpha, z); }
  void processDlgOut() override { core_.processDlgOut(); }
  void addRestore(const std::string& name) override { core_.addRestore(name); }
  void restoreDlg() override { core_.restoreDlg(); }
  int restoreCount() const override { return core_.restoreCount(); }
  void dropRestoreTop() override { core_.dropRestoreTop(); }
  void showInfoDlg(const std::string& text) override { core_.showInfoDlg(text); }

  MaskLayer* maskLayer() const { return core_.maskLayer(); }
  InfoDlg* infoDlg() const { return core_.infoDlg(); }
  const std::vector<std::string>& restoreDlgList() const { return core_.restoreDlgList(); }
  ScreenLayer& scene() { return core_.scene(); }

 protected:
  DialogHost(HostKind kind, ScreenLayer& scene, DialogHostCore::Layout layout)
      : core_(kind, *this, *this, scene, layout,
              [this](const std::string& name) { return reshowDialog(name); }) {}

  // Re-shows the dialog of a restore name (its show counts one open dialog again);
  // false when this host has none of that name.
  virtual bool reshowDialog(const std::string& name) {
    (void)name;
    return false;
  }

 private:
  DialogHostCore core_;
};
