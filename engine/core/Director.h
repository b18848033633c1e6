#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "engine/core/ActionManager.h"
#include "engine/core/CallbackErrors.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ScreenLayout.h"

namespace engine {

class Audio;
class AnimationCache;
class Renderer;
class Scene;
class SpriteFrameCache;
class TextureCache;

// The one director of a run: the running scene, the frame step, the screen geometry and
// the engine's services.
//
// Scene switches are deferred: replaceScene() only records the new scene, and tick()
// performs the switch at its start (before anything is updated) and again at its end
// (after the updates), whichever comes first after the call. So code after replaceScene()
// in the same callback still runs with the old scene current. A switch runs the old
// scene's onExit, then the scene-enter observer, then the new scene's onEnter; pictures
// that only the old scene showed leave the texture cache once it has gone.
class Director final {
 public:
  static constexpr float kFrameInterval = 1.0f / 60.0f;

  Director();
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // --- scenes ---
  // Starts the first scene at once; with a scene already running it acts as replaceScene.
  void runWithScene(std::shared_ptr<Scene> scene);
  void replaceScene(std::shared_ptr<Scene> scene);
  // The current scene: during a pending switch still the old one.
  std::shared_ptr<Scene> getRunningScene() const { return running_; }
  bool hasPendingScene() const { return pending_ != nullptr; }

  // Stops timers, actions and per-frame updates; drawing, touches and switches go on.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // One frame: deferred switch, actions, updates and timers (unless paused), deferred
  // switch. Moves the clock on by dt (a real clock ignores that).
  void tick(float dt);
  void render(Renderer& renderer);
  void setClearColor(Color4B color) { clearColor_ = color; }
  Color4B getClearColor() const { return clearColor_; }
  uint64_t getTotalFrames() const { return frames_; }
  float getAnimationInterval() const { return animationInterval_; }
  void setAnimationInterval(float seconds) { animationInterval_ = seconds; }

  // --- screen ---
  void setFrameSize(float widthPixels, float heightPixels);
  Size getFrameSize() const { return layout_.frameSize; }
  void setDesignResolution(float width, float height, ResolutionPolicy policy);
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  Size getDesignSize() const { return layout_.designSize; }
  Size getVisibleSize() const { return layout_.visibleSize; }
  Vec2 getVisibleOrigin() const { return layout_.visibleOrigin; }
  // Scale and offset that map design points to screen pixels (for the renderer).
  const ScreenLayout& getScreenLayout() const { return layout_; }

  // --- services ---
  Clock& clock() { return clock_; }
  void setClock(Clock clock) { clock_ = clock; }
  Random& random() { return random_; }
  // Chance for looks only (particles and the like): drawing from it never moves the game's
  // own draws, so an effect on screen cannot change how a level plays out.
  Random& effectsRandom() { return effectsRandom_; }
  // Seeds both sources from one number.
  void seedRandom(uint64_t seed) {
    random_.seed(seed);
    effectsRandom_.seed(seed ^ 0x9e3779b97f4a7c15ull);
  }
  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actions_; }
  EventDispatcher& eventDispatcher() { return events_; }
  CallbackErrors& callbackErrors() { return errors_; }

  // Not owned: the owner keeps them alive while set, and clears them before they go.
  void setTextureCache(TextureCache* cache) { textureCache_ = cache; }
  TextureCache* textureCache() const { return textureCache_; }
  void setSpriteFrameCache(SpriteFrameCache* cache) { spriteFrameCache_ = cache; }
  SpriteFrameCache* spriteFrameCache() const { return spriteFrameCache_; }
  void setAnimationCache(AnimationCache* cache) { animationCache_ = cache; }
  AnimationCache* animationCache() const { return animationCache_; }
  void setAudio(Audio* audio) { audio_ = audio; }
  Audio* audio() const { return audio_; }

  // --- hooks ---
  void setCallbackErrorHook(CallbackErrors::Hook hook) { errors_.setHook(std::move(hook)); }
  int getCallbackErrorCount() const { return errors_.count(); }
  void setSceneEnterObserver(std::function<void(const std::string& sceneName)> observer) {
    sceneObserver_ = std::move(observer);
  }

  // Back to a fresh state: the scene leaves (onExit) and is dropped, every timer, action
  // and listener goes, the screen, clock, hooks and services are the defaults. For the
  // end of a run (before the renderer goes) and for tests.
  void reset();

 private:
  void switchIfPending();
  void enterPending();
  void applyLayout();

  CallbackErrors errors_;
  Scheduler scheduler_;
  ActionManager actions_;
  EventDispatcher events_;
  Clock clock_ = Clock::makeVirtual(0);
  Random random_;
  Random effectsRandom_;

  std::shared_ptr<Scene> running_;
  std::shared_ptr<Scene> pending_;
  bool paused_ = false;
  uint64_t frames_ = 0;
  float animationInterval_ = kFrameInterval;
  Color4B clearColor_{0, 0, 0, 255};

  Size requestedDesign_{720, 1280};
  ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
  ScreenLayout layout_;

  TextureCache* textureCache_ = nullptr;
  SpriteFrameCache* spriteFrameCache_ = nullptr;
  AnimationCache* animationCache_ = nullptr;
  Audio* audio_ = nullptr;
  std::function<void(const std::string&)> sceneObserver_;
};

// The engine's single director.
Director& director();

}  // namespace engine
