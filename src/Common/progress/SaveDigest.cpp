#include "Common/progress/SaveDigest.h"

#include <filesystem>
#include <ostream>

#include "Common/progress/GameSaver.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// What a player earns or pays for; the map position and the timers are left out, as they
// move without anything being earned.
constexpr const char* kEarnedKeys[] = {
    "SAVE_DATA_EXIST", "Level",         "Gold",      "MoneyPayed", "Life",
    "LifeTotal",       "UnlimitedLife", "ThreeBall", "GuideLine",  "ColorBall",
    "DragonEgg",       "Add5Ball",      "GoldBall"};

}  // namespace

std::string saveDigest(const GameSaver& saver, int levelTotal) {
  std::string line;
  for (const char* key : kEarnedKeys) {
    line += key;
    line += '=';
    line += saver.readString(key).value_or("-");
    line += ' ';
  }
  line += "stars=";
  for (int level = 1; level <= levelTotal; ++level) {
    std::string key = "L";
    key += std::to_string(level);
    key += "Star";
    const auto stars = saver.readString(key);
    line += stars ? *stars : "-";
    if (level < levelTotal) line += ',';
  }
  return line;
}

int runDumpSave(const std::string& dataDir, const std::string& saveKey, int levelTotal,
                std::ostream& out) {
  const std::filesystem::path file = std::filesystem::path(dataDir) / "save.db";
  std::error_code error;
  // No save yet reads as a save that holds nothing, without making one.
  auto store = std::filesystem::exists(file, error) ? engine::openSqliteStore(file.string())
                                                    : engine::makeMemoryStore();
  if (!store) {
    out << "cannot open the save " << file.string() << "\n";
    return 1;
  }
  GameSaver saver(*store, saveKey);
  out << saveDigest(saver, levelTotal) << "\n";
  return 0;
}
