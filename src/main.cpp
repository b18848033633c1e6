// Entry point: the runner's options, the run's services and the first scene.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/SaveDigest.h"
#include "Common/progress/User.h"
#include "Common/run/ErrorHandler.h"
#include "Common/run/Globals.h"
#include "Common/scenes/SceneGlobals.h"
#include "Common/scenes/ScreenMode.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Common/ui/BuiltSoundOutput.h"
#include "Common/ui/ResourcePaths.h"
#include "Common/ui/UiFonts.h"
#include "Conf/CheckData.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "DesktopHostSetup.h"
#include "GameScene/AimCheck/AimCheck.h"
#include "Lib/EngineSoundOutput.h"
#include "Lib/Log.h"
#include "LoadingScene/StartupHooks.h"
#include "Social/FBRankDlg.h"
#include "Social/FacebookConnectDlg.h"
#include "Social/FacebookHelper.h"
#include "Social/FriendPictures.h"
#include "Social/FriendTraces.h"
#include "Social/UrlImageDownloader.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SearchPaths.h"
#include "engine/runner/Application.h"
#include "engine/runner/RunnerOptions.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"

// The first scene of the run.
#include "LoadingScene/SplashLoadingScene.h"

// Screens the scene switch opens, by name.
#include "GameScenes.h"

namespace {

// "save commit DIGEST" before each commit of the save and "save committed" after it: the
// kill soak compares what a killed run's save holds with the last lines it printed.
void traceSaveCommits(GameSaver& saver) {
  saver.setFlushObserver([&saver](GameSaver::FlushStage stage) {
    if (stage == GameSaver::FlushStage::Starting) {
      std::printf("save commit %s\n", saveDigest(saver, levelData().levelTotal()).c_str());
    } else {
      std::puts("save committed");
    }
    std::fflush(stdout);
  });
}

std::shared_ptr<engine::Scene> firstScene() {
  return SplashLoadingScene::createScene();
}

// What lives for the whole run beside the engine: the settings, the sound, the save store
// with the player record, and the host services. Made by the first-scene factory, once the
// runner has its director and caches; gone after the run, in the reverse order.
struct GameRun {
  engine::Settings settings;
  std::string resDir;
  std::unique_ptr<engine::Audio> audio;
  std::unique_ptr<engine::KeyValueStore> store;
  std::unique_ptr<GameSaver> saver;
  std::unique_ptr<LevelList> levels;
  std::unique_ptr<User> user;
  std::unique_ptr<FacebookHelper> facebook;
  engine::SearchPaths picturePaths;
  std::unique_ptr<PictureTransfers> pictures;

