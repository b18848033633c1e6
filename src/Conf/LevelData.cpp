/*
 * Reads the level sheet and one layout per level into a LevelData, collecting faults instead of
 * stopping at the first. load supplies the file contents; fromText parses them and, if there is a
 * sheet, calls validateLevel on each level once its cells and grid are filled. A level is
 * startable when that pass adds no fault and no sheet-wide fault exists. loadLevelData logs the
 * faults and installs the result in a shared static, which the getLevel functions read by column
 * number, so it has to run before them. Levels, columns, rows and cells count from 1.
 */
#include "Conf/LevelData.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "Conf/BubbleCodeRules.h"
#include "Conf/Config.h"
#include "Conf/CsvTable.h"
#include "Conf/GoalReach.h"
#include "Lib/Log.h"
#include "Lib/TextUtil.h"

namespace {

constexpr int kHeaderRows = 2;
constexpr int kWideRow = 12;
constexpr int kNarrowRow = 11;

// The English names that header row 2 carries, by column; other columns are empty there.
const std::map<int, std::string>& headerNames() {
  static const std::map<int, std::string> names = {{1, "MapId"},  {2, "Mode"},    {3, "AimCount"},
                                                   {9, "Score1"}, {10, "Score2"}, {11, "Score3"}};
  return names;
}

const std::set<std::string>& startBoosterNames() {
  static const std::set<std::string> names = {"Add5Ball", "GoldBall"};
  return names;
}

const std::set<std::string>& levelBoosterNames() {
  static const std::set<std::string> names = {"ColorBall", "GuideLine", "ThreeBall", "DragonEgg"};
  return names;
}

// nullopt means the file could not be opened; an empty file gives an empty string, so the two lead
// to different faults. Binary mode may leave CRLF line ends in the text, and trim and CsvTable
// drop their carriage returns later.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

const LevelCell& emptyCell() {
  static const LevelCell none;
  return none;
}

const LevelGrid& emptyGrid() {
  static const LevelGrid none;
  return none;
}

LevelData& storage() {
  static LevelData data;
  return data;
}

}  // namespace

std::string LevelFault::text() const {
  std::string where = level == 0 ? "sheet" : "level " + std::to_string(level);
  if (row > 0) where += (level == 0 ? ", line " : ", row ") + std::to_string(row);
  if (cell > 0) where += ", cell " + std::to_string(cell);
  if (column > 0) where += ", column " + std::to_string(column);
  return where + ": " + what;
}

std::string LevelData::layoutFileName(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "layouts/level%03d.txt", level);
  return name;
}

LevelData LevelData::load(const std::string& levelsDir, const ConfigTable& config) {
  return fromText(
      readFile(levelsDir + "/sheet.csv"),
      [&](int level) { return readFile(levelsDir + "/" + layoutFileName(level)); }, config);
}

// Takes column before row, unlike the printed order, and all four are plain ints, so a swapped
// pair compiles and points to the wrong place.
void LevelData::fault(int level, int column, int row, int cell, std::string what) {
  faults_.push_back({level, column, row, cell, std::move(what)});
}

