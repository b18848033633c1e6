// The map under the finger: drag, glide, and the scripted moves: the walk of the avatar to
// a newly opened level and the opening of level 1 at the first start.
#include "Common/dialogs/MaskLayer.h"
#include "Common/progress/SaveFlags.h"
#include "Common/progress/User.h"
#include "Common/run/GameTrace.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Conf/MotionTimes.h"
#include "WorldScene/Hud/WorldSceneUI.h"
#include "WorldScene/Map/MapScroll.h"
#include "WorldScene/WorldScene.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/core/actions/Actions.h"

namespace {

double monotonicNow() {
  return engine::director().clock().uptime();
}

}  // namespace

MapBounds WorldScene::bounds() const {
  MapBounds b;
  if (mapNode_) {
    b.mapWidth = mapNode_->mapWidth();
    b.mapHeight = mapNode_->mapHeight();
  }
  b.visibleOrigin = gVisibleOrigin;
  b.visibleSize = gVisibleSize;
  return b;
}

void WorldScene::moveMapTo(engine::Vec2 position, bool glide) {
  const engine::Vec2 p = glide ? clampGlide(position, bounds()) : clampDrag(position, bounds());
  mapNode_->preloadMap(p.y);
  mapNode_->setPosition(p);
}

bool WorldScene::onTouchBegan(const engine::Touch& touch) {
  touchDownTime_ = monotonicNow();
  touchDown_ = lastTouch_ = touch.location;
  dragSpeedX_ = dragSpeedY_ = 0;
  touchMoved_ = false;
  if (currentStory_ > 0) {
    turnStoryPage();
    touchClaimed_ = false;
    return false;
  }
  touchClaimed_ = true;
  return true;
}

void WorldScene::onTouchMoved(const engine::Touch& touch) {
  if (!touchClaimed_ || !mapNode_) return;
  const engine::Vec2 p = touch.location;
  if (isDrag(touchDown_, p)) touchMoved_ = true;
  const engine::Vec2 at = mapNode_->getPosition();
  moveMapTo({at.x + p.x - lastTouch_.x, at.y + p.y - lastTouch_.y}, false);
  lastTouch_ = p;
}

void WorldScene::onTouchEnded(const engine::Touch& touch) {
  if (!touchClaimed_ || !mapNode_) return;
  touchClaimed_ = false;
  lastTouch_ = touch.location;
  if (gUser) {
    gUser->saveFloat("MapX", mapNode_->getPositionX(), SaveFlags::localOnly());
    gUser->saveFloat("MapY", mapNode_->getPositionY(), SaveFlags::localOnly());
  }
  dragDis_ = {lastTouch_.x - touchDown_.x, lastTouch_.y - touchDown_.y};
  const double d = monotonicNow() - touchDownTime_;
  dragSpeedX_ = releaseSpeed(dragDis_.x, d);
  dragSpeedY_ = releaseSpeed(dragDis_.y, d);
  touchMoved_ = false;
}

void WorldScene::update(float dt) {
  (void)dt;
  onUpdate();
}

void WorldScene::onUpdate() {
  if (!mapNode_) return;
  dragSpeedX_ = glideSpeedStep(dragDis_.x, dragSpeedX_);
  dragSpeedY_ = glideSpeedStep(dragDis_.y, dragSpeedY_);
  if (dragSpeedX_ == 0 && dragSpeedY_ == 0) return;
  const engine::Vec2 at = mapNode_->getPosition();
  moveMapTo({at.x + dragSpeedX_, at.y + dragSpeedY_}, true);
}

// ---- The walk ----

void WorldScene::doMoveForward() {
  if (!gUser || !mapNode_) return;
  User& user = *gUser;
  lvToEnter_ = user.Level;
  if (user.Level < 2) {  // nothing to walk from: the level simply opens
    user.moveForward = false;
    mapFollowCallback();
    return;
  }
  const std::shared_ptr<engine::Node>& flag = mapNode_->userFlag();
  using namespace engine;
  flag->stopAllActions();
  flag->setScale(1);
  flag->setVisible(true);
  flag->setAnchorPoint({0.5f, 0.5f});
  flag->setPosition(mapNode_->avatarPosition(user.Level - 1));
  std::weak_ptr<Node> weak = shared_from_this();
  flag->runAction(
      Sequence::create(MoveTo::create(kWalkMoveSeconds, mapNode_->avatarPosition(user.Level)),
                       CallFunc::create([weak] {
                         if (auto self = weak.lock())
                           static_cast<WorldScene*>(self.get())->mapFollowCallback();
                       })));
  const float rise =
      mapNode_->levelButtonPosition(user.Level).y - mapNode_->levelButtonPosition(user.Level - 1).y;
  mapNode_->preloadMap(static_cast<float>(user.MapY) + rise + 50);
  mapNode_->setPosition(static_cast<float>(user.MapX),
                        static_cast<float>(user.MapY) + gVisibleOrigin.y);
  const Rect boundary{{0, 1}, {mapNode_->mapWidth(), mapNode_->mapHeight() + 80}};
  mapNode_->runAction(Follow::create(flag, boundary));
  user.moveForward = false;
  user.saveInt("LastLevel", user.Level);
}

void WorldScene::mapFollowCallback() {
  if (!mapNode_ || !gUser) return;
  mapNode_->stopAllActions();
  gUser->MapX = mapNode_->getPositionX();
  gUser->MapY = mapNode_->getPositionY();
  mapNode_->preloadMap(mapNode_->getPositionY());
  const int level = gUser->Level;
  traceWalk(level);
  mapNode_->showLvOpenEffect(level);
  std::weak_ptr<engine::Node> weak = shared_from_this();
  auto self = [weak]() -> WorldScene* {
    auto node = weak.lock();
    return node ? static_cast<WorldScene*>(node.get()) : nullptr;
  };
  delayCall(
      kWalkMarkerDelay,
      [self] {
        WorldScene* scene = self();
        if (!scene) return;
        scene->mapNode_->showCurrentLv();
        delayCall(
            kWalkBobDelay,
            [self] {
              WorldScene* s = self();
              if (!s) return;
              using namespace engine;
              s->mapNode_->userFlag()->runAction(RepeatForever::create(
                  Sequence::create(MoveBy::create(1, {0, 12}), MoveBy::create(1, {0, -12}))));
            },
            *scene);
      },
      *this);
  walkEntryTimer_ =
      scheduleOnce([this](float) { mapFollowEnterLevel(); }, kWalkEntryDelay, "walkEntry");
}

void WorldScene::mapFollowEnterLevel() {
  unschedule("walkEntry");
  walkEntryTimer_ = 0;
  enableKeyboard();
  ui_->doLvEnter(lvToEnter_);
  // The entry dialog has taken the walk mask away as it opened; whatever opened instead
  // (the wheel, buy lives, or nothing) must not leave the map shut under it either.
  removeForwardMask();
}

void WorldScene::startFirstGame() {
  if (!gameStart_ && mapNode_) {
    gameStart_ = true;
    mapNode_->showLvOpenEffect(1);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    delayCall(
        kFirstLevelOpenDelay,
        [weak] {
          if (auto self = weak.lock())
            static_cast<WorldScene*>(self.get())->mapNode_->openFirstLevel();
        },
        *this);
  }
  enableKeyboard();
}
