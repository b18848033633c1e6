/*
 * Owns a screen's single dim mask and single message box, and leaves the counting rules to the
 * counter. The counter reaches back through three callbacks, for the keyboard switch, the mask
 * removal and the re-show of a dialog. The different mask requests all end in addMask, where the
 * first one wins until dropMask has run.
 */
#include "Common/dialogs/ScreenDlgHostCore.h"

#include <utility>

#include "Common/dialogs/InfoDlg.h"
#include "Common/dialogs/MaskLayer.h"
#include "Common/scenes/ScreenLayer.h"
#include "Conf/Config.h"
#include "engine/core/Node.h"

ScreenDlgHostCore::ScreenDlgHostCore(HostKind kind, engine::Node& hostNode, DlgHost& host,
                                     ScreenLayer& scene, Layout layout, Reshow reshow)
    : hostNode_(hostNode),
      host_(host),
      scene_(scene),
      layout_(layout),
      counter_(kind, DlgNestCounter::Actions{
                         [this](bool on) {
                           if (on) {
                             scene_.enableKeyboard();
                           } else {
                             scene_.disableKeyboard();
                           }
                         },
                         [this] { dropMask(); },
                         std::move(reshow),
                     }) {}

ScreenDlgHostCore::~ScreenDlgHostCore() = default;

void ScreenDlgHostCore::addBlackMask(bool swallow) {
  // Only the map honours `swallow`; for the other kinds the mask stays touchable even when it is
  // true.
  const bool touchable = !(swallow && kind() == HostKind::Map);
  addMask(static_cast<uint8_t>(Config.BLACK_MASK_ALPHA), touchable, layout_.maskZ);
}

void ScreenDlgHostCore::addBlackMaskWithZOrder(uint8_t alpha, int z) {
  addMask(alpha, true, z);
}

void ScreenDlgHostCore::addTeachBlackMask() {
  addMask(0, true, layout_.maskZ);
}

void ScreenDlgHostCore::addMask(uint8_t alpha, bool touchable, int z) {
  // A mask already up keeps its own alpha and z: asking for the transparent teaching mask while a
  // dim one is there leaves the dim one.
  if (mask_) return;
  mask_ = MaskLayer::create(alpha, touchable);
  hostNode_.addChild(mask_, z);
}

void ScreenDlgHostCore::dropMask() {
  if (!mask_) return;
  mask_->removeFromParent();
  // Clearing the pointer is what lets the next addMask build a new mask.
  mask_.reset();
}

void ScreenDlgHostCore::showInfoDlg(const std::string& text) {
  if (!infoDlg_) {
    infoDlg_ = InfoDlg::create(host_);
    // Attached once and kept, so later calls reuse the same node and only run show on it.
    hostNode_.addChild(infoDlg_, layout_.infoDlgZ);
  }
  infoDlg_->show(text);
}
