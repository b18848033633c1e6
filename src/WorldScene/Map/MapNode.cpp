/*
 * Builds the world map node and keeps it in step with the player's progress. createMap runs init,
 * which loads the button layout, wires the taps, loads the frame pictures around the saved scroll
 * position and sets up the avatar, the friends' heads and the player's picture. Scrolling goes
 * through preloadMap, where window_ says which frame ids to drop and load and frames_ holds the
 * matching sprites. Taps pass to the screen in scene_, while the looks of levels and locks follow
 * gLevelList and gUser. The lists are indexed from 1 and may hold null slots.
 */
#include "WorldScene/Map/MapNode.h"

#include <cstdio>

#include "Common/progress/GameSaver.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/services/SocialServices.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "LoadingScene/StartupHooks.h"
#include "Social/FriendPictures.h"
#include "Social/UrlImageDownloader.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kUserNodeLayout = "WorldScene/UserNode";
constexpr float kProfilePollSeconds = 3.0f;
constexpr float kProfilePictureScale = 0.85f;
constexpr const char* kNumberFont = "Fonts/dtgk_shuzi.png";

// Evaluated while a Map is constructed. init sizes frames_ from the geometry the window keeps, so
// frame ids and slots agree.
MapFrameWindow::Geometry frameGeometry() {
  return {Config.MAP_MAX_FRAME, Config.FIRST_MAP_HEIGHT, Config.COMMON_MAP_HEIGHT,
          Config.MAP_PRELOAD_FRAME};
}

// A level without a mode value counts as not pet and so gets the star icon.
bool levelIsPet(int level) {
  const LevelCell mode = getLevelMode(level);
  return mode && *mode == "pet";
}

// The button's marks (mode icon, stars, number) live in one child, at the button's centre,
// so that they can be rebuilt without touching the button's own picture.
engine::Node& marksOf(engine::Button& button) {
  if (auto marks = button.getChildByName("Marks")) return *marks;
  auto marks = engine::Node::create();
  marks->setName("Marks");
  const engine::Size size = button.getContentSize();
  marks->setPosition(size.width / 2, size.height / 2);
  button.addChild(marks, 1);
  return *marks;
}

// dx and dy count from the button's centre, because Marks itself sits there: (0, -25) puts a level
// number 25 points below the middle.
void addAtCentre(engine::Button& button, const std::shared_ptr<engine::Node>& child, float dx,
                 float dy) {
  child->setPosition(dx, dy);
  marksOf(button).addChild(child);
}

// Asking has a side effect: marksOf creates an empty Marks child when the button has none.
bool hasLevelNumber(engine::Button& button) {
  return marksOf(button).getChildByName("LevelNumber") != nullptr;
}

}  // namespace

Map::Map() : window_(frameGeometry()) {}
Map::~Map() = default;

std::shared_ptr<Map> Map::createMap() {
  auto map = std::make_shared<Map>();
  // Runs after make_shared, not in the constructor: the builders call shared_from_this, which
  // needs a shared_ptr that already owns the map.
  map->init();
  return map;
}

std::string Map::framePicture(int id) {
  return "Tex/map/images/map" + std::to_string(id) + ".png";
}

void Map::init() {
  setName("Map");
  setAnchorPoint({0, 0});
  // One slot more than there are frames, so that an id is its own index: 14 frames give 15 slots
  // and slot 0 stays null.
  frames_.assign(static_cast<size_t>(window_.geometry().frames) + 1, nullptr);

  // Must be loaded before the two builders below, which look up their buttons by name in this
  // layout.
  lvBtnNode_ = loadGameLayout(Res::WorldSceneMapBtn_csb).root;
  addChild(lvBtnNode_, kUiZ);
  buildLevelButtons();
  buildLockButtons();

  // Without a user the map starts at position 0. These first frames load synchronously, so the
  // pictures are in place when init returns.
  const float y = gUser ? static_cast<float>(gUser->MapY) : 0.f;
  for (int id : window_.moveTo(y).load) loadFrameNow(id);

  mapWidth_ = static_cast<float>(Config.MAP_WIDTH);
  mapHeight_ = static_cast<float>(Config.MAP_HEIGHT);
  buildAvatar();
  friendHeads_ = std::make_unique<FriendHeads>(*this);
  // Comes after buildAvatar, which sees to the image slot that the downloaded picture is shown in.
  getUserProfileImage();
}

