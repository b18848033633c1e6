#pragma once

#include <string>
#include <vector>

#include "Common/progress/SaveFlags.h"

class GameSaver;

// The progress of one level. The defaults are both the first-run values and those of a
// missing or unreadable per-level key.
struct LevelRecord {
  bool passed = false;
  int star = 0;  // best stars, 0..3
  bool locked = true;
  int highScore = -1;  // -1 = never scored

  bool operator==(const LevelRecord&) const = default;
};

// Per-level keys: plain concatenation with the level number in decimal.
std::string levelPassedKey(int level);
std::string levelStarKey(int level);
std::string levelLockedKey(int level);
std::string levelHighScoreKey(int level);
std::string levelScoreUploadedKey(int level);

// `gLevelList`: one record per level, numbered from 1.
class LevelList final {
 public:
  void clear() { records_.clear(); }
  void push_back(const LevelRecord& record) { records_.push_back(record); }
  int size() const { return static_cast<int>(records_.size()); }
  bool has(int level) const { return level >= 1 && level <= size(); }
  // `level` must be in 1..size().
  LevelRecord& at(int level) { return records_.at(static_cast<size_t>(level - 1)); }
  const LevelRecord& at(int level) const { return records_.at(static_cast<size_t>(level - 1)); }
  int totalStars() const;

 private:
  std::vector<LevelRecord> records_;
};

// Reads a level's four keys; each missing or unreadable one gives its default, in memory
// only (nothing is written back).
LevelRecord readLevelRecord(const GameSaver& saver, int level);

// Set the record's field and save its key in one call. A level without a record is
// saved but has nothing to set (logged).
void saveLevelPassed(GameSaver& saver, LevelList& levels, int level, bool passed,
                     SaveFlags flags = {});
void saveLevelStar(GameSaver& saver, LevelList& levels, int level, int star, SaveFlags flags = {});
void saveLevelLocked(GameSaver& saver, LevelList& levels, int level, bool locked,
                     SaveFlags flags = {});
// Best scores stay on the phone.
void saveLevelHighScore(GameSaver& saver, LevelList& levels, int level, int highScore,
                        SaveFlags flags = SaveFlags::localOnly());

// Opens a level: `locked` false in memory and "L<i>Locked" false in the store.
void unlockLevel(GameSaver& saver, LevelList& levels, int level, SaveFlags flags = {});
