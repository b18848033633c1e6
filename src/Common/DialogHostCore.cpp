/*
 * Ties the counting rules of DlgNestCounter to real nodes. The counter decides when the back key
 * switches and when the mask goes; the callbacks given to it here carry that out. Mask and message
 * box are children of the host node, made when first asked for.
 */
#include "Common/DialogHostCore.h"

#include <utility>

#include "Common/ScreenLayer.h"
#include "Conf/Config.h"
#include "MaskLayer.h"
#include "Widgets/InfoDlg.h"
#include "engine/core/Node.h"

DialogHostCore::DialogHostCore(HostKind kind, engine::Node& hostNode, DlgHost& host,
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

DialogHostCore::~DialogHostCore() = default;

void DialogHostCore::addBlackMask(bool swallow) {
  // Only a map host asked to swallow gets a mask that is not touchable; elsewhere the flag changes
  // nothing.
  const bool touchable = !(swallow && kind() == HostKind::Map);
  addMask(static_cast<uint8_t>(Config.BLACK_MASK_ALPHA), touchable, layout_.maskZ);
}

void DialogHostCore::addBlackMaskWithZOrder(uint8_t alpha, int z) {
  addMask(alpha, true, z);
}

void DialogHostCore::addTeachBlackMask() {
  addMask(0, true, layout_.maskZ);
}

void DialogHostCore::addMask(uint8_t alpha, bool touchable, int z) {
  // The first mask wins: a later request with another alpha or z has no effect until dropMask has
  // run.
  if (mask_) return;
  mask_ = MaskLayer::create(alpha, touchable);
  hostNode_.addChild(mask_, z);
}

void DialogHostCore::dropMask() {
  if (!mask_) return;
  mask_->removeFromParent();
  mask_.reset();
}

void DialogHostCore::showInfoDlg(const std::string& text) {
  // The box is built once and reused, so later calls only show new text.
  if (!infoDlg_) {
    infoDlg_ = InfoDlg::create(host_);
    hostNode_.addChild(infoDlg_, layout_.infoDlgZ);
  }
  infoDlg_->show(text);
}