void Map::buildLevelButtons() {
  lvBtnList_.assign(static_cast<size_t>(Config.LEVEL_TOTAL) + 1, nullptr);
  // The click handlers hold the map weakly. The map owns its buttons and they own their handlers,
  // so a strong pointer here would form a cycle and the map would never be freed.
  std::weak_ptr<Map> weak = std::static_pointer_cast<Map>(shared_from_this());
  for (int i = 1; i <= Config.LEVEL_TOTAL; ++i) {
    auto button = std::dynamic_pointer_cast<engine::Button>(
        UILoader::seekNodeByName(lvBtnNode_, "LvBtn" + std::to_string(i)));
    // A button missing from the layout leaves its slot null and the rest are still built; code
    // that reads lvBtnList_ has to allow for that.
    if (!button) {
      Log::e("%s has no LvBtn%d", Res::WorldSceneMapBtn_csb, i);
      continue;
    }
    // A drag that starts on a button still scrolls the map.
    button->setSwallowTouches(false);
    const bool hard = Config.isHardLevel(i);
    button->loadTextures(hard ? "dtgk_ludian_hard.png" : "dtgk_ludian_guoguan.png",
                         hard ? "dtgk_ludian_hard.png" : "dtgk_ludian_guoguan.png",
                         hard ? "dtgk_ludian_hard2.png" : "dtgk_ludian_weikaiqi.png", true);
    Action::onClick(*button, [weak, i] {
      if (auto self = weak.lock()) self->onLevelTap(i);
    });
    addModeIcon(*button, i);
    lvBtnList_[static_cast<size_t>(i)] = button;
  }
}

void Map::buildLockButtons() {
  const size_t count = Config.MapLockInfo.size();
  lockBtnList_.assign(count + 1, nullptr);
  std::weak_ptr<Map> weak = std::static_pointer_cast<Map>(shared_from_this());
  for (size_t i = 1; i <= count; ++i) {
    auto lock = std::dynamic_pointer_cast<engine::Button>(
        UILoader::seekNodeByName(lvBtnNode_, "Lock" + std::to_string(i)));
    if (!lock) {
      Log::e("%s has no Lock%zu", Res::WorldSceneMapBtn_csb, i);
      continue;
    }
    lock->setSwallowTouches(false);
    const int index = static_cast<int>(i);
    Action::onClick(*lock, [weak, index] {
      if (auto self = weak.lock()) self->onLockTap(index);
    });
    // The player's record gets the same button, under the same index that lockOpen looks up.
    if (gUser) gUser->mapLock[index].lock = lock;
    lockBtnList_[i] = lock;
  }
}

void Map::buildAvatar() {
  // An avatar that is still alive from an earlier map is taken over with its image slot; otherwise
  // a new one is loaded and recorded in gUser for the next map.
  if (gUser && gUser->userFlag.lock()) {
    userFlag_ = gUser->userFlag.lock();
  } else {
    userFlag_ = loadGameLayout(kUserNodeLayout).root;
    if (gUser) {
      gUser->userFlag = userFlag_;
      gUser->userFlagImageNode = UILoader::seekNodeByName(userFlag_, "ImageNode");
    }
  }
  userFlag_->setVisible(false);
  // A reused avatar may still hang under its former parent, and a node can have one parent at a
  // time, so it is detached before it is added here.
  userFlag_->removeFromParent(false);
  addChild(userFlag_, kUiZ + 1);
}

void Map::onLevelTap(int level) {
  auto scene = scene_.lock();
  // Buttons let touches through to the map, so a scroll can end as a click on one. touchMoved
  // filters those out, and without a screen the tap is dropped.
  if (!scene || scene->touchMoved()) return;
  scene->doLvEnter(level);
}

void Map::onLockTap(int lock) {
  auto scene = scene_.lock();
  if (!scene || scene->touchMoved() || lockOpen(lock)) return;
  scene->doLockBtnClick(lock);
}

bool Map::lockOpen(int lock) const {
  if (!gUser) return false;
  // Looked up with find, so that asking about a lock adds no entry; a lock without an entry counts
  // as closed.
  auto it = gUser->MapLockUnlocked.find(lock);
  return it != gUser->MapLockUnlocked.end() && it->second;
}