// The layouts come through a callback that is called once for each level, so the parsing itself
// needs no file system.
LevelData LevelData::fromText(const std::optional<std::string>& sheetText,
                              const std::function<std::optional<std::string>(int)>& layoutText,
                              const ConfigTable& config) {
  LevelData data;
  data.levelTotal_ = config.LEVEL_TOTAL;
  data.levels_.resize(static_cast<size_t>(std::max(0, data.levelTotal_)));

  // The sheet.
  std::vector<bool> hasRow(data.levels_.size(), false);
  if (!sheetText) {
    data.fault(0, 0, 0, 0, "the level sheet sheet.csv cannot be read");
  } else {
    const CsvTable table = CsvTable::parse(*sheetText);
    if (table.error) data.fault(0, 0, 0, 0, *table.error);
    if (table.rows.size() < kHeaderRows) {
      data.fault(0, 0, 0, 0, "the two header rows are missing");
    } else {
      const auto& names = table.rows[1];
      for (int col = 1; col <= COLUMN_COUNT; ++col) {
        // A header row that ends early counts as empty beyond its end, so each missing name gets
        // its own fault.
        const std::string found =
            col <= static_cast<int>(names.size()) ? trim(names[col - 1]) : std::string();
        auto it = headerNames().find(col);
        const std::string expected = it == headerNames().end() ? "" : it->second;
        if (found != expected) {
          data.fault(0, col, 2, 0,
                     expected.empty()
                         ? "header row 2 holds " + quoted(found) + ", expected empty"
                         : "header row 2 holds " + quoted(found) + ", expected " + expected);
        }
      }
    }
    for (size_t r = kHeaderRows; r < table.rows.size(); ++r) {
      const auto& fields = table.rows[r];
      // The level comes from the row's place, not from MapId: index 2, the third row, is level 1.
      // validateLevel compares MapId with it later.
      const int level = static_cast<int>(r) - kHeaderRows + 1;
      const int line = static_cast<int>(r) + 1;
      bool blank = true;
      for (const auto& f : fields) blank = blank && trim(f).empty();
      // A blank row between others still uses up its place; hasRow stays false and that level gets
      // the missing-row fault below.
      if (blank) continue;  // a trailing empty line of the export
      if (level > data.levelTotal_) {
        // Filed under level 0, so one surplus row keeps all levels from starting.
        data.fault(0, 0, line, 0,
                   "a row beyond the " + std::to_string(data.levelTotal_) + " levels");
        continue;
      }
      Level& lv = data.levels_[static_cast<size_t>(level - 1)];
      hasRow[static_cast<size_t>(level - 1)] = true;
      if (fields.size() > COLUMN_COUNT) {
        // Trailing empty fields are only spreadsheet padding.
        for (size_t c = COLUMN_COUNT; c < fields.size(); ++c) {
          if (!trim(fields[c]).empty()) {
            data.fault(level, 0, 0, 0,
                       "the row has " + std::to_string(fields.size()) + " cells, at most 14");
            break;
          }
        }
      }
      for (int col = 1; col <= COLUMN_COUNT && col <= static_cast<int>(fields.size()); ++col) {
        const std::string value = trim(fields[col - 1]);
        if (!value.empty()) lv.cells[col] = value;
      }
    }
  }

  for (int level = 1; level <= data.levelTotal_; ++level) {
    Level& lv = data.levels_[static_cast<size_t>(level - 1)];
    const size_t before = data.faults_.size();
    // With no sheet at all, the single sheet-wide fault is enough; without this test each level
    // would add its own. The call to validateLevel below is held back for the same reason.
    if (sheetText && !hasRow[static_cast<size_t>(level - 1)]) {
      data.fault(level, 0, 0, 0, "the sheet has no row for this level");
    }
    // The layout.
    const auto text = layoutText(level);
    if (!text) {
      data.fault(level, 0, 0, 0, "no layout file " + layoutFileName(level));
    } else {
      std::istringstream lines(*text);
      std::string line;
      while (std::getline(lines, line)) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Counts grid rows, not file lines, since comments and blank lines are skipped; the odd
        // and even row widths depend on this number.
        const int rowNo = static_cast<int>(lv.grid.size()) + 1;
        std::vector<int> row;
        const auto pieces = script_string_split(t, ',');
        for (size_t c = 0; c < pieces.size(); ++c) {
          const auto number = parseWholeNumber(trim(pieces[c]));
          // The upper bound keeps the value within int for the cast and lies above the largest
          // lock code, 30000000. A bad piece is stored as 0 so that the cells after it keep their
          // numbers.
          if (!number || *number < 0 || *number > 99999999) {
            data.fault(level, 0, rowNo, static_cast<int>(c) + 1,
                       quoted(trim(pieces[c])) + " is not a bubble code");
            row.push_back(0);
          } else {
            row.push_back(static_cast<int>(*number));
          }
        }
        lv.grid.push_back(std::move(row));
      }
    }
    if (sheetText) data.validateLevel(level, config);
    lv.startable = sheetText.has_value() && data.faults_.size() == before;
  }
  // A sheet-wide fault (unreadable, bad header) leaves no level startable.
  for (const auto& f : data.faults_) {
    if (f.level == 0) {
      for (auto& lv : data.levels_) lv.startable = false;
      break;
    }
  }
  return data;
}

