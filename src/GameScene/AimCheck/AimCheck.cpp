/*
 * Answers aim questions written as text, with no running level behind them. Each line is split by
 * wordsOf and turned by parseLine into an instruction, and a second pass starts only when the
 * whole text has parsed. That pass carries one grid and one ready position through the list in
 * order, so an aim sees the rows and ready lines above it and none below. The parsers report a bad
 * line as a ParseError value, and runAimCheckText adds the file and line to it.
 */
#include "GameScene/AimCheck/AimCheck.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "GameScene/GameConfig.h"
#include "GameScene/Rules/AimPath.h"
#include "GameScene/Rules/BoardGrid.h"
#include "GameScene/Rules/BubbleCode.h"
#include "Lib/TextUtil.h"

namespace {

// Far below any board the level can show: row 40 stands 2000 units under the top line.
constexpr int kMaxRow = 40;
// Points far beyond the screen still aim; beyond this they are taken for typing errors.
constexpr double kMaxCoordinate = 1e7;

struct ReadyLine {
  engine::Vec2 pos;
};
// Codes stand in column order with column 1 at index 0, and parseRow makes sure there are exactly
// as many as the row is wide.
struct RowLine {
  int row = 0;
  std::vector<long long> codes;
};
struct AimLine {
  engine::Vec2 touch;
};
using Instruction = std::variant<ReadyLine, RowLine, AimLine>;

// The bare reason; the file name and line number are known only to runAimCheckText, which puts
// them in front.
struct ParseError {
  std::string message;
};

// The whole word must be one finite number. The classic locale keeps the point as the decimal mark
// whatever the global locale is.
std::optional<double> parseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  // A number that fills the word leaves the stream at its end. "12,5" stops at the comma with the
  // end not reached, so it is refused.
  if (in.fail() || !in.eof() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// An empty result means the word can be used. The limit itself still passes, on both sides of
// zero.
std::optional<ParseError> coordinateFault(const std::string& word) {
  const auto value = parseNumber(word);
  if (!value) return ParseError{"\"" + word + "\" is not a number"};
  if (std::fabs(*value) > kMaxCoordinate) return ParseError{"\"" + word + "\" is out of range"};
  return std::nullopt;
}

std::variant<engine::Vec2, ParseError> parsePoint(const std::vector<std::string>& words) {
  // The keyword counts as a word, so a point line has three.
  if (words.size() != 3) return ParseError{words[0] + " takes two numbers, X and Y"};
  for (const size_t i : {1u, 2u}) {
    if (auto fault = coordinateFault(words[i])) return *fault;
  }
  // Both words passed coordinateFault above, so the two results hold a value here.
  return engine::Vec2{static_cast<float>(*parseNumber(words[1])),
                      static_cast<float>(*parseNumber(words[2]))};
}

std::variant<RowLine, ParseError> parseRow(const std::vector<std::string>& words) {
  if (words.size() < 2) return ParseError{"row takes a row number and its cells"};
  const auto row = parseWholeNumber(words[1]);
  if (!row || *row < 1 || *row > kMaxRow) {
    return ParseError{"\"" + words[1] + "\" is not a row number 1.." + std::to_string(kMaxRow)};
  }
  RowLine line;
  line.row = static_cast<int>(*row);
  // The keyword and the row number are not cells: 14 words make 12 cells, which fits row 1.
  const int cells = static_cast<int>(words.size()) - 2;
  const int width = board::getColNum(line.row);
  if (cells != width) {
    return ParseError{"row " + std::to_string(line.row) + " has " + std::to_string(cells) +
                      " cells, " + (board::isWideRow(line.row) ? "an odd" : "an even") +
                      " row has " + std::to_string(width)};
  }
  for (size_t i = 2; i < words.size(); ++i) {
    const auto code = parseWholeNumber(words[i]);
    // 0 marks an empty cell and passes without being decoded.
    if (!code || (*code != 0 && !board::decodeBubbleCode(*code))) {
      // The message counts cells from 1, so words[2] is cell 1.
      return ParseError{"cell " + std::to_string(i - 1) + ": \"" + words[i] +
                        "\" is not a bubble code"};
    }
    line.codes.push_back(*code);
  }
  return line;
}

// Needs at least one word, since the first is read unchecked; runAimCheckText skips blank lines
// before calling.
std::variant<Instruction, ParseError> parseLine(const std::vector<std::string>& words) {
  const std::string& keyword = words[0];
  if (keyword == "ready" || keyword == "aim") {
    auto point = parsePoint(words);
    if (auto* error = std::get_if<ParseError>(&point)) return *error;
    const engine::Vec2 p = std::get<engine::Vec2>(point);
    if (keyword == "ready") return Instruction{ReadyLine{p}};
    return Instruction{AimLine{p}};
  }
  if (keyword == "row") {
    auto row = parseRow(words);
    if (auto* error = std::get_if<ParseError>(&row)) return *error;
    return Instruction{std::get<RowLine>(row)};
  }
  return ParseError{"unknown instruction \"" + keyword + "\" (ready, row or aim)"};
}

// Splits at any whitespace, so the carriage return of a Windows line ending drops out too.
std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// A board at rest between shots: nothing holds the aim back but the touch itself.
board::AimGate boardAtRest() {
  board::AimGate gate;
  gate.bubbleNum = 1;
  return gate;
}

// A refused path is answered before its cells are looked at. A path that hits row 3, column 5 and
// lands in row 4, column 5 after one bounce gives "hit 3 5 land 4 5 bounces 1".
std::string answer(const board::AimPath& path) {
  if (!path.ok) return "refused";
  std::ostringstream line;
  if (path.hitCell) {
    line << "hit " << path.hitCell->row << " " << path.hitCell->col;
  } else {
    line << "hit none";
  }
  line << " land " << path.landingCell.row << " " << path.landingCell.col << " bounces "
       << path.brokenLineCount;
  return line.str();
}

}  // namespace

int runAimCheckText(const std::string& file, const std::string& text, std::ostream& out) {
  // The whole file is read first, so a malformed line prints nothing but its message.
  std::vector<Instruction> instructions;
  std::istringstream lines(text);
  std::string line;
  // The count goes up in the loop header, so skipped lines are counted as well and messages match
  // the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    const auto words = wordsOf(line);
    if (words.empty() || words[0][0] == '#') continue;
    auto parsed = parseLine(words);
    if (auto* error = std::get_if<ParseError>(&parsed)) {
      out << "aim " << file << ":" << number << ": " << error->message << "\n";
      return 2;
    }
    instructions.push_back(std::get<Instruction>(parsed));
  }

