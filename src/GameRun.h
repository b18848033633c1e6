#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/progress/RunRecord.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/settings/Settings.h"

namespace engine {
class Audio;
struct RunnerOptions;
}  // namespace engine
class FacebookHelper;
class PictureTransfers;

// How one run is set up. The game's entry point takes the runner's screen and caches; tests
// and benchmarks ask for a headless screen of their own and pick what else they need.
struct GameRunOptions {
  // A headless screen of this many pixels made by the run, with its own caches; 0 x 0:
  // the screen and caches the runner has already given the director.
  int screenWidth = 0;
  int screenHeight = 0;
  // The screen's drawing fitted to the design surface, as the runner fits its window.
  bool fitScreen = false;
  std::string resDir = PLINKORA_DEFAULT_RES_DIR;
  // The save store's file; empty keeps the save in memory.
  std::string saveFile;
  // The director on a virtual clock starting at this time (seconds since 1970).
  std::optional<int64_t> virtualEpoch;
  // Sprite-frame files read into the frame cache up front (the shared atlas, say).
  std::vector<std::string> atlases;
  // The loading screen's atlases and animations, as its coroutine leaves them.
  bool splashAnimations = false;
  // The level sheet and layouts of resDir, checked as they are read.
  bool levelData = false;
  // The player record starts as a first run's.
  bool newSave = false;
  // Every save commit prints a line before and after it (the runner's --trace-saves).
  bool traceSaves = false;

  // A run on a headless screen of its own, width x height pixels, over the resources of
  // `resDir`; the rest as the caller then sets it.
  static GameRunOptions headless(int width, int height,
                                 std::string resDir = PLINKORA_DEFAULT_RES_DIR) {
    GameRunOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    o.resDir = std::move(resDir);
    return o;
  }
};

// The set of objects one run of the game needs, made in one place and let go in reverse:
// the screen and caches (of its own, or the runner's), the save store, the saver, the level
// records and the player record, bound to the run's globals. The entry point adds the
// game's services on top (startGame); tests and benchmarks use the same object bare.
class GameRun final {
 public:
  explicit GameRun(GameRunOptions options);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // The game's own services beside the engine: configuration, fonts, sound, the host
  // services of the runner's platform and the Facebook session. A run of the game only.
  void startGame(const engine::RunnerOptions& runner, const engine::Settings& settings);

  // Points the director at this run's screen, caches and clock again (after a reset()).
  void bindDirector();
  // A new record in place of the old one, as the options ask for it (benchmarks that play
  // again and again on a fresh save); whatever pointed into the old record is stale.
  void renewSave();

  const GameRunOptions options;
  engine::SearchPaths paths;
  std::unique_ptr<engine::SdlRenderer> renderer;  // null on the runner's screen
  std::unique_ptr<engine::TextureCache> textures;
  std::unique_ptr<engine::SpriteFrameCache> frames;
  std::unique_ptr<engine::AnimationCache> animations;
  // The save store, saver, level records and player record, on the director's clock.
  std::unique_ptr<RunRecord> record;

  // What startGame adds.
  engine::Settings settings;
  std::unique_ptr<engine::Audio> audio;
  std::unique_ptr<FacebookHelper> facebook;
  engine::SearchPaths picturePaths;
  std::unique_ptr<PictureTransfers> pictures;

 private:
  bool ownScreen() const { return options.screenWidth > 0 && options.screenHeight > 0; }
  void openScreen();
  void openSave();
};