  ~GameRun() {
    // Node globals go while the director can still take their timers and actions back.
    gMapNode.reset();
    gFBRankDlg.reset();
    gMyServer.reset();
    StartupHooks::setFacebookHelper(nullptr);
    facebook.reset();
    setFriendPictureDownload({});
    PictureTransfers::install(nullptr);
    pictures.reset();
    installHostServices(nullptr);
    gAction.reset();
    gUser = nullptr;
    gLevelList = nullptr;
    setSoundOutput(nullptr);
    StartupHooks::reset();
    engine::director().setAudio(nullptr);
    unbindEngineGlobals();
  }
};

void setUpServices(GameRun& run, const engine::RunnerOptions& options) {
  engine::Director& director = engine::director();
  bindEngineGlobals(director);
  installErrorHandler();
  gButtonTouchable = true;

  buildConfig(run.settings, director.random());
  // The level sheet and layouts, checked as they are read: a broken level is logged and
  // marked not startable here, long before anyone tries to play it.
  loadLevelData(run.resDir);
  setUiFonts(run.settings);
  StartupHooks::setSettings(&run.settings);

  run.audio = engine::createAudio(options.headless, run.resDir);
  director.setAudio(run.audio.get());
  setSoundOutput(
      std::make_shared<BuiltSoundOutput>(std::make_shared<EngineSoundOutput>(*run.audio)));

  run.store = engine::openSqliteStore(options.dataDir + "/save.db");
  run.saver = std::make_unique<GameSaver>(*run.store, Config.TEA_KEY);
  if (options.has("--trace-saves")) traceSaveCommits(*run.saver);
  run.levels = std::make_unique<LevelList>();
  run.user = std::make_unique<User>(*run.saver, *run.levels, director.clock());
  gUser = run.user.get();
  gLevelList = run.levels.get();

  installHostServices(makeDesktopHostServices(options.platform, options.dataDir, run.resDir,
                                              run.settings, *run.user, Config, director));
  // The host's login answers go to the connect dialog of the screen current when they come.
  run.facebook = std::make_unique<FacebookHelper>(
      hostServices().bridge, *run.user, director.scheduler(), &FacebookConnectDlg::ofCurrentScreen,
      [] {
        if (auto* strip = dynamic_cast<FBRankDlgApi*>(gFBRankDlg.get())) {
          strip->requestRanking(gCurrentLevel);
        }
      });
  run.facebook->setSessionEnded(&forgetFriendsTraces);
  StartupHooks::setFacebookHelper(run.facebook.get());
  // Friends' pictures: web addresses, and the simulated friends' files among the resources.
  run.picturePaths.add(run.resDir);
  run.pictures = std::make_unique<PictureTransfers>(director.scheduler(), run.picturePaths);
  PictureTransfers::install(run.pictures.get());
  setFriendPictureDownload(
      [pictures = run.pictures.get()](const std::string& url, int tag, FriendPictures::Done done) {
        pictures->fetchBytes(url,
                             [tag, done = std::move(done)](int status, const std::string& bytes) {
                               done(status, tag, bytes);
                             },
                             {});
      });
  StartupHooks::setRankDlgFactory([] { return FBRankDlg::create(); });
}

// The start-up function: the platform's store and language, the display, the first scene.
std::shared_ptr<engine::Scene> startUp(GameRun& run, const engine::RunnerOptions& options) {
  setUpServices(run, options);

  HostBridge& bridge = hostServices().bridge;
  if (bridge.hasIOSClasses()) {
    hostServices().purchase.initIosStore();
    Log::d("Get Language");
    // Whatever it answers, the texts stay English.
    if (!bridge.callIOS("LanguageManager", "isSimpleChinese").ok) bridge.resumeEngine();
  } else if (bridge.isAndroid()) {
    const char* lang = std::getenv("LANG");
    Log::d("device language: %s", lang ? lang : "");
  }

  SwitchToNoBorderMode();
  engine::director().setAnimationInterval(engine::Director::kFrameInterval);
  registerGameScenes();
  return firstScene();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<engine::GameOption> gameOptions = {
      {"--check-data", false, "validate the level data and exit"},
      {"--aim", true, "answer the aim simulation for the board and aims in FILE, and exit"},
      {"--dump-save", false, "print what the save in the data folder holds, and exit"},
      {"--trace-saves", false, "print a line before and after every save commit"}};
  const std::string program = argc > 0 ? argv[0] : "plinkora";
  engine::RunnerOptions options;
  std::string error;
  if (!engine::parseRunnerOptions(argc, argv, options, error, gameOptions)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), engine::usageText(program, gameOptions).c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(engine::usageText(program, gameOptions).c_str(), stdout);
    return 0;
  }
  // Plain rules over the file alone: no settings, resources or window.
  if (options.has("--aim")) return runAimCheck(options.value("--aim"), std::cout);

  GameRun run;
  run.settings = engine::Settings::load(options.dataDir + "/settings.json");
  run.resDir = run.settings.getString("resDir", PLINKORA_DEFAULT_RES_DIR);

  if (options.has("--check-data")) return runCheckData(run.resDir, std::cout);
  if (options.has("--dump-save")) {
    const std::string saveKey = makeDefaultConfig().TEA_KEY;
    loadLevelData(run.resDir);
    return runDumpSave(options.dataDir, run.settings.getString("saveKey", saveKey),
                       levelData().levelTotal(), std::cout);
  }

  // Without them the game could only show a black screen, with an error for every picture.
  if (const std::string missing = missingStartResource(run.resDir); !missing.empty()) {
    std::fprintf(stderr, "no game resources in \"%s\" (it has no %s): check the resDir setting\n",
                 run.resDir.c_str(), missing.c_str());
    return 1;
  }

  // Debug lines print only when asked for: --verbose, or "verbose": true in the settings.
  Log::setDebugAlwaysOn(options.verbose || run.settings.getBool("verbose", false));
  targetPlatform = host::parsePlatform(options.platform).value_or(host::Platform::Android);

  engine::Application app(options);
  app.setTitle("Plinkora");
  app.searchPaths().add(run.resDir);
  return app.run([&run, &options]() -> std::shared_ptr<engine::Scene> {
    try {
      return startUp(run, options);
    } catch (const std::exception& e) {
      // Start-up stops here: the runner reports that no scene was made.
      G_TRACKBACK(e.what(), "start-up");
      return nullptr;
    }
  });
}
