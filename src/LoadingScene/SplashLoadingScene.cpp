/*
 * Builds the loading screen, then works through a list of named steps, with update() resuming the
 * coroutine once per frame until it reports done or failed. The first step decides whether this is
 * a first run. The save step reads that answer when it is reached and supplies further steps of
 * its own, so the order of the list matters. After each report of finished steps the bar and the
 * label are redrawn. On success finishLoading() applies the player's settings, writes the save and
 * shows the title; on failure a message box is shown and the loading is not resumed again.
 */
#include "LoadingScene/SplashLoadingScene.h"

#include <stdexcept>
#include <utility>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/SaveKeys.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/SceneRegistry.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/services/MyServer.h"
#include "Common/services/SocialServices.h"
#include "Common/ui/Action.h"
#include "Common/ui/GameLayout.h"
#include "Common/ui/Res.h"
#include "Common/ui/ResourcePaths.h"
#include "Conf/Config.h"
#include "Conf/DesignSize.h"
#include "Lib/Log.h"
#include "Lib/UILoader.h"
#include "LoadingScene/EpisodeLockFixup.h"
#include "LoadingScene/LoadingFailureDlgHost.h"
#include "LoadingScene/LoginStreak.h"
#include "LoadingScene/SplashAssets.h"
#include "LoadingScene/StartupHooks.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runner/Trace.h"

namespace {

constexpr engine::Color4B kBackground{232, 232, 232, 255};

// Throws when either global is missing, so the steps that go through it can use the returned
// reference without a null check of their own.
User& runUser() {
  if (!gUser || !gLevelList) throw std::runtime_error("the player record is not set up");
  return *gUser;
}

// No helper and a helper without an answer both count as logged out.
bool facebookLoggedIn() {
  FacebookHelperApi* facebook = StartupHooks::facebookHelper();
  return facebook && facebook->isFacebookLoggedIn().value_or(false);
}

}  // namespace

SplashLoadingScene::SplashLoadingScene() = default;
SplashLoadingScene::~SplashLoadingScene() = default;

DlgHost* SplashLoadingScene::ui() {
  return notice_.get();
}

std::shared_ptr<engine::Scene> SplashLoadingScene::createScene(StepEdit edit) {
  auto scene = engine::Scene::create(kSceneName);
  scene->addChild(create(std::move(edit)));
  return scene;
}

// init() is kept out of the constructor so that a shared_ptr already owns the layer when children
// are added and updates are scheduled.
std::shared_ptr<SplashLoadingScene> SplashLoadingScene::create(StepEdit edit) {
  auto layer = std::make_shared<SplashLoadingScene>();
  layer->init(std::move(edit));
  return layer;
}

void SplashLoadingScene::init(StepEdit edit) {
  // The screen geometry every later screen reads.
  engine::Director& d = engine::director();
  gVisibleSize = d.getVisibleSize();
  gVisibleOrigin = d.getVisibleOrigin();
  gDesignSize = {kDesignWidth, kDesignHeight};
  // Both points lie one full design size from the centre. For a design of 100 by 200 the centre is
  // (50, 100), the upper point (50, 300) and the left one (-50, 100).
  gUpDlgPos = {kDesignWidth / 2, kDesignHeight * 1.5f};
  gLeftDlgPos = {-kDesignWidth / 2, kDesignHeight / 2};

  // A Facebook session that already exists: its id before the save is read, and the
  // friends and picture downloads started.
  if (FacebookHelperApi* facebook = StartupHooks::facebookHelper();
      facebook && gUser && facebookLoggedIn()) {
    gUser->FacebookID = facebook->getFacebookID().value_or("");
    facebook->downloadInfo();
  }
  if (gUser) gUser->Achievements.clear();

  gAction = std::make_unique<Action>();
  // A server that already runs is kept, so a second loading screen in the same run does not start
  // another.
  if (!gMyServer && gUser && hasHostServices()) {
    startMyServer(StartupHooks::settings(), *gUser, hostServices().bridge, d.scheduler());
  }

  // The screen has to exist before the coroutine first reports progress, since showProgress()
  // writes to the nodes found here.
  buildScreen();

  std::vector<Step> steps = resFramePreload();
  // The last moment the list can be changed: the next statement moves it into the coroutine.
  if (edit) edit(steps);
  // The callbacks hold a bare `this`. That works because the coroutine is a member and goes away
  // with the layer.
  coroutine_ = std::make_unique<LoadingCoroutine>(
      std::move(steps), [this] { finishLoading(); },
      [this](int stepsDone) { showProgress(stepsDone); });
  scheduleUpdate(0);
}

