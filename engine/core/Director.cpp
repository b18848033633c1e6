/*
 * Drives the frame: tick() advances the clock, swaps in a waiting scene, runs actions before
 * timers and then looks for a waiting scene again, while render() draws the current one. The
 * scene's enter, exit and draw calls run through errors_, which the scheduler, action manager and
 * event dispatcher share. The dispatcher asks for running_ through a lambda, so it follows scene
 * switches without being told.
 */
#include "engine/core/Director.h"

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr Size kDefaultDesign{720, 1280};

// Holds the scene weakly, so the path is built when it is asked for and an error record does not
// keep a scene alive.
CallbackErrors::Where sceneWhere(const std::shared_ptr<Scene>& scene) {
  std::weak_ptr<Scene> weak = scene;
  return [weak] {
    auto s = weak.lock();
    return s ? s->describePath() : std::string("(gone)");
  };
}
}  // namespace

Director& director() {
  static Director instance;
  return instance;
}

Director::Director()
    : scheduler_(errors_), actions_(errors_), events_(errors_, [this] { return running_.get(); }) {
  layout_.frameSize = kDefaultDesign;
  applyLayout();
}

// Scenes and nodes left at exit are simply dropped: no game code runs after main returns.
Director::~Director() = default;

void Director::runWithScene(std::shared_ptr<Scene> scene) {
  if (!scene) {
    ENGINE_LOG_E("runWithScene: no scene");
    return;
  }
  if (running_) {
    replaceScene(std::move(scene));
    return;
  }
  // Set before onEnter, so code there already finds this scene as the running one; a
  // replaceScene() made there waits for the next tick.
  running_ = scene;
  if (sceneObserver_) errors_.run("scene observer", {}, [&] { sceneObserver_(scene->getName()); });
  errors_.run("enter", sceneWhere(scene), [&] { scene->onEnter(); });
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
  if (!scene) {
    ENGINE_LOG_E("replaceScene: no scene");
    return;
  }
  // A second call before the switch overwrites the first, and the scene it displaces never enters.
  pending_ = std::move(scene);
}

void Director::switchIfPending() {
  if (!pending_) return;
  // Pictures that only the leaving screen showed go with it (see TextureCache).
  if (textureCache_) textureCache_->noteTexturesInUse();
  enterPending();
  if (textureCache_) textureCache_->releaseNoLongerUsed();
}

void Director::enterPending() {
  // Emptied before any callback runs, so a replaceScene() made in onExit or onEnter is a new
  // request, kept for the next switchIfPending().
  auto next = std::move(pending_);
  pending_.reset();
  auto old = running_;  // dropped at the end, after the new scene has entered
  // Replacing the running scene with itself skips both exit and enter; the observer is still
  // called.
  if (old && old != next && old->isRunning())
    errors_.run("exit", sceneWhere(old), [&] { old->onExit(); });
  running_ = next;
  if (sceneObserver_) errors_.run("scene observer", {}, [&] { sceneObserver_(next->getName()); });
  if (!next->isRunning()) errors_.run("enter", sceneWhere(next), [&] { next->onEnter(); });
}

void Director::pause() {
  paused_ = true;
}
void Director::resume() {
  paused_ = false;
}

void Director::tick(float dt) {
  ++frames_;
  clock_.advance(dt);
  switchIfPending();
  if (!paused_) {
    actions_.update(dt);
    scheduler_.update(dt);
  }
  // A scene requested by a timer or action above takes over here, so the next render() already
  // draws it.
  switchIfPending();
}

void Director::render(Renderer& renderer) {
  renderer.beginFrame(clearColor_);
  // The local copy keeps the scene alive until its drawing is done.
  if (auto scene = running_) {
    errors_.run("draw", sceneWhere(scene), [&] {
      scene->visit(renderer, Affine::identity(), 1.0f, Color3B{255, 255, 255});
    });
  }
  renderer.endFrame();
}

void Director::setFrameSize(float width, float height) {
  layout_.frameSize = {width, height};
  applyLayout();
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy policy) {
  requestedDesign_ = {width, height};
  policy_ = policy;
  applyLayout();
}

void Director::applyLayout() {
  // The frame size is kept in layout_ itself, design size and policy beside it, so either setter
  // recomputes with the other's latest values.
  layout_ = computeScreenLayout(layout_.frameSize, requestedDesign_, policy_);
}

void Director::reset() {
  pending_.reset();
  if (auto old = std::move(running_)) {
    // Unlike in a switch, getRunningScene() is already null while this onExit runs.
    running_.reset();
    if (old->isRunning()) errors_.run("exit", sceneWhere(old), [&] { old->onExit(); });
  }
  actions_.removeAllActions();
  scheduler_.unscheduleAll();
  events_.removeAllListeners();
  events_.setEnabled(true);
  // Cleared after the exit above, so an error in onExit still meets the hook.
  errors_.setHook({});
  errors_.resetCount();
  paused_ = false;
  frames_ = 0;
  animationInterval_ = kFrameInterval;
  clearColor_ = {0, 0, 0, 255};
  requestedDesign_ = kDefaultDesign;
  policy_ = ResolutionPolicy::NoBorder;
  layout_.frameSize = kDefaultDesign;
  applyLayout();
  clock_ = Clock::makeVirtual(0);
  seedRandom(1);
  textureCache_ = nullptr;
  spriteFrameCache_ = nullptr;
  animationCache_ = nullptr;
  audio_ = nullptr;
  sceneObserver_ = nullptr;
}

}  // namespace engine
