/*
 * Opens the save store for a run, in memory when no file is named, and builds the saver and then
 * the player record on top of it.
 */
#include "Common/progress/RunRecord.h"

#include <utility>

RunRecord::RunRecord(const engine::Clock& clock, const std::string& saveFile,
                     const ConfigTable& config, std::vector<int> achievementLevels)
    : store(saveFile.empty() ? engine::makeMemoryStore() : engine::openSqliteStore(saveFile)),
      saver(std::make_unique<GameSaver>(*store, config.TEA_KEY)),
      clock_(clock),
      config_(config),
      achievementLevels_(std::move(achievementLevels)) {
  reopenUser();
}

User& RunRecord::reopenUser() {
  // The old User goes before the list it was given is emptied, and the new one starts with no
  // levels. References to the earlier User are dead after this call.
  user.reset();
  levels.clear();
  user = std::make_unique<User>(*saver, levels, clock_, config_, achievementLevels_);
  return *user;
}
