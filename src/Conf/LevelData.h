#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ConfigTable;

// A cell of the level sheet exactly as stored; nullopt when the level leaves it empty.
using LevelCell = std::optional<std::string>;
// A level layout: rows from the top, odd rows 12 cells and even rows 11, each cell a bubble
// flag code or 0 for empty.
using LevelGrid = std::vector<std::vector<int>>;

// One thing wrong with the level data, with where it is.
struct LevelFault {
  int level = 0;   // 0: the sheet as a whole
  int column = 0;  // sheet column 1..14, or 0
  int row = 0;     // layout row from 1, or 0 (for level 0: the sheet's line)
  int cell = 0;    // layout cell from 1, or 0
  std::string what;

  // "level 5, column 7: ...", "level 5, row 3, cell 4: ...", "sheet: ...".
  std::string text() const;
};

// The level sheet (one row of 14 columns per level after two header rows) and the level
// layouts, read from text files and checked as they are read. A level that breaks a rule
// is kept but marked not startable; nothing here throws.
class LevelData final {
 public:
  static constexpr int COLUMN_COUNT = 14;

  // Reads <levelsDir>/sheet.csv and <levelsDir>/layouts/levelNNN.txt.
  static LevelData load(const std::string& levelsDir, const ConfigTable& config);
  // The same from texts in memory; `layoutText` gives a level's layout file, or nullopt
  // when there is none.
  static LevelData fromText(const std::optional<std::string>& sheetText,
                            const std::function<std::optional<std::string>(int)>& layoutText,
                            const ConfigTable& config);

  // The layout file of a level relative to the levels folder ("layouts/level007.txt").
  static std::string layoutFileName(int level);

  int levelTotal() const { return levelTotal_; }
  bool isStartable(int level) const;
  const std::vector<LevelFault>& faults() const { return faults_; }

  // Column 1..14 of the level's row; nullopt for an empty cell or a level out of range.
  const LevelCell& cell(int level, int column) const;
  // The level's layout; an empty grid for a level out of range.
  const LevelGrid& grid(int level) const;

 private:
  struct Level {
    std::array<LevelCell, COLUMN_COUNT + 1> cells;  // index 1..14
    LevelGrid grid;
    bool startable = false;
  };

  void validateLevel(int level, const ConfigTable& config);
  void fault(int level, int column, int row, int cell, std::string what);

  int levelTotal_ = 0;
  std::vector<Level> levels_;  // index level - 1
  std::vector<LevelFault> faults_;
};

// The run's level data (maplistTable and stageTable). Empty until loadLevelData runs.
const LevelData& levelData();
// Loads the levels under <resDir>/levels, logs every fault once, installs the result and
// returns the number of faults.
int loadLevelData(const std::string& resDir);
// Installs level data built elsewhere (tests, tools).
void installLevelData(LevelData data);

// Sheet accessors: column 2..14 of level lv, exactly as stored.
LevelCell getLevelMode(int lv);
LevelCell getLevelAimCount(int lv);
LevelCell getLevelBubbleCount(int lv);
LevelCell getLevelStartBooster(int lv);
LevelCell getLevelBooster(int lv);
LevelCell getLevelUseSkill(int lv);
LevelCell getLevelSkillChargeCount(int lv);
LevelCell getLevelStar1Score(int lv);
LevelCell getLevelStar2Score(int lv);
LevelCell getLevelStar3Score(int lv);
LevelCell getLevelBubbleSequnce(int lv);
LevelCell getLevelAnimalPic(int lv);
LevelCell getLevelBubbleColor(int lv);
// The layout of level lv, shared; readers do not change it.
const LevelGrid& getLevelMap(int lv);
// False for a level whose data broke a rule: it is reported at start-up and never started.
bool isLevelStartable(int lv);

// A number column read as a whole number; `fallback` when empty or not a number.
long long levelCellNumber(const LevelCell& cell, long long fallback = 0);

class DataManager final {
 public:
  // A cell as a list: empty for an empty cell, otherwise its pieces between commas, as
  // stored (a cell without a comma gives one piece).
  static std::vector<std::string> analyzeLevData(const LevelCell& cell);
  // The same pieces read as whole numbers; a piece that is not one is left out.
  static std::vector<long long> analyzeLevNumbers(const LevelCell& cell);
};
