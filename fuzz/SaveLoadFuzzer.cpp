// A save as a damaged disk or a player's editing might leave it: each input line names a
// saved key (by its place in the field table, or a level or family key) and the text it
// holds, enciphered as the game writes it or raw. The record then loads through the real
// start-up, and a second load of the same store must find what the first one left:
// whatever a load repairs, it repairs for good.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/progress/GameSaver.h"
#include "Common/progress/RunRecord.h"
#include "Common/progress/User.h"
#include "Common/progress/UserFields.h"
#include "Conf/Config.h"
#include "engine/base/Clock.h"
#include "fuzz/FuzzInput.h"

namespace {

const std::vector<std::string>& savedKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {"SAVE_DATA_EXIST", "MapLock1Unlocked", "MapLock2Unlocked",
                                  "ShowRate1",       "Achievement1",     "Achievement8"};
    for (const UserField& f : userFields()) k.push_back(f.key);
    for (int level : {1, 2, 3, 44, 45, 195, 196}) {
      for (const char* field : {"Star", "HighScore", "ScoreUploaded"}) {
        std::string key = "L";
        key += std::to_string(level);
        key += field;
        k.push_back(std::move(key));
      }
    }
    return k;
  }();
  return keys;
}

std::vector<std::string> fieldTexts(const User& user) {
  std::vector<std::string> texts;
  for (const std::string& key : savedKeys()) {
    std::string text = key;
    text += '=';
    text += user.fieldText(key);
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  static const ConfigTable config = makeDefaultConfig();
  const engine::Clock clock = engine::Clock::makeVirtual(1'700'000'000);
  RunRecord record(clock, {}, config);
  GameSaver& saver = *record.saver;
  saver.save("SAVE_DATA_EXIST", true);
  for (const std::string& line : fuzz::split(fuzz::text(data, size), "\n")) {
    if (line.empty()) continue;
    const auto selector = static_cast<unsigned char>(line[0]);
    const std::string& key = savedKeys()[(selector >> 1) % savedKeys().size()];
    const std::string value = line.substr(1);
    if (selector & 1) {
      record.store->set(key, value);  // as found on disk, not written by the game
    } else {
      saver.save(key, value);
    }
  }
  saver.flush();

  int currentLevel = 0;
  record.user->loadSave(currentLevel);
  saver.flush();
  const auto afterFirst = fieldTexts(*record.user);

  User& second = record.reopenUser();
  second.loadSave(currentLevel);
  if (fieldTexts(second) != afterFirst) fuzz::fail();
  return 0;
}
