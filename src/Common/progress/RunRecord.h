#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/User.h"
#include "Conf/Config.h"
#include "engine/base/Clock.h"
#include "engine/storage/KeyValueStore.h"

// The player's side of one run: the save store, the saver over it, the level records and
// the player record, made in that order and let go in reverse (the members' order). The run object
// (GameRun) holds one; tests and fuzz targets that need no screen use one alone.
class RunRecord final {
 public:
  // `saveFile` empty keeps the save in memory. The player record reads `clock`, `config`
  // and the achievement levels, all of which must outlive it.
  explicit RunRecord(const engine::Clock& clock, const std::string& saveFile = {},
                     const ConfigTable& config = Config,
                     std::vector<int> achievementLevels = catalogueAchievementLevels());
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // A new player record, with empty level records, over the same store: what the next
  // start of the game finds before it loads.
  User& reopenUser();

  std::unique_ptr<engine::KeyValueStore> store;
  std::unique_ptr<GameSaver> saver;
  LevelList levels;
  std::unique_ptr<User> user;

 private:
  const engine::Clock& clock_;
  const ConfigTable& config_;
  std::vector<int> achievementLevels_;
};
