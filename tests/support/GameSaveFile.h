#pragma once

#include <filesystem>
#include <memory>

#include "Common/progress/GameSaver.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"

namespace support {

// The save a run of the game leaves in its data folder, opened as the game reads it. Open
// it only while no game runs on the folder.
struct GameSaveFile {
  std::unique_ptr<engine::KeyValueStore> store;
  std::unique_ptr<GameSaver> saver;
};

inline GameSaveFile openGameSave(const std::filesystem::path& dataDir) {
  GameSaveFile s;
  s.store = engine::openSqliteStore((dataDir / "save.db").string());
  s.saver = std::make_unique<GameSaver>(*s.store, Config.TEA_KEY);
  return s;
}

}  // namespace support
