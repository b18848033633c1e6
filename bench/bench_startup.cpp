#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "LoadingScene/SplashLoadingScene.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// One start-up from the loading screen to the title, in process: a headless screen of the
// design size, the built resources, fresh caches (nothing preloaded) and the save on SQLite
// as the game keeps it. Each frame is ticked and drawn, as the runner does.
class StartUp final {
 public:
  explicit StartUp(const fs::path& saveFile) {
    std::string error;
    renderer_ = engine::SdlRenderer::createHeadless(720, 1280, error);
    paths_.add(PLINKORA_DEFAULT_RES_DIR);
    textures_ = std::make_unique<engine::TextureCache>(*renderer_, paths_);
    frames_ = std::make_unique<engine::SpriteFrameCache>(*textures_);
    animations_ = std::make_unique<engine::AnimationCache>();
    engine::Director& d = engine::director();
    d.reset();
    d.setTextureCache(textures_.get());
    d.setSpriteFrameCache(frames_.get());
    d.setAnimationCache(animations_.get());
    d.setFrameSize(720, 1280);
    d.setDesignResolution(720, 1280, engine::ResolutionPolicy::NoBorder);
    bindEngineGlobals(d);
    store_ = engine::openSqliteStore(saveFile.string());
    saver_ = std::make_unique<GameSaver>(*store_, Config.TEA_KEY);
    user_ = std::make_unique<User>(*saver_, levels_, d.clock());
    gUser = user_.get();
    gLevelList = &levels_;
  }
  ~StartUp() {
    engine::director().reset();
    gMapNode.reset();
    gFBRankDlg.reset();
    gAction.reset();
    gUser = nullptr;
    gLevelList = nullptr;
    unbindEngineGlobals();
  }

  // Frames until the title runs.
  int run() {
    engine::Director& d = engine::director();
    d.runWithScene(SplashLoadingScene::createScene());
    int frames = 0;
    while (frames < 1000 && d.getRunningScene()->getName() != "MainScene") {
      d.tick(engine::Director::kFrameInterval);
      d.render(*renderer_);
      ++frames;
    }
    return frames;
  }

 private:
  std::unique_ptr<engine::SdlRenderer> renderer_;
  engine::SearchPaths paths_;
  std::unique_ptr<engine::TextureCache> textures_;
  std::unique_ptr<engine::SpriteFrameCache> frames_;
  std::unique_ptr<engine::AnimationCache> animations_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<GameSaver> saver_;
  LevelList levels_;
  std::unique_ptr<User> user_;
};

fs::path benchFolder() {
  fs::path folder =
      fs::temp_directory_path() / ("plinkora-bench-startup-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

// `existingSave`: the second start of the game, which loads what the first one wrote.
void startUpToTitle(benchmark::State& state, bool existingSave) {
  const fs::path folder = benchFolder();
  int frames = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path save = folder / ("save" + std::to_string(run++) + ".db");
    if (existingSave) StartUp(save).run();
    auto startUp = std::make_unique<StartUp>(save);
    state.ResumeTiming();
    frames = startUp->run();
    state.PauseTiming();
    startUp.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

void BM_StartUpFirstRun(benchmark::State& state) {
  startUpToTitle(state, false);
}
void BM_StartUpLoadSave(benchmark::State& state) {
  startUpToTitle(state, true);
}

BENCHMARK(BM_StartUpFirstRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUpLoadSave)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