// ---- Frames ----

void Map::preloadMap(float y) {
  const MapFrameWindow::Move move = window_.moveTo(y);
  // Frames that leave the window are released before new ones are requested, which keeps fewer
  // pictures in memory at once.
  for (int id : move.free) freeFrame(id);
  for (int id : move.load) loadFrameLater(id);
}

void Map::loadFrameNow(int id) {
  if (!gTextureCache) return;
  placeFrame(id, gTextureCache->addImage(framePicture(id)));
}

void Map::loadFrameLater(int id) {
  if (!gTextureCache) return;
  // The answer may come after the map is gone, hence the weak pointer. It may also come after the
  // window has moved on, so the callback asks the window again whether the frame is still wanted.
  std::weak_ptr<Map> weak = std::static_pointer_cast<Map>(shared_from_this());
  gTextureCache->addImageAsync(framePicture(id),
                               [weak, id](const std::shared_ptr<engine::Texture>& texture) {
                                 auto self = weak.lock();
                                 if (!self) return;
                                 if (!self->window_.present(id)) {
                                   // Freed while it loaded: the picture goes again.
                                   if (gTextureCache)
                                     gTextureCache->removeTextureForKey(framePicture(id));
                                   return;
                                 }
                                 // A frame that left the window and came back while loading can
                                 // have two requests under way. The first answer places the sprite
                                 // and the second stops here, so no sprite is stacked on another.
                                 if (self->frames_[static_cast<size_t>(id)]) return;
                                 self->placeFrame(id, texture);
                               });
}

void Map::placeFrame(int id, const std::shared_ptr<engine::Texture>& texture) {
  auto sprite = engine::Sprite::createWithTexture(texture);
  sprite->setPosition(static_cast<float>(window_.centreX()),
                      static_cast<float>(window_.centreY(id)));
  // Below the default order 0 and well below the buttons at kUiZ, so the pictures stay in the
  // background.
  addChild(sprite, -1);
  frames_[static_cast<size_t>(id)] = sprite;
}

void Map::freeFrame(int id) {
  // The slot is null when the frame's picture has not arrived yet. The cache entry is dropped
  // either way, as the cache would otherwise keep the texture alive after the sprite is gone.
  auto& sprite = frames_[static_cast<size_t>(id)];
  if (sprite) {
    sprite->removeFromParent();
    sprite.reset();
  }
  if (gTextureCache) gTextureCache->removeTextureForKey(framePicture(id));
}

std::shared_ptr<engine::Sprite> Map::frameSprite(int id) const {
  if (id < 1 || id >= static_cast<int>(frames_.size())) return nullptr;
  return frames_[static_cast<size_t>(id)];
}

// ---- Buttons ----

void Map::addModeIcon(engine::Button& button, int level) {
  auto icon = engine::Sprite::createWithSpriteFrameName(levelIsPet(level) ? "dtgk_jiaoyin.png"
                                                                          : "dtgk_xingxing.png");
  addAtCentre(button, icon, 0, 12);
}

void Map::addLevelNumber(engine::Button& button, int level) {
  auto number = engine::LabelAtlas::create(std::to_string(level), kNumberFont, 20, 28, '.');
  number->setAnchorPoint({0.5f, 0.5f});
  number->setName("LevelNumber");
  addAtCentre(button, number, 0, -25);
}

// Marks are thrown away and rebuilt for each level that has both a button and a record, so
// repeated calls don't pile up icons or stars. A locked level keeps its mode icon alone; an open
// one gets its number, and a passed one its stars as well.
void Map::updateLvPoints() {
  if (!gLevelList) return;
  struct StarPlace {
    float dx, dy, scale, rotation;
  };
  static const StarPlace kStars[3] = {{-25, 40, 0.95f, -35}, {0, 50, 1, 0}, {25, 40, 0.95f, 35}};
  for (int i = 1; i <= Config.LEVEL_TOTAL; ++i) {
    const auto& button = lvBtnList_[static_cast<size_t>(i)];
    if (!button || !gLevelList->has(i)) continue;
    button->removeChildByName("Marks");
    addModeIcon(*button, i);
    const LevelRecord& record = gLevelList->at(i);
    if (record.locked) {
      button->setEnabled(false);
      continue;
    }
    button->setEnabled(true);
    if (record.passed) {
      // Capped by the three places in kStars: a record of 2 fills the left and middle places, and
      // a record of 5 still draws three stars.
      for (int s = 0; s < std::min(record.star, 3); ++s) {
        auto star = engine::Sprite::createWithSpriteFrameName("dtgk_xing_zhong.png");
        star->setScale(kStars[s].scale);
        star->setRotation(kStars[s].rotation);
        addAtCentre(*button, star, kStars[s].dx, kStars[s].dy);
      }
    }
    addLevelNumber(*button, i);
  }
}