  board::BoardGrid grid(1);
  engine::Vec2 ready{GameConfig::ReadyBubblePosX, GameConfig::ReadyBubblePosY};
  for (const Instruction& instruction : instructions) {
    if (const auto* r = std::get_if<ReadyLine>(&instruction)) {
      ready = r->pos;
    } else if (const auto* row = std::get_if<RowLine>(&instruction)) {
      for (int col = 1; col <= board::getColNum(row->row); ++col) {
        // Taking the cell before placing lets a later line for the same row replace the earlier
        // one, with 0 leaving the cell empty.
        grid.take({row->row, col});
        // Columns count from 1, the codes from 0.
        const long long code = row->codes[static_cast<size_t>(col - 1)];
        // Only where bubbles stand matters to the aim; a drawn colour takes colour 1.
        if (code != 0) grid.place({row->row, col}, *board::BoardBubble::fromCode(code, 1));
      }
    } else {
      board::AimSetup setup;
      setup.readyPos = ready;
      setup.target = std::get<AimLine>(instruction).touch;
      setup.topY = board::getTopBubbleY(0);
      out << answer(board::aimAtTouch(boardAtRest(), grid, setup)) << "\n";
    }
  }
  return 0;
}

int runAimCheck(const std::string& file, std::ostream& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out << "aim " << file << ":0: the file cannot be read\n";
    return 2;
  }
  // An empty file puts this stream in a failed state, which is not tested: the text is then empty,
  // and the run answers nothing and returns 0.
  std::stringstream text;
  text << in.rdbuf();
  return runAimCheckText(file, text.str(), out);
}