// Adds faults for one level by reading its cells and grid, without changing either. Checks go on
// after a fault, and a required number that failed is left out of the comparisons that need it, so
// one mistake sets off fewer messages. Only an empty layout ends the method early.
void LevelData::validateLevel(int level, const ConfigTable& config) {
  Level& lv = levels_[static_cast<size_t>(level - 1)];
  const auto& cells = lv.cells;
  auto number = [&](int col) -> std::optional<long long> {
    if (!cells[col]) return std::nullopt;
    return parseWholeNumber(*cells[col]);
  };
  // Returns nullopt for a missing, unreadable or too small value, which is what lets later tests
  // such as the score order skip it.
  auto needPositive = [&](int col, const char* what) -> std::optional<long long> {
    const auto n = number(col);
    if (!cells[col]) {
      fault(level, col, 0, 0, std::string(what) + " is missing");
    } else if (!n || *n < 1) {
      fault(level, col, 0, 0,
            std::string(what) + " " + quoted(*cells[col]) + " is not a whole number above 0");
      return std::nullopt;
    }
    return n;
  };

  // Column 1: the level number.
  if (cells[1] && number(1) != level) {
    fault(level, 1, 0, 0, "MapId " + quoted(*cells[1]) + " is not the level number");
  }
  // Column 2: the mode.
  const std::string mode = cells[2].value_or("");
  if (mode != "pet" && mode != "star") {
    fault(level, 2, 0, 0, "mode " + quoted(mode) + " is neither pet nor star");
  }
  const auto goal = needPositive(3, "the goal count");
  needPositive(4, "the shot count");

  // Column 14: the colours; n is the number of pieces.
  int colours = 0;
  if (!cells[14]) {
    fault(level, 14, 0, 0, "the colour list is missing");
  } else {
    const auto pieces = DataManager::analyzeLevData(cells[14]);
    // Only the number of pieces is used: three pieces allow colours 1 to 3. When the list is
    // missing, colours stays 0, which turns the colour checks below off.
    colours = static_cast<int>(pieces.size());
    if (colours > 4) {
      fault(level, 14, 0, 0, std::to_string(colours) + " colours, at most 4");
    }
    for (const auto& p : pieces) {
      if (trim(p).empty()) {
        fault(level, 14, 0, 0, "the colour list has an empty piece");
        break;
      }
    }
  }

  // Columns 5 and 6: boosters by tray and slot.
  auto checkBoosters = [&](int col, const std::set<std::string>& allowed, int most,
                           const char* what) {
    // The column is optional. For each name the tests run from unknown to wrong tray to repeated,
    // so it gets at most one of these faults.
    if (!cells[col]) return;
    const auto names = DataManager::analyzeLevData(cells[col]);
    if (static_cast<int>(names.size()) > most) {
      fault(level, col, 0, 0,
            std::to_string(names.size()) + " " + what + "s, at most " + std::to_string(most));
    }
    std::set<std::string> seen;
    for (const auto& name : names) {
      if (!config.findBooster(name)) {
        fault(level, col, 0, 0, quoted(name) + " has no booster record");
      } else if (!allowed.count(name)) {
        fault(level, col, 0, 0, quoted(name) + " is not a " + what);
      } else if (!seen.insert(name).second) {
        fault(level, col, 0, 0, quoted(name) + " is listed twice");
      }
    }
  };
  checkBoosters(5, startBoosterNames(), config.StartBoosterNum, "start booster");
  checkBoosters(6, levelBoosterNames(), 4, "level booster");

  // Columns 7 and 8: skills and their charge counts, piece by piece.
  const auto skills = DataManager::analyzeLevData(cells[7]);
  const auto charges = DataManager::analyzeLevData(cells[8]);
  // Each charge count belongs to the skill at the same place, so the list lengths must agree; both
  // columns unset gives 0 and 0 and passes.
  if (skills.size() != charges.size()) {
    fault(level, 8, 0, 0,
          std::to_string(charges.size()) + " charge counts for " + std::to_string(skills.size()) +
              " skills");
  }
  std::set<long long> seenSkills;
  for (const auto& piece : skills) {
    const auto code = parseWholeNumber(trim(piece));
    if (!code || *code < 401 || *code > 404) {
      fault(level, 7, 0, 0, "skill " + quoted(piece) + " is not 401 to 404");
    } else if (!seenSkills.insert(*code).second) {
      fault(level, 7, 0, 0, "skill " + quoted(piece) + " is listed twice");
    } else if (colours > 0 && *code - 400 > colours) {
      // Skill 403 charges from colour 3, so it is a fault on a level with two colours.
      fault(level, 7, 0, 0,
            "skill " + quoted(piece) + " charges from colour " + std::to_string(*code - 400) +
                " but the level has " + std::to_string(colours) + " colours");
    }
  }
  for (const auto& piece : charges) {
    const auto n = parseWholeNumber(trim(piece));
    if (!n || *n < 1) fault(level, 8, 0, 0, "charge count " + quoted(piece) + " is not above 0");
  }

  // Columns 9 to 11: star scores, rising.
  const auto s1 = needPositive(9, "the one-star score");
  const auto s2 = needPositive(10, "the two-star score");
  const auto s3 = needPositive(11, "the three-star score");
  if (s1 && s2 && *s2 <= *s1)
    fault(level, 10, 0, 0, "the two-star score is not above the one-star score");
  if (s2 && s3 && *s3 <= *s2)
    fault(level, 11, 0, 0, "the three-star score is not above the two-star score");

  // Column 12: the first launcher bubbles, plain colours of the level or random.
  for (const auto& piece : DataManager::analyzeLevData(cells[12])) {
    const auto code = parseWholeNumber(trim(piece));
    if (!code || (*code != 99 && (*code < 1 || *code > 4))) {
      fault(level, 12, 0, 0, "first bubble " + quoted(piece) + " is not a colour or 99");
    } else if (*code != 99 && colours > 0 && *code > colours) {
      fault(level, 12, 0, 0,
            "first bubble of colour " + quoted(piece) + " but the level has " +
                std::to_string(colours) + " colours");
    }
  }
  // Column 13: goal pictures.
  for (const auto& piece : DataManager::analyzeLevData(cells[13])) {
    if (trim(piece).empty()) {
      fault(level, 13, 0, 0, "the goal picture list has an empty piece");
      break;
    }
  }

  // The layout.
  const LevelGrid& grid = lv.grid;
  if (grid.empty()) {
    fault(level, 0, 0, 0, "the layout has no rows");
    // Without rows, the bubble, goal and reach checks would only repeat this fault in other words.
    return;
  }
  int kittens = 0;
  int bubbles = 0;
  std::set<int> lockGroups;
  std::vector<std::pair<std::pair<int, int>, int>> chains;  // (row, cell) -> group
  for (size_t r = 0; r < grid.size(); ++r) {
    const int rowNo = static_cast<int>(r) + 1;
    // Row 1 has 12 cells and row 2 has 11. rowWidth in GoalReach.cpp holds the same rule, so both
    // must change together.
    const size_t width = rowNo % 2 == 1 ? kWideRow : kNarrowRow;
    if (grid[r].size() != width) {
      fault(level, 0, rowNo, 0,
            std::to_string(grid[r].size()) + " cells, an " + (rowNo % 2 == 1 ? "odd" : "even") +
                " row has " + std::to_string(width));
    }
    for (size_t c = 0; c < grid[r].size(); ++c) {
      const int code = grid[r][c];
      if (code == 0) continue;
      const int cellNo = static_cast<int>(c) + 1;
      const BubbleCodeKind kind = classifyBubbleCode(code);
      if (kind == BubbleCodeKind::Invalid) {
        fault(level, 0, rowNo, cellNo, std::to_string(code) + " is not a bubble code");
        continue;
      }
      ++bubbles;
      if (kind == BubbleCodeKind::Kitten) ++kittens;
      // Colourless and randomly coloured bubbles give nullopt and pass, since they fix no colour
      // that could lie outside the level's set.
      if (const auto colour = fixedColorOfCode(code); colour && colours > 0 && *colour > colours) {
        fault(level, 0, rowNo, cellNo,
              std::string(bubbleCodeKindName(kind)) + " bubble " + std::to_string(code) +
                  " has colour " + std::to_string(*colour) + " but the level has " +
                  std::to_string(colours) + " colours");
      }
      if (kind == BubbleCodeKind::Lock) lockGroups.insert(*lockGroupOfCode(code));
      // Chains are only collected here, because their lock may stand further down the layout; the
      // test waits until all locks are known. The kind test also ensures that lockGroupOfCode has
      // a group to dereference.
      if (kind == BubbleCodeKind::Chain)
        chains.push_back({{rowNo, cellNo}, *lockGroupOfCode(code)});
    }
  }
  for (const auto& [where, group] : chains) {
    if (!lockGroups.count(group)) {
      fault(level, 0, where.first, where.second,
            "chain of lock group " + std::to_string(group) + " has no lock to free it");
    }
  }
  if (bubbles == 0) fault(level, 0, 0, 0, "the layout holds no bubble");
  // In pet mode the counts must match exactly, so spare kittens are a fault as well; the star test
  // below accepts more carriers than the goal asks for.
  if (goal && mode == "pet" && kittens != *goal) {
    fault(level, 3, 0, 0,
          "goal " + std::to_string(*goal) + " but the layout holds " + std::to_string(kittens) +
              " kittens");
  }
  // A goal the board cannot give: stars only ride bubbles that can go, and a kitten behind
  // bubbles that never pop can never be freed.
  const int starCarriers = starCarriersOnTopRow(grid);
  if (goal && mode == "star" && *goal > starCarriers) {
    fault(level, 3, 0, 0,
          "goal " + std::to_string(*goal) + " but row 1 carries only " +
              std::to_string(starCarriers) + " stars");
  }
  if (mode == "pet") {
    for (const auto& [row, cell] : walledInKittens(grid)) {
      fault(level, 0, row, cell, "the kitten is walled in by bubbles that never pop");
    }
  }
}

