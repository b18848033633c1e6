/*
 * Reads one level's cells from the data table into a LevelSetup, replacing or dropping bad values
 * with a log line instead of failing. readLevelSetup takes the columns through the number helpers,
 * and cleanLevelLayout brings the layout rows to their proper width. The colour count must be
 * known before the first shots and the layout are read, because codeFault judges both against it.
 */
#include "GameScene/Rules/LevelSetup.h"

#include <algorithm>
#include <optional>

#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/BubbleCode.h"
#include "Lib/Log.h"
#include "Lib/TextUtil.h"

namespace board {

namespace {

// Why the code may not stand on this level's board; nullopt when it may.
std::optional<std::string> codeFault(long long code, int bubbleColorNum) {
  const auto info = decodeBubbleCode(code);
  if (!info) return "code " + std::to_string(code) + " names no bubble";
  // Codes without a fixed colour carry NoColor and pass. In a level of 3 colours, 504 is colour 4
  // and is refused, while 505 has its colour drawn later and is accepted.
  if (info->color != NoColor && info->color > bubbleColorNum) {
    return "code " + std::to_string(code) + " is colour " + std::to_string(info->color) +
           ", above the level's " + std::to_string(bubbleColorNum) + " colours";
  }
  return std::nullopt;
}

std::optional<long long> numberIn(const LevelCell& cell) {
  if (!cell) return std::nullopt;
  return parseWholeNumber(*cell);
}

long long readNumber(const LevelData& data, int level, int column, const char* what,
                     long long lowest, long long fallback) {
  const LevelCell& cell = data.cell(level, column);
  const auto value = numberIn(cell);
  // A number below the lowest is treated like a missing one and not raised to the limit: a shot
  // count of 0 gives the fallback, not 1.
  if (value && *value >= lowest) return *value;
  Log::w("level %d, column %d: %s \"%s\" is not a whole number of at least %lld; %lld is used",
         level, column, what, cell.value_or("").c_str(), lowest, fallback);
  return fallback;
}

std::vector<long long> readNumbers(const LevelData& data, int level, int column, const char* what) {
  std::vector<long long> out;
  for (const std::string& piece : DataManager::analyzeLevData(data.cell(level, column))) {
    // A bad entry gets no placeholder, so the entries after it move up one place.
    if (const auto n = parseWholeNumber(piece)) {
      out.push_back(*n);
    } else {
      Log::w("level %d, column %d: %s entry \"%s\" is not a number; left out", level, column, what,
             piece.c_str());
    }
  }
  return out;
}

}  // namespace

LevelGrid cleanLevelLayout(int level, const LevelGrid& layout, int bubbleColorNum) {
  LevelGrid out;
  out.reserve(layout.size());
  for (size_t r = 0; r < layout.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    const int width = getColNum(row);
    const auto& cells = layout[r];
    if (static_cast<int>(cells.size()) != width) {
      Log::w("level %d, row %d: %zu cells, %s row has %d; %s", level, row, cells.size(),
             isWideRow(row) ? "an odd" : "an even", width,
             static_cast<int>(cells.size()) > width ? "the cells beyond it are left out"
                                                    : "the missing cells stay empty");
    }
    // Starting from zeros at full width pads short rows and leaves refused cells empty without a
    // write.
    std::vector<int> clean(static_cast<size_t>(width), 0);
    // The smaller of the two widths keeps the loop inside both vectors.
    for (int col = 1; col <= std::min(width, static_cast<int>(cells.size())); ++col) {
      const int code = cells[static_cast<size_t>(col - 1)];
      // 0 marks an empty cell; without this test it would be logged as a fault, since it names no
      // bubble.
      if (code == 0) continue;
      if (const auto fault = codeFault(code, bubbleColorNum)) {
        Log::w("level %d, row %d, cell %d: %s; the cell stays empty", level, row, col,
               fault->c_str());
        continue;
      }
      clean[static_cast<size_t>(col - 1)] = code;
    }
    out.push_back(std::move(clean));
  }
  return out;
}

LevelSetup readLevelSetup(const LevelData& data, int level, bool add5BallSelected) {
  LevelSetup setup;

  const std::string mode = data.cell(level, 2).value_or("");
  if (mode == "pet" || mode == "star") {
    setup.gameMode = mode;
  } else {
    Log::w("level %d, column 2: mode \"%s\" is neither pet nor star; it plays as pet", level,
           mode.c_str());
  }
  setup.bubbleNum =
      static_cast<int>(readNumber(data, level, 4, "the shot count", 1, kDefaultBubbleNum));
  // Added after the read, so the five shots also come on top of the fallback count.
  if (add5BallSelected) setup.bubbleNum += 5;
  setup.skillTable = readNumbers(data, level, 7, "skill");
  setup.skillChargeNumTable = readNumbers(data, level, 8, "skill charge");
  setup.boosterTable = DataManager::analyzeLevData(data.cell(level, 6));
  setup.goalNumTotal = static_cast<int>(readNumber(data, level, 3, "the goal count", 0, 0));
  setup.star1Score = readNumber(data, level, 9, "star score 1", 0, 0);
  setup.star2Score = readNumber(data, level, 10, "star score 2", 0, 0);
  setup.star3Score = readNumber(data, level, 11, "star score 3", 0, 0);

  // Only the number of entries counts: a list 1, 2, 4 gives the colours 1, 2 and 3.
  const int colours = static_cast<int>(DataManager::analyzeLevData(data.cell(level, 14)).size());
  // An empty list still gives one colour, and a list of six gives four.
  setup.bubbleColorNum = std::clamp(colours, 1, 4);
  if (colours != setup.bubbleColorNum) {
    Log::w("level %d, column 14: %d colours, not 1 to 4; it plays with %d", level, colours,
           setup.bubbleColorNum);
  }
  for (int c = 1; c <= setup.bubbleColorNum; ++c) setup.bubbleColorSet.insert(c);

  for (const long long code : readNumbers(data, level, 12, "first shot")) {
    if (const auto fault = codeFault(code, setup.bubbleColorNum)) {
      Log::w("level %d, column 12: %s; a random bubble takes its place", level, fault->c_str());
      // Replacing the code instead of skipping it keeps the later shots in their places in the
      // sequence.
      setup.bubbleSequnce.push_back(RANDOM_STANDARD_BUBBLE);
    } else {
      setup.bubbleSequnce.push_back(code);
    }
  }

  const LevelGrid& layout = data.grid(level);
  if (layout.empty()) Log::w("level %d: no layout; the board is empty", level);
  setup.lvMap = cleanLevelLayout(level, layout, setup.bubbleColorNum);
  // The cleaned map keeps one row for each layout row, even an empty one, so this equals the
  // layout's own row count.
  setup.lvTotalRowNum = static_cast<int>(setup.lvMap.size());
  return setup;
}

}  // namespace board
