/*
 * Carries the state and steps that booster shops share: the name on show, the shown flag, the
 * parked position and the hand-over to the next dialog. openFor has to run first, because record()
 * and putIcon() work from the name it stores.
 */
#include "Widgets/BoosterShopBase.h"

#include "Common/dialogs/DlgHost.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "engine/nodes/Sprite.h"

void BoosterShopBase::park() {
  // Stopped first, so a slide still running cannot move the dialog away from its parked place.
  stopAllActions();
  shown_ = false;
  setVisible(false);
  setPosition(gUpDlgPos);
}

void BoosterShopBase::openFor(const std::string& name) {
  name_ = name;
  services_.user.purchasingBooster = name;
  stopAllActions();
  shown_ = true;
  setVisible(true);
  // Still at the parked place: the derived dialog runs the slide in itself.
  setPosition(gUpDlgPos);
  host_.addBlackMask();
  host_.addDlgNest();
}

const BoosterRecord* BoosterShopBase::record() const {
  auto it = services_.config.Booster.find(name_);
  if (it == services_.config.Booster.end()) {
    Log::e("shop: no booster record %s", name_.c_str());
    return nullptr;
  }
  // Points into the config's own table; the caller must not delete it.
  return &it->second;
}

void BoosterShopBase::putIcon(const std::string& holder, float scale) {
  auto node = find(holder);
  const BoosterRecord* r = record();
  // Tested before the holder is cleared, so an unknown booster leaves the old icon. A missing
  // sprite frame, found later, leaves the holder empty.
  if (!node || !r) return;
  node->removeAllChildren();
  auto icon = engine::Sprite::createWithSpriteFrameName(r->Icon);
  if (!icon) return;
  icon->setScale(scale);
  node->addChild(icon);
}

void BoosterShopBase::purchaseHideAndThen(bool keepCount, Callback then) {
  // Parking clears `shown_` at once, so another tap before the next frame finds the shop closed.
  park();
  if (!keepCount) host_.removeDlgNest();
  nextFrame(std::move(then));
}
