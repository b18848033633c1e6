// Entry point: the runner's options, the run's services and the first scene.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/progress/SaveDigest.h"
#include "Common/run/ErrorHandler.h"
#include "Common/run/Globals.h"
#include "Common/run/SceneGlobals.h"
#include "Common/scenes/ScreenMode.h"
#include "Common/services/HostServices.h"
#include "Common/ui/ResourcePaths.h"
#include "Conf/CheckData.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "GameRun.h"
#include "GameScene/AimCheck/AimCheck.h"
#include "Lib/Log.h"
#include "LoadingScene/SplashLoadingScene.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/runner/Application.h"
#include "engine/runner/RunnerOptions.h"
#include "engine/settings/Settings.h"

namespace {

std::shared_ptr<engine::Scene> firstScene() {
  return SplashLoadingScene::createScene();
}

// The start-up function, once the runner has its director and caches: the configuration,
// the run's objects and services, the platform's store and language, the display, the
// first scene.
std::shared_ptr<engine::Scene> startUp(std::unique_ptr<GameRun>& run,
                                       const engine::RunnerOptions& options,
                                       const engine::Settings& settings,
                                       const std::string& resDir) {
  engine::Director& director = engine::director();
  bindEngineGlobals(director);
  installErrorHandler();
  gButtonTouchable = true;
  buildConfig(settings, director.random());

  // The level sheet and layouts are checked as they are read: a broken level is logged and
  // marked not startable here, long before anyone tries to play it.
  GameRunOptions runOptions;
  runOptions.resDir = resDir;
  runOptions.saveFile = options.dataDir + "/save.db";
  runOptions.levelData = true;
  runOptions.traceSaves = options.has("--trace-saves");
  run = std::make_unique<GameRun>(std::move(runOptions));
  run->startGame(options, settings);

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
  director.setAnimationInterval(engine::Director::kFrameInterval);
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

  const engine::Settings settings = engine::Settings::load(options.dataDir + "/settings.json");
  const std::string resDir = settings.getString("resDir", PLINKORA_DEFAULT_RES_DIR);

  if (options.has("--check-data")) return runCheckData(resDir, std::cout);
  if (options.has("--dump-save")) {
    const std::string saveKey = makeDefaultConfig().TEA_KEY;
    loadLevelData(resDir);
    return runDumpSave(options.dataDir, settings.getString("saveKey", saveKey),
                       levelData().levelTotal(), std::cout);
  }

  // Without them the game could only show a black screen, with an error for every picture.
  if (const std::string missing = missingStartResource(resDir); !missing.empty()) {
    std::fprintf(stderr, "no game resources in \"%s\" (it has no %s): check the resDir setting\n",
                 resDir.c_str(), missing.c_str());
    return 1;
  }

  // Debug lines print only when asked for: --verbose, or "verbose": true in the settings.
  Log::setDebugAlwaysOn(options.verbose || settings.getBool("verbose", false));
  targetPlatform = host::parsePlatform(options.platform).value_or(host::Platform::Android);

  // Made by the first-scene factory; it goes after the runner, in the reverse order.
  std::unique_ptr<GameRun> run;
  engine::Application app(options);
  app.setTitle("Plinkora");
  app.searchPaths().add(resDir);
  return app.run([&run, &options, &settings, &resDir]() -> std::shared_ptr<engine::Scene> {
    try {
      return startUp(run, options, settings, resDir);
    } catch (const std::exception& e) {
      // Start-up stops here: the runner reports that no scene was made.
      G_TRACKBACK(e.what(), "start-up");
      return nullptr;
    }
  });
}
