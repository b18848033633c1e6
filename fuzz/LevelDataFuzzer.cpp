// A level as a broken generator or a hand edit might ship it: the input is one row of the
// level sheet and the level's layout file, split by a line "%%". The data is read and
// checked as the game reads it; a level it lets start is then played for a few seconds
// by the level bot through the real board, so what the check lets through is playable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "Bot/LevelBot.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "fuzz/FuzzInput.h"

namespace {

const char* kSheetHeader =
    "Level,Mode,Goal,Shots,Start boosters,Boosters,Skills,Skill charges,One star,Two stars,"
    "Three stars,First bubbles,Goal pictures,Colours\n"
    "MapId,Mode,AimCount,,,,,,Score1,Score2,Score3,,,\n";

bool prepared() {
  static const bool ok = [] {
    const char* res = std::getenv("PLINKORA_RES_DIR");
    std::string error;
    return bot::prepare(res ? res : PLINKORA_DEFAULT_RES_DIR, error);
  }();
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  if (!prepared()) fuzz::fail();  // no resources to play on: nothing would be tested
  const auto parts = fuzz::split(fuzz::text(data, size), "\n%%\n");
  const std::string sheet = kSheetHeader + std::string("1,") + parts[0] + "\n";
  const std::optional<std::string> layout =
      parts.size() > 1 ? std::optional<std::string>(parts[1]) : std::nullopt;
  LevelData levels = LevelData::fromText(
      sheet, [&](int level) { return level == 1 ? layout : std::nullopt; }, Config);
  const bool startable = levels.isStartable(1);
  installLevelData(std::move(levels));
  if (!startable) return 0;

  bot::PlayOptions options;
  options.level = 1;
  options.seed = size;
  options.maxSeconds = 6;
  (void)bot::playLevel(options);
  return 0;
}
