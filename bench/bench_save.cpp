#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Conf/Config.h"
#include "engine/base/Clock.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temp folder, removed at the end.
class TempFolder final {
 public:
  TempFolder() {
    path_ = fs::temp_directory_path() / ("plinkora-bench-save-" + std::to_string(::getpid()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// The start-up's first run: every default written unflushed, then one flush, on SQLite.
void BM_FirstRunBatch(benchmark::State& state) {
  TempFolder folder;
  const engine::Clock clock = engine::Clock::makeVirtual(1'700'000'000);
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto store = engine::openSqliteStore(folder.file("first" + std::to_string(run++) + ".db"));
    GameSaver saver(*store, Config.TEA_KEY);
    LevelList levels;
    User user(saver, levels, clock);
    int currentLevel = 0;
    state.ResumeTiming();

    user.createNewSave(currentLevel);
    saver.flush();
  }
}
BENCHMARK(BM_FirstRunBatch)->Unit(benchmark::kMillisecond);

// A new player's save with every level played for two stars, flushed: what a long-time
// player's store holds.
void writeWholePlayersSave(GameSaver& saver, LevelList& levels, const engine::Clock& clock) {
  User user(saver, levels, clock);
  int currentLevel = 0;
  user.createNewSave(currentLevel);
  for (int i = 1; i <= levels.size(); ++i)
    saveLevelStar(saver, levels, i, 2, SaveFlags::localBatch());
  saver.flush();
}

// The loading of an existing save: every value and the level records read back.
void BM_LoadExistingSave(benchmark::State& state) {
  TempFolder folder;
  const engine::Clock clock = engine::Clock::makeVirtual(1'700'000'000);
  auto store = engine::openSqliteStore(folder.file("existing.db"));
  GameSaver saver(*store, Config.TEA_KEY);
  {
    LevelList levels;
    writeWholePlayersSave(saver, levels, clock);
  }
  for (auto _ : state) {
    LevelList levels;
    User user(saver, levels, clock);
    int currentLevel = 0;
    user.loadSave(currentLevel);
    saver.flush();
    benchmark::DoNotOptimize(user.StarNum);
  }
}
BENCHMARK(BM_LoadExistingSave)->Unit(benchmark::kMillisecond);

// One value saved and flushed at once, as a purchase or a life is, into a store that holds a
// whole player's save (every level played): what the game waits for at each such save.
void BM_SaveFlush(benchmark::State& state) {
  TempFolder folder;
  const engine::Clock clock = engine::Clock::makeVirtual(1'700'000'000);
  auto store = engine::openSqliteStore(folder.file("flush.db"));
  GameSaver saver(*store, Config.TEA_KEY);
  LevelList levels;
  writeWholePlayersSave(saver, levels, clock);
  int gold = 0;
  for (auto _ : state) saver.saveInt("Gold", ++gold, SaveFlags::localOnly());
}
BENCHMARK(BM_SaveFlush)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
