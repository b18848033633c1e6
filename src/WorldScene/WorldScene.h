#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Common/screens/MapServices.h"
#include "WorldScene/Map/MapNode.h"
#include "WorldScene/Map/MapScroll.h"
#include "engine/core/Layer.h"

namespace engine {
class EventListenerKey;
class EventListenerTouch;
class Scene;
struct Touch;
}  // namespace engine

class FacebookHelperApi;
class MaskLayer;
class WorldSceneUI;

// The world map screen: built anew on every visit (from the title, after a level, after a
// restore). Its entry refreshes the lives, puts the retained map node back on screen,
// starts the map's timers, and then shows the player one thing first: the walk to a newly
// opened level, the story of the first start, or the entry's offers by priority. It owns
// the back key, the drag and glide of the map and the walk of the avatar.
//
// The lives and countdowns are in WorldSceneLives.cpp, touches, glide and walk in
// WorldSceneMotion.cpp.
class WorldScene final : public engine::Layer, public WorldSceneApi, public MapTapTarget {
 public:
  static constexpr const char* kSceneName = "WorldScene";

  static std::shared_ptr<engine::Scene> createScene();
  static std::shared_ptr<WorldScene> create();
  WorldScene();
  ~WorldScene() override;

  // ---- WorldSceneApi ----
  void restoreProgress() override;
  void updateLife() override;
  void initLife() override;
  void addUserLife(int n) override;
  void setUnlimitedLife(double hours) override;
  WorldSceneUIApi* worldUi() override;
  void enableKeyboard() override { keyboardEnabled_ = true; }
  void disableKeyboard() override { keyboardEnabled_ = false; }
  bool keyboardEnabled() const override { return keyboardEnabled_; }

  // ---- The map's countdowns, once a second ----
  void updateEpisode();
  void updateOnSale();

  // ---- Motion ----
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
  void onUpdate();
  // The avatar walks from the level before `Level` to it; the level's entry follows.
  void doMoveForward();
  void mapFollowCallback();
  void mapFollowEnterLevel();
  void startFirstGame();
  bool touchMoved() const override { return touchMoved_; }
  void setTouchMoved(bool moved) { touchMoved_ = moved; }

  // ---- Taps from the map node ----
  void doLvEnter(int level) override;
  void doLockBtnClick(int lock) override;

  // The Facebook connect dialog after a login and after a logout on the map.
  void processFacebookConnection();
  void processFacebookDisconnection();

  // After the first pass of a rating level: the rating prompt, once per rating level.
  void rateGame();
  // The rating prompt pauses and resumes the engine.
  void pauseGame();
  void resumeGame();
  // The back key, on release.
  void onBackKey();

  WorldSceneUI* host() const { return ui_.get(); }
  Map* mapNode() const { return mapNode_.get(); }
  bool gameStart() const { return gameStart_; }
  int currentStory() const { return currentStory_; }
  int currentStoryPage() const { return currentStoryPage_; }
  bool walking() const { return forwardMaskLayer_ != nullptr; }
  // The walk mask goes when the level's entry dialog opens over it.
  void removeForwardMask();

  void onEnter() override;
  void onExit() override;
  // The per-frame update: the glide.
  void update(float dt) override;

 private:
  void init();
  void initCrossPromotion();
  // One second after entry: the player's Facebook id, picture and friends when logged in.
  void facebookStartupCheck();
  static FacebookHelperApi* loggedInFacebook();
  void attachMapNode();
  void startTimers();
  void installListeners();
  void enterBranch();
  void ordinaryEntry();
  bool priorityEpisodeUnlock();
  bool prioritySale();
  void popAvatar();
  void showStoryPage();
  void turnStoryPage();
  MapBounds bounds() const;
  void moveMapTo(engine::Vec2 position, bool glide);
  void refreshLifeLabels(int64_t now);

  std::shared_ptr<WorldSceneUI> ui_;
  std::shared_ptr<Map> mapNode_;
  std::shared_ptr<engine::EventListenerTouch> touchListener_;
  std::shared_ptr<engine::EventListenerKey> keyListener_;
  std::shared_ptr<MaskLayer> forwardMaskLayer_;
  bool keyboardEnabled_ = false;
  bool gameStart_ = false;
  int currentStory_ = -1;
  int currentStoryPage_ = 0;
  int currentStoryPageTotal_ = 0;

  // Motion.
  bool touchMoved_ = false;
  bool touchClaimed_ = false;
  engine::Vec2 touchDown_, lastTouch_;
  double touchDownTime_ = 0;
  engine::Vec2 dragDis_;
  float dragSpeedX_ = 0, dragSpeedY_ = 0;
  int lvToEnter_ = 0;
  uint64_t walkEntryTimer_ = 0;
  uint64_t facebookCheckTimer_ = 0;
};
