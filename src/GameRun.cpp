/*
 * Puts up everything a run of the game needs and takes it down again. The constructor opens the
 * screen, the level data and the save and registers the scenes; startGame then adds sound, host
 * services, Facebook and friends' pictures. Much of this is reached through globals and hooks that
 * hold plain pointers to members of the run, so the destructor clears them before the members are
 * destroyed.
 */
#include "GameRun.h"

#include <cstdio>
#include <stdexcept>

#include "Common/progress/SaveDigest.h"
#include "Common/run/GameExit.h"
#include "Common/run/Globals.h"
#include "Common/scenes/SceneRegistry.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/services/MyServer.h"
#include "Common/ui/Action.h"
#include "Common/ui/BuiltSoundOutput.h"
#include "Common/ui/UiFonts.h"
#include "Conf/Config.h"
#include "Conf/DesignSize.h"
#include "Conf/LevelData.h"
#include "DesktopHostSetup.h"
#include "FriendTraces.h"
#include "GameScene/UI/LevelDialog.h"
#include "GameScenes.h"
#include "Lib/EngineSoundOutput.h"
#include "LoadingScene/SplashAssets.h"
#include "LoadingScene/StartupHooks.h"
#include "Social/FBRankDlg.h"
#include "Social/FacebookConnectDlg.h"
#include "Social/FacebookHelper.h"
#include "Social/FriendPictures.h"
#include "Social/UrlImageDownloader.h"
#include "WorldScene/Hud/MapDialog.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/runner/RunnerOptions.h"

namespace {

// "save commit DIGEST" before each commit of the save and "save committed" after it: the
// kill soak compares what a killed run's save holds with the last lines it printed.
void traceSaveCommits(GameSaver& saver) {
  // The observer refers to the saver it is set on. The digest is worked out at the Starting stage,
  // so its line is printed before the commit goes on.
  saver.setFlushObserver([&saver](GameSaver::FlushStage stage) {
    if (stage == GameSaver::FlushStage::Starting) {
      std::printf("save commit %s\n", saveDigest(saver, levelData().levelTotal()).c_str());
    } else {
      std::puts("save committed");
    }
    // Output to a pipe or file is buffered, and a killed process loses what is still in the
    // buffer.
    std::fflush(stdout);
  });
}

}  // namespace

GameRun::GameRun(GameRunOptions runOptions) : options(std::move(runOptions)) {
  // The screen comes first because bindDirector may swap in a virtual clock, and openSave hands
  // the director's clock to the save record. Both throws in openScreen come before bindDirector: a
  // constructor that throws gets no destructor call, so the director must not hold this run's
  // caches by then.
  openScreen();
  if (options.levelData) loadLevelData(options.resDir);
  openSave();
  registerGameScenes();
}

void GameRun::openScreen() {
  engine::Director& d = engine::director();
  if (ownScreen()) {
    d.reset();
    std::string error;
    renderer =
        engine::SdlRenderer::createHeadless(options.screenWidth, options.screenHeight, error);
    if (!renderer) throw std::runtime_error("no headless screen: " + error);
    paths.add(options.resDir);
    textures = std::make_unique<engine::TextureCache>(*renderer, paths);
    frames = std::make_unique<engine::SpriteFrameCache>(*textures);
    animations = std::make_unique<engine::AnimationCache>();
  }
  // The director does not know the run's own caches until bindDirector, so they are used directly
  // here. A run without its own screen fills the director's caches. With no frame cache at all the
  // atlases are skipped, while an atlas that fails to load ends the run.
  engine::SpriteFrameCache* frameCache = frames ? frames.get() : d.spriteFrameCache();
  engine::AnimationCache* animationCache = animations ? animations.get() : d.animationCache();
  for (const std::string& atlas : options.atlases) {
    if (frameCache && !frameCache->addSpriteFramesWithFile(atlas)) {
      throw std::runtime_error("no atlas " + atlas);
    }
  }
  if (options.splashAnimations && frameCache && animationCache) {
    // The frames have to be in the cache before the animations, which are put together from frame
    // names.
    frameCache->addSpriteFramesWithFile(atlasFileFor(kSplashAtlas));
    for (const SplashAnimation& a : splashAnimations()) {
      frameCache->addSpriteFramesWithFile(atlasFileFor(std::string(a.basePath) + ".plist"));
      animationCache->addAnimation(
          engine::Animation::fromFrameNames(*frameCache, splashAnimationFrames(a), a.delay, true),
          a.name);
    }
  }
  bindDirector();
}