void Map::updateLocks() {
  for (size_t i = 1; i < lockBtnList_.size(); ++i) {
    if (lockBtnList_[i] && lockOpen(static_cast<int>(i))) lockBtnList_[i]->setEnabled(false);
  }
}

engine::Vec2 Map::levelButtonPosition(int level) const {
  if (level < 1 || level >= static_cast<int>(lvBtnList_.size()) ||
      !lvBtnList_[static_cast<size_t>(level)]) {
    // Stands in for a level without a button: the bottom of the map, at half of its default width
    // of 720.
    return {360, 0};
  }
  return lvBtnList_[static_cast<size_t>(level)]->getPosition();
}

// With a button at (300, 1000) and the default height of 80 this gives (300, 1080).
engine::Vec2 Map::avatarPosition(int level, float above) const {
  const engine::Vec2 p = levelButtonPosition(level);
  return {p.x, p.y + above};
}

void Map::showCurrentLv() {
  if (!gUser) return;
  const int level = gUser->Level;
  // A level outside the list changes no button or record, but the glow below is still made, at the
  // fallback place of levelButtonPosition.
  if (level >= 1 && level < static_cast<int>(lvBtnList_.size()) &&
      lvBtnList_[static_cast<size_t>(level)]) {
    auto& button = lvBtnList_[static_cast<size_t>(level)];
    button->setEnabled(true);
    button->setSwallowTouches(false);
    if (gLevelList && gLevelList->has(level)) gLevelList->at(level).locked = false;
    // updateLvPoints gives a locked level no number, so a level opened here may still lack one;
    // the check prevents a second.
    if (!hasLevelNumber(*button)) addLevelNumber(*button, level);
  }
  // The old glow goes first, so that moving to another level leaves a single emitter on the map.
  removeCurrentLvAnim();
  currentLevelEmitter_ = engine::ParticleSystem::createWithFile("Particle/current_lv.plist");
  if (!currentLevelEmitter_) return;
  if (gTextureCache)
    currentLevelEmitter_->setTexture(gTextureCache->addImage("Particle/guangquan4.png"));
  currentLevelEmitter_->setLife(0.8f);
  currentLevelEmitter_->setDuration(-1);
  currentLevelEmitter_->setEmissionRate(5);
  currentLevelEmitter_->setPosition(levelButtonPosition(level));
  // One layer under the buttons: the glow is at 9, the buttons at 10, the avatar at 11 and the
  // opening burst at 12.
  addChild(currentLevelEmitter_, kUiZ - 1);
}

void Map::removeCurrentLvAnim() {
  if (!currentLevelEmitter_) return;
  currentLevelEmitter_->removeFromParent();
  currentLevelEmitter_.reset();
}

void Map::showLvOpenEffect(int lv) {
  PlayEffect(Res::LevelOpenEffect);
  if (auto burst = engine::ParticleSystem::createWithFile("Particle/lv_open.plist")) {
    if (gTextureCache) burst->setTexture(gTextureCache->addImage("Particle/xx2.png"));
    // The burst removes itself when it ends, which is why no field keeps it, unlike the glow.
    burst->setAutoRemoveOnFinish(true);
    const engine::Vec2 p = levelButtonPosition(lv);
    burst->setPosition(p.x, p.y + 24);
    addChild(burst, kUiZ + 2);
  }
  if (lv >= 1 && lv < static_cast<int>(lvBtnList_.size()) && lvBtnList_[static_cast<size_t>(lv)]) {
    auto& button = lvBtnList_[static_cast<size_t>(lv)];
    if (!hasLevelNumber(*button)) addLevelNumber(*button, lv);
  }
}

