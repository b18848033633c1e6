#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/dialogs/DlgNestCounter.h"

class DlgHost;
class InfoDlg;
class MaskLayer;
class ScreenLayer;

namespace engine {
class Node;
}

// The non-template half of ScreenDlgHost, which forwards to it: the open-dialog count
// with the screen's back-key switch, the one shared dim mask as a child of the host node,
// the restore stack and the message box.
class ScreenDlgHostCore final {
 public:
  using HostKind = DlgNestCounter::HostKind;
  // Re-shows the dialog of a restore name; false when the host has none of that name.
  using Reshow = std::function<bool(const std::string& name)>;

  struct Layout {
    int maskZ = 120;     // the dim mask in the host
    int infoDlgZ = 200;  // the message box in the host
  };

  // `hostNode` and `host` are the same object (ScreenDlgHost); `scene` is the screen that owns
  // it and holds the back-key switch. All three outlive the core.
  ScreenDlgHostCore(HostKind kind, engine::Node& hostNode, DlgHost& host, ScreenLayer& scene,
                    Layout layout, Reshow reshow);
  ~ScreenDlgHostCore();
  ScreenDlgHostCore(const ScreenDlgHostCore&) = delete;
  ScreenDlgHostCore& operator=(const ScreenDlgHostCore&) = delete;

  HostKind kind() const { return counter_.kind(); }
  ScreenLayer& scene() { return scene_; }

  int dlgNest() const { return counter_.dlgNest(); }
  void addDlgNest() { counter_.addDlgNest(); }
  void removeDlgNest() { counter_.removeDlgNest(); }

  // The shared mask at alpha BLACK_MASK_ALPHA, made when there is none. Touches pass, except
  // on the map when `swallow` is asked for (the side panel).
  void addBlackMask(bool swallow);
  // The same at `alpha` and drawing order `z` (a dialog that sits below the usual mask).
  void addBlackMaskWithZOrder(uint8_t alpha, int z);
  // A fully transparent mask that lets touches through, for teaching.
  void addTeachBlackMask();
  // Removes the mask when the host's rule allows (title and map: only with no dialog open).
  void removeBlackMask() { counter_.removeBlackMask(); }
  MaskLayer* maskLayer() const { return mask_.get(); }

  void processDlgOut() { counter_.processDlgOut(); }
  void addRestore(const std::string& name) { counter_.addRestore(name); }
  void restoreDlg() { counter_.restoreDlg(); }
  void dropRestoreTop() { counter_.dropRestoreTop(); }
  int restoreCount() const { return counter_.restoreCount(); }
  const std::vector<std::string>& restoreDlgList() const { return counter_.restoreDlgList(); }

  // The message box, made on first use.
  void showInfoDlg(const std::string& text);
  InfoDlg* infoDlg() const { return infoDlg_.get(); }

 private:
  void addMask(uint8_t alpha, bool touchable, int z);
  void dropMask();

  engine::Node& hostNode_;
  DlgHost& host_;
  ScreenLayer& scene_;
  Layout layout_;
  DlgNestCounter counter_;
  std::shared_ptr<MaskLayer> mask_;
  std::shared_ptr<InfoDlg> infoDlg_;
};