bool LevelData::isStartable(int level) const {
  if (level < 1 || level > static_cast<int>(levels_.size())) return false;
  return levels_[static_cast<size_t>(level - 1)].startable;
}

const LevelCell& LevelData::cell(int level, int column) const {
  if (level < 1 || level > static_cast<int>(levels_.size()) || column < 1 ||
      column > COLUMN_COUNT) {
    return emptyCell();
  }
  return levels_[static_cast<size_t>(level - 1)].cells[static_cast<size_t>(column)];
}

const LevelGrid& LevelData::grid(int level) const {
  if (level < 1 || level > static_cast<int>(levels_.size())) return emptyGrid();
  return levels_[static_cast<size_t>(level - 1)].grid;
}

const LevelData& levelData() {
  return storage();
}

// References from cell or grid point into the data replaced here, so none may be kept across a
// call.
void installLevelData(LevelData data) {
  storage() = std::move(data);
}

// Installs the data even when there are faults, so that levels without them stay usable;
// isStartable tells them apart. The count is taken first because data is moved from afterwards.
int loadLevelData(const std::string& resDir) {
  LevelData data = LevelData::load(resDir + "/levels", Config);
  for (const auto& f : data.faults()) Log::e("level data: %s", f.text().c_str());
  const int count = static_cast<int>(data.faults().size());
  installLevelData(std::move(data));
  return count;
}