// Finds its nodes by name in the loaded layout. A missing label or bar is logged and not fatal:
// the pointer stays null and each later use checks it.
void SplashLoadingScene::buildScreen() {
  addChild(engine::ColorLayer::create(kBackground), -1);
  mainNode_ = loadGameLayout(kLayout).root;
  addChild(mainNode_);
  progressLabel_ = std::dynamic_pointer_cast<engine::Label>(
      UILoader::seekNodeByName(mainNode_, "ProgressLabel"));
  loadingBar_ = std::dynamic_pointer_cast<engine::LoadingBar>(
      UILoader::seekNodeByName(mainNode_, "LoadingBar"));
  if (!progressLabel_ || !loadingBar_) Log::e("%s lacks ProgressLabel or LoadingBar", kLayout);
  if (loadingBar_) loadingBar_->setPercent(0);

  // The bar and what goes with it stay on the visible part of the screen.
  const float raise = gVisibleOrigin.y;
  // With a visible origin of y = 40, a node laid out at y = 100 moves to 140. This comes before
  // the bobbing starts, so the kitten swings from its raised place.
  for (const char* name : {"ProgressLabel", "LoadingBar", "BarBack", "Kitten"}) {
    if (auto node = UILoader::seekNodeByName(mainNode_, name)) {
      node->setPositionY(node->getPositionY() + raise);
    }
  }
  // The kitten bobs while the bar fills, so a slow step never looks like a frozen screen.
  if (auto kitten = UILoader::seekNodeByName(mainNode_, "Kitten")) {
    // The two relative moves cancel out, so the kitten is back at its starting height every 1.2
    // seconds and does not drift.
    kitten->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseInOut::create(engine::MoveBy::create(0.6f, {0, 14}), 2),
        engine::EaseInOut::create(engine::MoveBy::create(0.6f, {0, -14}), 2))));
  }
}

// One resume per frame lets the screen be drawn between steps. The done flag is set before a
// failure is handled, so no later frame resumes a coroutine that has ended. The success path needs
// nothing here, because the coroutine was given finishLoading() as its callback.
void SplashLoadingScene::update(float) {
  if (resLoadDone_ || !coroutine_) return;
  LoadingCoroutine::Result result = coroutine_->resume();
  if (result.status == LoadingCoroutine::Status::Suspended) return;
  resLoadDone_ = true;
  if (result.status == LoadingCoroutine::Status::Failed) onLoadingFailed(result.error);
}

// Measures against the fixed kResTotal and not the length of the list, which is not known at the
// start: the save step adds its own steps only when it is reached.
void SplashLoadingScene::showProgress(int stepsDone) {
  const int percent = loadingPercent(stepsDone, kResTotal);
  if (progressLabel_) progressLabel_->setString(std::to_string(percent) + "%");
  if (loadingBar_) loadingBar_->setPercent(static_cast<float>(percent));
  engine::traceLine("loading " + std::to_string(percent) + "%");
}

// Only builds the list; nothing is loaded until the coroutine runs the steps. An entry has a name,
// the work to run, and a function that supplies further steps, and either of the last two may be
// empty.
std::vector<SplashLoadingScene::Step> SplashLoadingScene::resFramePreload() {
  std::vector<Step> steps;
  steps.push_back({"particles",
                   [this] {
                     User& user = runUser();
                     if (Config.TEST_MODE) {
                       // The flag is cleared before saveDataExists() is asked. The answer is kept
                       // in firstRun_, which saveSteps() and afterSave() read later, so this step
                       // has to stay ahead of the save step.
                       user.saver().saveBool(kSaveDataExistKey, false, SaveFlags::localBatch());
                     }
                     firstRun_ = !user.saveDataExists();
                     if (engine::TextureCache* textures = engine::director().textureCache()) {
                       for (const auto& picture : splashParticlePictures()) {
                         textures->addImage(picture);
                       }
                     }
                   },
                   {}});
  steps.push_back({"atlas",
                   [] {
                     if (auto* frames = engine::director().spriteFrameCache()) {
                       frames->addSpriteFramesWithFile(atlasFileFor(kSplashAtlas));
                     }
                   },
                   {}});
  for (const SplashAnimation& animation : splashAnimations()) {
    // The step keeps a reference to the list entry, so splashAnimations() has to return a list
    // that outlives the loading.
    steps.push_back({std::string("animation ") + animation.name,
                     [&animation] {
                       engine::Director& d = engine::director();
                       engine::SpriteFrameCache* frames = d.spriteFrameCache();
                       engine::AnimationCache* animations = d.animationCache();
                       if (!frames || !animations) return;
                       // The frames must be in the cache before the animation is put together,
                       // because it is made from frame names looked up there.
                       frames->addSpriteFramesWithFile(
                           atlasFileFor(std::string(animation.basePath) + ".plist"));
                       auto made = engine::Animation::fromFrameNames(
                           *frames, splashAnimationFrames(animation), animation.delay, true);
                       animations->addAnimation(made, animation.name);
                     },
                     {}});
  }
  // Passed as a function and not called here: firstRun_ is not yet known while the list is being
  // built.
  steps.push_back({"save", {}, [this] { return saveSteps(); }});
  steps.push_back({"map node",
                   [] {
                     // Placed after the save step, so ConnectedFacebook is compared after the save
                     // has been handled. It is written only when a session exists and the flag is
                     // still false.
                     User& user = runUser();
                     if (facebookLoggedIn() && !user.ConnectedFacebook) {
                       user.saveBool("ConnectedFacebook", true);
                     }
                     gMapNode = StartupHooks::createMap();
                   },
                   {}});
  steps.push_back({"ranking strip", [] { gFBRankDlg = StartupHooks::createRankDlg(); }, {}});
  return steps;
}

