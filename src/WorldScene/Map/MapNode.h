#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WorldScene/Map/FriendHeads.h"
#include "WorldScene/Map/MapFrameWindow.h"
#include "engine/core/Node.h"

namespace engine {
class Button;
class ParticleSystem;
class Sprite;
}  // namespace engine

// What the map node asks of the map screen that shows it: whether the touch that ends on a
// button was a drag, and where taps on level and lock buttons go.
class MapTapTarget {
 public:
  virtual ~MapTapTarget() = default;
  virtual bool touchMoved() const = 0;
  virtual void doLvEnter(int level) = 0;
  virtual void doLockBtnClick(int lock) = 0;
};

// The world map (class `Map` of the game): the 14 map pictures, of which only the five
// around the view are held, the 195 level buttons and the episode locks of the layout
// WorldScene/MapButtons, the player's avatar and the map's effects. Made once at start-up
// (gMapNode) and attached to every map screen, so it outlives scenes.
class Map final : public engine::Node {
 public:
  static constexpr int kUiZ = 10;  // buttons, locks, avatar and effects
  static constexpr float kAvatarAbove = 80;

  // Builds the node: buttons, locks, the frames around the saved scroll position (loaded at
  // once) and the avatar.
  static std::shared_ptr<Map> createMap();
  Map();
  ~Map() override;

  // The screen that shows the node now; taps go there. Not owned.
  void setScene(std::weak_ptr<MapTapTarget> scene) { scene_ = std::move(scene); }

  // Moves the window of held pictures to the frame of node position y.
  void preloadMap(float y);
  // Rebuilds the look, marks and touch of every level button from the level records.
  void updateLvPoints();
  // Opened locks stop taking touches.
  void updateLocks();
  // The button of the current level opens and the glow marks it.
  void showCurrentLv();
  void removeCurrentLvAnim();
  // Sound, burst and number on the button of level lv.
  void showLvOpenEffect(int lv);
  // The first start: level 1 opens, its record is saved unlocked, the avatar comes in.
  void openFirstLevel();
  // The player's picture on the avatar, once the Facebook address is known (Android).
  // Every 3 s until the address is known, then one download; stopped when the map exits.
  void getUserProfileImage();
  void stopUserProfileImagePoll();
  bool userProfileImagePollRunning() const { return profilePoll_ != 0; }

  // A friend's head with `picture` above the button of `level`, for the player's current
  // Facebook account. Nothing for a level without a button or a friend with a head.
  bool placeFriendHead(const std::string& friendId, int level,
                       const std::shared_ptr<engine::Texture>& picture);
  FriendHeads& friendHeads() { return *friendHeads_; }

  // The avatar stands this far above the centre of a level's button.
  engine::Vec2 avatarPosition(int level, float above = kAvatarAbove) const;
  engine::Vec2 levelButtonPosition(int level) const;

  float mapWidth() const { return mapWidth_; }
  float mapHeight() const { return mapHeight_; }
  // Index 1..195 (index 0 empty).
  const std::vector<std::shared_ptr<engine::Button>>& lvBtnList() const { return lvBtnList_; }
  const std::vector<std::shared_ptr<engine::Button>>& lockBtnList() const { return lockBtnList_; }
  const std::shared_ptr<engine::ParticleSystem>& currentLevelEmitter() const {
    return currentLevelEmitter_;
  }
  const std::shared_ptr<engine::Node>& userFlag() const { return userFlag_; }
  const MapFrameWindow& frameWindow() const { return window_; }
  // The sprite of frame id, or null while it is absent or still loading.
  std::shared_ptr<engine::Sprite> frameSprite(int id) const;
  static std::string framePicture(int id);

 private:
  void init();
  void buildLevelButtons();
  void buildLockButtons();
  void buildAvatar();
  void loadFrameNow(int id);
  void loadFrameLater(int id);
  void freeFrame(int id);
  void placeFrame(int id, const std::shared_ptr<engine::Texture>& texture);
  void addLevelNumber(engine::Button& button, int level);
  void addModeIcon(engine::Button& button, int level);
  void onLevelTap(int level);
  void onLockTap(int lock);
  bool lockOpen(int lock) const;

  std::weak_ptr<MapTapTarget> scene_;
  MapFrameWindow window_;
  std::vector<std::shared_ptr<engine::Sprite>> frames_;  // index 1..14
  std::shared_ptr<engine::Node> lvBtnNode_;
  std::vector<std::shared_ptr<engine::Button>> lvBtnList_;
  std::vector<std::shared_ptr<engine::Button>> lockBtnList_;
  std::shared_ptr<engine::Node> userFlag_;
  std::shared_ptr<engine::ParticleSystem> currentLevelEmitter_;
  void tryUserProfileImage();
  uint64_t profilePoll_ = 0;
  std::unique_ptr<FriendHeads> friendHeads_;
  float mapWidth_ = 720;
  float mapHeight_ = 8800;
};
