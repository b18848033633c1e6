#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "GameRun.h"
#include "GameScenes.h"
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

// This thread's CPU time in milliseconds: what a frame cost, whatever else the machine runs.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One start-up from the loading screen to the title, in process: a headless screen (of the
// design size unless given), the built resources, fresh caches (nothing preloaded) and the
// save on SQLite as the game keeps it. Each frame is ticked and drawn, as the runner does.
class StartUp final {
 public:
  explicit StartUp(const fs::path& saveFile, int width = 720, int height = 1280)
      : run_(runOptions(saveFile, width, height)) {}

  // Frames until the title runs.
  int run() {
    engine::Director& d = engine::director();
    d.runWithScene(SplashLoadingScene::createScene());
    int frames = 0;
    while (frames < 1000 && d.getRunningScene()->getName() != "MainScene") {
      frame();
      ++frames;
    }
    return frames;
  }

  void frame() {
    engine::Director& d = engine::director();
    d.tick(engine::Director::kFrameInterval);
    d.render(*run_.renderer);
  }

  const engine::SdlRenderer& renderer() const { return *run_.renderer; }

 private:
  static GameRunOptions runOptions(const fs::path& saveFile, int width, int height) {
    GameRunOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    o.fitScreen = true;
    o.saveFile = saveFile.string();
    return o;
  }

  GameRun run_;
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

// One start an iteration, seven repetitions: the median is the figure to quote.
BENCHMARK(BM_StartUpFirstRun)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartUpLoadSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Frames of the title at rest (its buttons breathe; nothing else moves) on a headless
// screen `range(0)` pixels wide in the 9:16 shape: ticked and drawn as the runner does.
// Reports the mean (what ten seconds of the title cost, frame by frame) and the median of the
// wall time, and the mean of the thread's CPU time, which a loaded machine disturbs less.
void BM_TitleFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const fs::path folder = benchFolder();
  StartUp startUp(folder / "save.db", width, width * 16 / 9);
  startUp.run();
  for (int i = 0; i < 120; ++i) startUp.frame();  // the title settles in
  using Ms = std::chrono::duration<double, std::milli>;
  std::vector<double> frames;
  double cpu = 0;
  const uint64_t drawnBefore = startUp.renderer().framesDrawn();
  double redrawnPixels = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuMs();
    const uint64_t drawn = startUp.renderer().framesDrawn();
    startUp.frame();
    cpu += threadCpuMs() - cpuStart;
    frames.push_back(Ms(std::chrono::steady_clock::now() - start).count());
    if (startUp.renderer().framesDrawn() != drawn)
      redrawnPixels += static_cast<double>(startUp.renderer().lastRedrawnPixels());
  }
  // How many of the frames drew anything, and the pixels they redrew, per frame.
  const double count = std::max<double>(1, static_cast<double>(frames.size()));
  state.counters["drawn_share"] =
      static_cast<double>(startUp.renderer().framesDrawn() - drawnBefore) / count;
  state.counters["redrawn_pixels"] = redrawnPixels / count;
  state.counters["mean_cpu_ms"] = frames.empty() ? 0 : cpu / static_cast<double>(frames.size());
  double total = 0;
  for (double f : frames) total += f;
  state.counters["mean_frame_ms"] = frames.empty() ? 0 : total / static_cast<double>(frames.size());
  std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
  state.counters["median_frame_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_TitleFrame)->Arg(720)->Arg(1080)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