namespace {

// Returns the cell by value, so the result does not depend on the installed data staying in place.
// A bad level number is logged here, where LevelData::cell stays silent.
LevelCell column(int lv, int col) {
  const auto& data = levelData();
  if (lv < 1 || lv > data.levelTotal()) {
    Log::w("level data: no level %d", lv);
    return std::nullopt;
  }
  return data.cell(lv, col);
}

}  // namespace

// Like the getters after it, this names one sheet column; the numbers must match the ones
// validateLevel checks.
LevelCell getLevelMode(int lv) {
  return column(lv, 2);
}
LevelCell getLevelAimCount(int lv) {
  return column(lv, 3);
}
LevelCell getLevelBubbleCount(int lv) {
  return column(lv, 4);
}
LevelCell getLevelStartBooster(int lv) {
  return column(lv, 5);
}
LevelCell getLevelBooster(int lv) {
  return column(lv, 6);
}
LevelCell getLevelUseSkill(int lv) {
  return column(lv, 7);
}
LevelCell getLevelSkillChargeCount(int lv) {
  return column(lv, 8);
}
LevelCell getLevelStar1Score(int lv) {
  return column(lv, 9);
}
LevelCell getLevelStar2Score(int lv) {
  return column(lv, 10);
}
LevelCell getLevelStar3Score(int lv) {
  return column(lv, 11);
}
LevelCell getLevelBubbleSequnce(int lv) {
  return column(lv, 12);
}
LevelCell getLevelAnimalPic(int lv) {
  return column(lv, 13);
}
LevelCell getLevelBubbleColor(int lv) {
  return column(lv, 14);
}

// Returns a reference into the installed data, or an empty grid for a level out of range, without
// the warning the column getters log.
const LevelGrid& getLevelMap(int lv) {
  return levelData().grid(lv);
}

bool isLevelStartable(int lv) {
  return levelData().isStartable(lv);
}

// The fallback covers both an unset cell and text that is no whole number; the value itself is not
// range-checked.
long long levelCellNumber(const LevelCell& cell, long long fallback) {
  if (!cell) return fallback;
  return parseWholeNumber(trim(*cell)).value_or(fallback);
}

std::vector<std::string> DataManager::analyzeLevData(const LevelCell& cell) {
  if (!cell) return {};
  return script_string_split(*cell, ',');
}

// Pieces that are not numbers are dropped, so places can shift: 401,x,403 gives two values. Lists
// that must line up with another, such as skills and charges, rely on validation having found no
// fault.
std::vector<long long> DataManager::analyzeLevNumbers(const LevelCell& cell) {
  std::vector<long long> out;
  for (const auto& piece : analyzeLevData(cell)) {
    if (auto n = parseWholeNumber(trim(piece))) out.push_back(*n);
  }
  return out;
}