// Turns the user's save work into steps and hooks extra work onto both ends. With work A, B, C the
// order is preload, A, B, C, afterSave(). With A alone, the same step is wrapped twice and runs
// preload, A, afterSave().
std::vector<SplashLoadingScene::Step> SplashLoadingScene::saveSteps() {
  User& user = runUser();
  std::vector<std::function<void()>> work =
      firstRun_ ? user.firstRunSteps(gCurrentLevel) : user.loadSteps(gCurrentLevel);
  std::vector<Step> steps;
  const char* kind = firstRun_ ? "first run" : "load save";
  for (size_t i = 0; i < work.size(); ++i) {
    steps.push_back({std::string(kind) + " " + std::to_string(i + 1), std::move(work[i]), {}});
  }
  // The sound effects have no step of their own; the level records start empty.
  auto preload = [] {
    if (engine::Audio* audio = engine::director().audio()) {
      for (const auto& effect : splashSoundEffects()) audio->preloadEffect(soundFile(effect));
    }
    // Has to come before the first piece of save work, or records filled in by that work would be
    // wiped.
    runUser().levels().clear();
  };
  // Without any save work one step is still made, so the preload and afterSave() both run.
  if (steps.empty()) {
    steps.push_back({kind, preload, {}});
  } else {
    // The old function is moved into the new one's capture before the assignment replaces it, so
    // the original work is kept and runs after the preload.
    steps.front().run = [preload, first = std::move(steps.front().run)] {
      preload();
      if (first) first();
    };
  }
  steps.back().run = [this, last = std::move(steps.back().run)] {
    if (last) last();
    afterSave();
  };
  return steps;
}

// Changes the level records only under the development switches. It runs at the end of the last
// save step, because earlier the records might not be filled yet.
void SplashLoadingScene::afterSave() {
  LevelList& levels = runUser().levels();
  if (Config.TEST_MODE && firstRun_) {
    // Development: every level but the first open from the start.
    for (int level = 2; level <= levels.size(); ++level) levels.at(level).locked = false;
  }
  if (!Config.TMP_CHANGE_ACTIVE) return;
  // Development: a player standing at level 45, in memory only.
  for (int level = 1; level <= 44 && levels.has(level); ++level) {
    levels.at(level).passed = true;
    levels.at(level).star = 1;
    levels.at(level).locked = false;
  }
  // Level 45 is opened but not marked as passed. The two level numbers below are set even when the
  // list is shorter than that.
  if (levels.has(45)) levels.at(45).locked = false;
  gUser->Level = 45;
  gCurrentLevel = 45;
}

// Runs once all steps are done. The order counts: volumes before music, login count read before it
// is raised, and all saver writes before the flush.
void SplashLoadingScene::finishLoading() {
  User& user = runUser();
  engine::Director& d = engine::director();

  user.paying = false;
  user.loginFromRankDialog = true;
  user.TeachBuyFireSKill = true;
  user.IsRetry = false;
  user.ShowEpisodeLockDlg = false;

  // Set before the music starts, so a player who turned it off does not hear its beginning.
  if (engine::Audio* audio = d.audio()) {
    audio->setMusicVolume(user.Music ? 1.0f : 0.0f);
    audio->setEffectsVolume(user.Sound ? 1.0f : 0.0f);
  }
  PlayMusic(Res::MainBg, true);

  // Tests the count from before this start. At 1 the event is sent and 2 is saved below, so the
  // next start no longer matches.
  if (user.LoginCount == 1 && hasHostServices()) {
    hostServices().analytics.recValueEvent("SecondLoginLevel", user.Level);
  }
  user.saveInt("LoginCount", static_cast<int64_t>(user.LoginCount) + 1, SaveFlags::localBatch());
  if (Config.NO_LIFE) user.Life = 0;
  if (Config.UNLIMITED_DIAMOND) user.Gold = 9999999;

  if (hasHostServices()) hostServices().ad.getRemoteConfigParameter();

  updateNewFeatureUForOldVersionUsers(user, gCurrentLevel, d.clock());
  calculateAttendence(user, d.clock());

  // Comes after the login count, the new-feature update and the attendance, so that batched writes
  // from them are flushed before the scene changes.
  user.saver().flush();

  // The title comes through the registry, so the loading screen does not depend on it.
  if (auto title = SceneRegistry::create("MainScene")) d.replaceScene(title);
}

// Reports and logs the error first, then stops the kitten, since its movement would suggest that
// loading goes on. The dialog host is made once and must be a child of this layer before its
// message is shown.
void SplashLoadingScene::onLoadingFailed(const std::string& error) {
  engine::director().callbackErrors().report(error, "loading", [this] { return describePath(); });
  Log::e("start-up: the loading stopped; the game has to be restarted");
  if (auto kitten = UILoader::seekNodeByName(mainNode_, "Kitten")) kitten->stopAllActions();
  if (!notice_) {
    notice_ = LoadingFailureDlgHost::create(*this);
    addChild(notice_, 100);
  }
  notice_->showInfoDlg(kFailureText);
}
