// The world map: a software-rendered frame at 720 x 1280 while the map glides across the
// boundaries of its pictures (their loads and frees included), and the peak memory of a run
// that scrolls the whole map twice.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "GameRun.h"
#include "WorldScene/Map/MapNode.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"

namespace {

constexpr float kGlideSpeed = 12;  // points a frame: a brisk fling
constexpr float kLowest = -(8800 - 1280);

// The map node on a 720 x 1280 headless screen with a fresh player, as the map shows it.
struct MapStage {
  static GameRunOptions runOptions() {
    GameRunOptions o = GameRunOptions::headless(720, 1280);
    o.fitScreen = true;
    o.virtualEpoch = 1'767'225'600;
    o.atlases = {"Tex/gamesceneui.json"};
    o.levelData = true;
    o.newSave = true;
    return o;
  }

  MapStage() {
    for (int i = 1; i <= 60; ++i) levels.at(i) = {true, 1 + i % 3, false, 1000};
    scene = engine::Scene::create("Bench");
    engine::director().runWithScene(scene);
    map = Map::createMap();
    scene->addChild(map, 10);
    map->updateLvPoints();
    frame();
  }
  ~MapStage() {
    map.reset();
    scene.reset();
  }

  void frame() {
    engine::director().tick(engine::Director::kFrameInterval);
    run.textures->pumpAsync();
    engine::director().render(*run.renderer);
  }

  // One glide step up or down the map, turning at its ends.
  void glide() {
    float y = map->getPositionY() + direction * kGlideSpeed;
    if (y < kLowest || y > 0) {
      direction = -direction;
      y = map->getPositionY() + direction * kGlideSpeed;
    }
    map->preloadMap(y);
    map->setPositionY(y);
    frame();
  }

  bool quiet = [] {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return true;
  }();
  GameRun run{runOptions()};
  LevelList& levels = run.record->levels;
  std::shared_ptr<engine::Scene> scene;
  std::shared_ptr<Map> map;
  float direction = -1;
};

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Every frame moves the map 12 points; one frame in 60 crosses a picture boundary and so
// asks for one picture and frees another.
void BM_MapGlideFrame(benchmark::State& state) {
  MapStage stage;
  for (auto _ : state) stage.glide();
  state.counters["frames held"] = stage.map->frameWindow().presentCount();
}
BENCHMARK(BM_MapGlideFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Bottom to top and back, twice: 2 x 2 x 627 frames.
void BM_ScrollWholeMapTwice(benchmark::State& state) {
  for (auto _ : state) {
    MapStage stage;
    const int steps = static_cast<int>(-kLowest / kGlideSpeed);
    for (int pass = 0; pass < 4 * steps; ++pass) stage.glide();
  }
  state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(BM_ScrollWholeMapTwice)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