void Map::openFirstLevel() {
  if (lvBtnList_.size() > 1 && lvBtnList_[1]) {
    lvBtnList_[1]->setEnabled(true);
    lvBtnList_[1]->setSwallowTouches(false);
  }
  // The record in memory and the saved one are both changed, so the level is open in this run and
  // after a restart.
  if (gLevelList && gLevelList->has(1)) gLevelList->at(1).locked = false;
  if (gUser) gUser->saver().saveBool(levelLockedKey(1), false);

  std::weak_ptr<Map> weak = std::static_pointer_cast<Map>(shared_from_this());
  // The avatar's entrance below takes 0.4 + 0.2 + 0.1 = 0.7 s, so the glow starts just after it
  // has landed.
  delayCall(
      0.8f,
      [weak] {
        if (auto self = weak.lock()) self->showCurrentLv();
      },
      *this);

  // Clears whatever the avatar was doing, since an older movement would fight with the entrance
  // that starts at scale 0.
  userFlag_->stopAllActions();
  userFlag_->setAnchorPoint({0.5f, 0.5f});
  userFlag_->setPosition(avatarPosition(1, 100));
  userFlag_->setScale(0);
  userFlag_->setVisible(true);
  using namespace engine;
  userFlag_->runAction(
      Sequence::create(DelayTime::create(0.4f), ScaleTo::create(0.2f, 1.2f),
                       ScaleTo::create(0.1f, 1.0f), CallFunc::create([weak] {
                         auto self = weak.lock();
                         if (!self) return;
                         // Started from the callback because an endless action can't be followed
                         // by another in a sequence. Each round goes 12 points up and 12 down in 2
                         // s, so the avatar doesn't drift.
                         self->userFlag_->runAction(RepeatForever::create(Sequence::create(
                             MoveBy::create(1, {0, 12}), MoveBy::create(1, {0, -12}))));
                       })));
}

// ---- The player's picture ----

void Map::getUserProfileImage() {
  // A timer that is already running ends the call here, so repeated calls don't start a second
  // poll.
  if (profilePoll_ != 0 || !gUser || !hasHostServices() || !hostServices().bridge.isAndroid())
    return;
  FacebookHelperApi* facebook = StartupHooks::facebookHelper();
  if (!facebook || !facebook->isFacebookLoggedIn().value_or(false)) return;
  if (!gUser->ImageUrl.empty()) {
    tryUserProfileImage();  // known already: one download and no timer
    return;
  }
  profilePoll_ = schedule(
      [this](float) {
        if (!gUser || gUser->ImageUrl.empty()) return;
        // Stopped before the download starts, so that later ticks don't request the same picture
        // again.
        stopUserProfileImagePoll();
        tryUserProfileImage();
      },
      kProfilePollSeconds, "getUserProfileImage");
}

// Needs gUser to be set and its ImageUrl filled; both callers check this first. The image slot is
// held weakly, as the avatar may be gone when the answer comes.
void Map::tryUserProfileImage() {
  std::weak_ptr<engine::Node> slot = gUser->userFlagImageNode;
  UrlImageDownloader::create()->downloadImageFromWeb(
      gUser->ImageUrl,
      [slot](int status, int, const engine::PixelImage& picture) {
        // gUser and the id are checked again because they can change while the download runs, and
        // the id is the key the picture is cached under.
        if (status != 200 || !gUser || gUser->FacebookID.empty()) {
          Log::i("can not download user profile image");
          return;
        }
        auto texture = cachePicture(gUser->FacebookID, picture);
        if (auto node = slot.lock()) FriendPictures::show(*node, texture, kProfilePictureScale);
      },
      UrlImageDownloader::kOwnPictureTag, slot);
}

bool Map::placeFriendHead(const std::string& friendId, int level,
                          const std::shared_ptr<engine::Texture>& picture) {
  if (!gUser || level < 1 || level >= static_cast<int>(lvBtnList_.size()) ||
      !lvBtnList_[static_cast<size_t>(level)]) {
    return false;
  }
  return friendHeads_->place(gUser->FacebookID, friendId, picture, avatarPosition(level));
}

void Map::stopUserProfileImagePoll() {
  if (profilePoll_ != 0) unschedule("getUserProfileImage");
  // Zero means no timer, which lets getUserProfileImage start a new poll later.
  profilePoll_ = 0;
}
