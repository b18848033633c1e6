/*
 * Moves a level's progress between its in-memory record and its separate keys in the save store.
 * readLevelRecord builds a record from the keys, and the save functions write the key first and
 * then update the record through recordOf. None of them adds a record to the list, so the list has
 * to be filled before saves can show up in memory.
 */
#include "Common/progress/LevelRecord.h"

#include <cmath>

#include "Common/progress/GameSaver.h"
#include "Lib/Log.h"

namespace {

// Level 12 with the field "Star" gives "L12Star". Progress already on a phone is found by these
// exact names, so changing them would make it read as absent.
std::string levelKey(int level, const char* field) {
  std::string key = "L";
  key += std::to_string(level);
  key += field;
  return key;
}

int wholeOr(std::optional<double> value, int fallback) {
  // The bound lies just under the largest 32-bit int, which keeps the cast below defined: 3e9
  // gives the fallback, while 2.9 is cut to 2.
  if (!value || std::fabs(*value) > 2e9) return fallback;
  return static_cast<int>(*value);
}

// The pointer leads into the list's vector, so use it at once: a later push_back or clear can
// leave it dangling.
LevelRecord* recordOf(LevelList& levels, int level) {
  if (levels.has(level)) return &levels.at(level);
  Log::w("progress: level %d has no record; only its key is saved", level);
  return nullptr;
}

}  // namespace

std::string levelPassedKey(int level) {
  return levelKey(level, "Passed");
}
std::string levelStarKey(int level) {
  return levelKey(level, "Star");
}
std::string levelLockedKey(int level) {
  return levelKey(level, "Locked");
}
std::string levelHighScoreKey(int level) {
  return levelKey(level, "HighScore");
}
std::string levelScoreUploadedKey(int level) {
  return levelKey(level, "ScoreUploaded");
}

int LevelList::totalStars() const {
  int sum = 0;
  for (const auto& r : records_) sum += r.star;
  return sum;
}

LevelRecord readLevelRecord(const GameSaver& saver, int level) {
  // Starts from the defaults and offers each as its own key's fallback, so one unreadable key does
  // not disturb the other three.
  LevelRecord r;
  r.passed = saver.readBool(levelPassedKey(level)).value_or(r.passed);
  r.star = wholeOr(saver.readInt(levelStarKey(level)), r.star);
  r.locked = saver.readBool(levelLockedKey(level)).value_or(r.locked);
  r.highScore = wholeOr(saver.readInt(levelHighScoreKey(level)), r.highScore);
  return r;
}

void saveLevelPassed(GameSaver& saver, LevelList& levels, int level, bool passed, SaveFlags flags) {
  saver.saveBool(levelPassedKey(level), passed, flags);
  if (auto* r = recordOf(levels, level)) r->passed = passed;
}

void saveLevelStar(GameSaver& saver, LevelList& levels, int level, int star, SaveFlags flags) {
  // The stars are stored as given, without a look at the earlier ones: saving 1 over 3 leaves 1,
  // so the caller decides what counts as best.
  saver.saveInt(levelStarKey(level), star, flags);
  if (auto* r = recordOf(levels, level)) r->star = star;
}

void saveLevelLocked(GameSaver& saver, LevelList& levels, int level, bool locked, SaveFlags flags) {
  saver.saveBool(levelLockedKey(level), locked, flags);
  if (auto* r = recordOf(levels, level)) r->locked = locked;
}

void saveLevelHighScore(GameSaver& saver, LevelList& levels, int level, int highScore,
                        SaveFlags flags) {
  saver.saveInt(levelHighScoreKey(level), highScore, flags);
  if (auto* r = recordOf(levels, level)) r->highScore = highScore;
}

void unlockLevel(GameSaver& saver, LevelList& levels, int level, SaveFlags flags) {
  // Goes through the normal save so that memory and store agree; passed, stars and score stay as
  // they were.
  saveLevelLocked(saver, levels, level, false, flags);
}