void GameRun::bindDirector() {
  engine::Director& d = engine::director();
  if (ownScreen()) {
    d.setTextureCache(textures.get());
    d.setSpriteFrameCache(frames.get());
    d.setAnimationCache(animations.get());
    d.setFrameSize(static_cast<float>(options.screenWidth),
                   static_cast<float>(options.screenHeight));
    d.setDesignResolution(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::NoBorder);
    if (options.fitScreen) {
      const engine::ScreenLayout& l = d.getScreenLayout();
      // World y grows upwards and screen y downwards, hence the negative scale. With scale 0.5, no
      // offset and a screen 480 high, world y 0 lands on 480, the bottom, and world y 960 on 0,
      // the top.
      renderer->setWorldToScreen({l.scale, 0, 0, -l.scale, l.offset.x,
                                  static_cast<float>(options.screenHeight) - l.offset.y});
    }
  }
  if (options.virtualEpoch) d.setClock(engine::Clock::makeVirtual(*options.virtualEpoch));
  bindEngineGlobals(d);
}

void GameRun::openSave() {
  record = std::make_unique<RunRecord>(engine::director().clock(), options.saveFile);
  // Set before createNewSave, so that a commit made while creating the save is traced too.
  if (options.traceSaves) traceSaveCommits(*record->saver);
  if (options.newSave) {
    int currentLevel = 1;
    record->user->createNewSave(currentLevel);
  }
  gUser = record->user.get();
  gLevelList = &record->levels;
}

// The globals are cleared before the record they point into goes. The explicit reset matters as
// well: assigning in openSave would build the new record while the old one still existed, both on
// the same save file.
void GameRun::renewSave() {
  gUser = nullptr;
  gLevelList = nullptr;
  record.reset();
  openSave();
}

void GameRun::startGame(const engine::RunnerOptions& runner, const engine::Settings& runSettings) {
  engine::Director& director = engine::director();
  // Copied into the run because StartupHooks is given its address, which has to stay valid after
  // the caller's settings are gone.
  settings = runSettings;
  setUiFonts(settings);
  StartupHooks::setSettings(&settings);

  audio = engine::createAudio(runner.headless, options.resDir);
  director.setAudio(audio.get());
  setSoundOutput(std::make_shared<BuiltSoundOutput>(std::make_shared<EngineSoundOutput>(*audio)));

  installHostServices(makeDesktopHostServices(runner.platform, runner.dataDir, options.resDir,
                                              settings, *record->user, Config, director));
  // The host's login answers go to the connect dialog of the screen current when they come.
  facebook = std::make_unique<FacebookHelper>(
      hostServices().bridge, *record->user, director.scheduler(),
      &FacebookConnectDlg::ofCurrentScreen, [] {
        // The strip is looked up at each call, since the global may be empty or hold another node
        // by then. An empty one gives a null cast and no request.
        if (auto* strip = dynamic_cast<FBRankDlgApi*>(gFBRankDlg.get())) {
          strip->requestRanking(gCurrentLevel);
        }
      });
  facebook->setSessionEnded(&forgetFriendsTraces);
  StartupHooks::setFacebookHelper(facebook.get());
  // Friends' pictures: web addresses, and the simulated friends' files among the resources.
  picturePaths.add(options.resDir);
  pictures = std::make_unique<PictureTransfers>(director.scheduler(), picturePaths);
  PictureTransfers::install(pictures.get());
  // The closure keeps a plain pointer to the transfers, so the destructor replaces it before it
  // frees them.
  setFriendPictureDownload(
      [transfers = pictures.get()](const std::string& url, int tag, FriendPictures::Done done) {
        transfers->fetchBytes(url,
                              [tag, done = std::move(done)](int status, const std::string& bytes) {
                                // The transfer reports only status and bytes, so the tag travels
                                // in the closure: status 200 for tag 7 arrives as done(200, 7,
                                // bytes).
                                done(status, tag, bytes);
                              },
                              {});
      });
  StartupHooks::setRankDlgFactory([] { return FBRankDlg::create(); });
}

GameRun::~GameRun() {
  engine::Director& d = engine::director();
  // A run of its own lets the director go first, with every scene, timer and action; the
  // game's run keeps it while the node globals go, so it can take their timers back.
  if (ownScreen()) d.reset();
  gMapNode.reset();
  gFBRankDlg.reset();
  gMyServer.reset();
  // Here and below, a pointer is taken out of its hook before the object behind it is freed. The
  // helper goes before the host services, whose bridge it was built on.
  StartupHooks::setFacebookHelper(nullptr);
  facebook.reset();
  setFriendPictureDownload({});
  PictureTransfers::install(nullptr);
  pictures.reset();
  installHostServices(nullptr);
  gAction.reset();
  gCurrentScene.reset();
  gGameSceneHandler.reset();
  gOpenDlg.clear();
  setEndGameHandler({});
  clearMapDialogs();
  clearLevelDialogs();
  SceneRegistry::clear();
  // The record is a member and lives until after this body, so the user stayed valid while the
  // nodes and services above were released.
  gUser = nullptr;
  gLevelList = nullptr;
  // Only startGame creates the audio; a run that never got that far leaves the sound output and
  // the director's audio alone.
  if (audio) {
    setSoundOutput(nullptr);
    d.setAudio(nullptr);
  }
  StartupHooks::reset();
  unbindEngineGlobals();
}
