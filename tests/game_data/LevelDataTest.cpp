/*
 * Checks the level sheet and the layout files, from loading through validation to the accessors
 * the game reads. One group installs the shipped data as the current level data and looks at its
 * contents. Another builds two small levels in memory, breaks one rule at a time and expects a
 * fault naming the exact place, while the untouched level stays startable. The last test runs the
 * command-line check on a damaged copy on disk. The accessors read whatever installLevelData put
 * in place last, so tests that use them install their data first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Conf/CheckData.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"

namespace {

const std::string kShippedLevels = std::string(PLINKORA_SOURCE_DIR) + "/res/data/levels";

// --- The shipped levels ---------------------------------------------------------------

class ShippedLevelsTest : public ::testing::Test {
 protected:
  // Loaded once for the whole suite, since the tests only read it. The matching teardown installs
  // an empty LevelData, so later tests do not see the shipped levels by accident.
  static void SetUpTestSuite() { installLevelData(LevelData::load(kShippedLevels, Config)); }
  static void TearDownTestSuite() { installLevelData(LevelData()); }
};

TEST_F(ShippedLevelsTest, EveryLevelPassesEveryRule) {
  const LevelData& data = levelData();
  // Each fault becomes a failure of its own with its place in the text, so one run lists the whole
  // set instead of stopping at the first.
  for (const auto& f : data.faults()) ADD_FAILURE() << f.text();
  EXPECT_EQ(data.levelTotal(), 195);
  for (int lv = 1; lv <= 195; ++lv) EXPECT_TRUE(isLevelStartable(lv)) << lv;
}

TEST_F(ShippedLevelsTest, FirstLevelsReadAsDesigned) {
  using Cells = std::vector<std::string>;
  // The accessors hand back the cell as text, so numbers are compared as strings here; turning
  // them into numbers is left to the caller.
  EXPECT_EQ(getLevelMode(1), "pet");
  EXPECT_EQ(getLevelAimCount(1), "4");
  EXPECT_EQ(getLevelBubbleCount(1), "25");
  EXPECT_EQ(getLevelStartBooster(1), "Add5Ball,GoldBall");
  EXPECT_EQ(getLevelBooster(1), "ColorBall,GuideLine,ThreeBall,DragonEgg");
  EXPECT_TRUE(DataManager::analyzeLevData(getLevelUseSkill(1)).empty());
  EXPECT_TRUE(DataManager::analyzeLevData(getLevelSkillChargeCount(1)).empty());
  EXPECT_EQ(getLevelStar1Score(1), "3000");
  EXPECT_EQ(getLevelStar2Score(1), "9000");
  EXPECT_EQ(getLevelStar3Score(1), "12000");
  EXPECT_EQ(DataManager::analyzeLevData(getLevelBubbleSequnce(1)), (Cells{"1", "3", "2"}));
  // A level without a picture gives nullopt, not an empty string.
  EXPECT_EQ(getLevelAnimalPic(1), std::nullopt);
  EXPECT_EQ(DataManager::analyzeLevData(getLevelBubbleColor(1)).size(), 3u);

  EXPECT_EQ(getLevelAimCount(2), "8");
  EXPECT_EQ(getLevelBubbleCount(2), "25");
  EXPECT_EQ(getLevelBubbleSequnce(2), std::nullopt);
  EXPECT_EQ(getLevelAnimalPic(2), "animate_100.png,task2.png");
  EXPECT_EQ(DataManager::analyzeLevData(getLevelBubbleColor(2)).size(), 4u);
  EXPECT_EQ(getLevelStar3Score(2), "30000");

  EXPECT_EQ(getLevelAimCount(5), "7");
  EXPECT_EQ(getLevelBubbleCount(5), "40");
  EXPECT_EQ(DataManager::analyzeLevNumbers(getLevelUseSkill(5)), (std::vector<long long>{401}));
  EXPECT_EQ(DataManager::analyzeLevNumbers(getLevelSkillChargeCount(5)),
            (std::vector<long long>{15}));
  EXPECT_EQ(getLevelBubbleSequnce(5), "1,3,1");
  EXPECT_EQ(getLevelStar1Score(5), "10000");
  EXPECT_EQ(getLevelStar2Score(5), "60000");
  EXPECT_EQ(getLevelStar3Score(5), "90000");
}

TEST_F(ShippedLevelsTest, FirstLayoutsHaveTheirDesignedShape) {
  // Indexed by lv - 1: level 1 has 8 rows and level 4 has 21.
  const std::vector<size_t> rows = {8, 10, 8, 21};
  for (int lv = 1; lv <= 4; ++lv) EXPECT_EQ(getLevelMap(lv).size(), rows[lv - 1]) << lv;
  int kittens = 0;
  for (const auto& row : getLevelMap(1)) {
    // The comparison adds 1 for each cell holding 501, the kitten code.
    for (int code : row) kittens += code == 501;
  }
  EXPECT_EQ(kittens, 4);
  // Row 1 has 12 cells, and the trailing 0 is an empty place that still has to be written out.
  EXPECT_EQ(getLevelMap(3)[0], (std::vector<int>{1, 502, 503, 4, 501, 2, 3, 504, 1, 502, 3, 0}));
  // The plus bubble that level 6 teaches hangs where the teaching arrow points.
  ASSERT_GE(getLevelMap(6).size(), 27u);
  // Zero-based, so this is row 27, cell 8; the ASSERT above keeps the row index in range. Dividing
  // by 1000 drops the colour digits and leaves the kind, so the plus bubble may have any colour.
  EXPECT_EQ(getLevelMap(6)[26][7] / 1000, 3);
}

// Every booster and skill first comes into use on the level after the one that unlocks
// it, where it is taught: that level must offer it.
TEST_F(ShippedLevelsTest, TeachingLevelsOfferWhatTheyTeach) {
  for (const auto& [name, booster] : Config.Booster) {
    // ColorBall, for example, unlocks with level 10, so level 11 must offer it.
    const int lv = booster.UnlockLevel + 1;
    std::vector<std::string> offered;
    // Columns 5 and 6 hold the start boosters and the level boosters. Skills have a column of
    // their own and are looked up by code below.
    for (int col : {5, 6}) {
      for (const auto& piece : DataManager::analyzeLevData(levelData().cell(lv, col))) {
        offered.push_back(piece);
      }
    }
    if (booster.Type == "Skill") {
      // The sheet names skills by code while Config names them by word. A skill record whose name
      // is not listed here makes codes.at throw, so a new skill needs an entry.
      static const std::map<std::string, long long> codes = {
          {"Fire", 401}, {"Flash", 402}, {"Ice", 403}, {"Wind", 404}};
      const auto skills = DataManager::analyzeLevNumbers(getLevelUseSkill(lv));
      EXPECT_NE(std::find(skills.begin(), skills.end(), codes.at(name)), skills.end())
          << name << " on level " << lv;
    } else {
      EXPECT_NE(std::find(offered.begin(), offered.end(), name), offered.end())
          << name << " on level " << lv;
    }
  }
}

TEST_F(ShippedLevelsTest, CheckDataPrintsOkForTheShippedData) {
  std::ostringstream out;
  // runCheckData takes the data folder above levels, not levels itself. It returns 0 and prints a
  // single summary line when no fault is found.
  EXPECT_EQ(runCheckData(std::string(PLINKORA_SOURCE_DIR) + "/res/data", out), 0);
  EXPECT_EQ(out.str(), "195 levels ok\n");
}

TEST(LevelAccessorsTest, OutOfRangeLevelsGiveNothing) {
  // With an empty LevelData installed even level 1 has nothing to start, so the last check does
  // not depend on which tests ran before.
  installLevelData(LevelData());
  EXPECT_EQ(getLevelMode(0), std::nullopt);
  EXPECT_EQ(getLevelMode(196), std::nullopt);
  EXPECT_TRUE(getLevelMap(-3).empty());
  EXPECT_FALSE(isLevelStartable(1));
}

TEST(AnalyzeLevDataTest, SplitsCellsAsStored) {
  using Pieces = std::vector<std::string>;
  EXPECT_EQ(DataManager::analyzeLevData(std::nullopt), Pieces{});
  EXPECT_EQ(DataManager::analyzeLevData(std::string("401")), Pieces{"401"});
  EXPECT_EQ(DataManager::analyzeLevData(std::string("401,402")), (Pieces{"401", "402"}));
  // The blank before 3 is accepted, and the piece x is left out because it is not a number.
  EXPECT_EQ(DataManager::analyzeLevNumbers(std::string("1, 3,x")), (std::vector<long long>{1, 3}));
  EXPECT_EQ(levelCellNumber(std::string("25")), 25);
  // The second argument is the value returned for a missing cell.
  EXPECT_EQ(levelCellNumber(std::nullopt, -1), -1);
}

// --- Broken data ----------------------------------------------------------------------

// Two small levels that pass every rule; each case below breaks one thing in level 2.
struct Fixture {
  // Keyed by level, with column n of the sheet at index n - 1: 1 level number, 2 mode, 3 goal, 4
  // shots, 5 and 6 boosters, 7 skill codes, 8 their charges, 9 to 11 star scores, 12 first
  // bubbles, 14 colours. A case that changes one of these often has to keep a related one in step,
  // or it raises a second fault.
  std::map<int, std::vector<std::string>> sheetRows = {
      {1,
       {"1", "pet", "2", "20", "Add5Ball,GoldBall", "ColorBall,GuideLine", "401", "12", "1000",
        "2000", "3000", "1,2", "", "1,2,3"}},
      {2,
       {"2", "star", "3", "20", "", "", "401,402", "10,12", "1000", "2000", "3000", "", "",
        "1,2,3,4"}},
  };
  // Odd rows have 12 cells and even rows 11. Level 1 holds two kittens for its goal of 2. Level 2
  // has four stars in row 1 for its goal of 3, and its second row starts with the lock 22100002
  // that the chain after it needs.
  std::map<int, std::string> layouts = {
      {1,
       "# a comment line\n1, 501, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\n3, 501, 0, 0, 0, 0, 0, 0, 0, 0, "
       "0\n"},
      {2,
       "1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0\n22100002, 12200002, 12100003, 0, 0, 0, 0, 0, 0, 0, "
       "0\n"},
  };
  std::string header2 = "MapId,Mode,AimCount,,,,,,Score1,Score2,Score3,,,";

  std::string sheet() const {
    std::string text = "titles\n" + header2 + "\n";
    for (const auto& [lv, cells] : sheetRows) {
      for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += ',';
        // A cell that contains a comma must be quoted, or a list such as 401,402 would spread over
        // two columns and shift the rest of the row.
        text += cells[i].find(',') == std::string::npos ? cells[i] : "\"" + cells[i] + "\"";
      }
      text += "\n";
    }
    return text;
  }

  LevelData build() const {
    ConfigTable config = makeDefaultConfig();
    // Two is the number of levels the fixture supplies; a higher total would expect rows and
    // layouts that do not exist here.
    config.LEVEL_TOTAL = 2;
    return LevelData::fromText(
        sheet(),
        [this](int lv) -> std::optional<std::string> {
          auto it = layouts.find(lv);
          // nullopt stands for a layout file that is not there, which differs from a file without
          // rows; the cases below expect a separate message for each.
          if (it == layouts.end()) return std::nullopt;
          return it->second;
        },
        config);
  }
};

std::string faultText(const LevelData& data) {
  std::string all;
  for (const auto& f : data.faults()) all += f.text() + "\n";
  return all;
}

TEST(LevelValidationTest, TheFixtureItselfPasses) {
  const LevelData data = Fixture().build();
  EXPECT_TRUE(data.faults().empty()) << faultText(data);
  EXPECT_TRUE(data.isStartable(1));
  EXPECT_TRUE(data.isStartable(2));
  // Row 2, cell 1 of the layout, read back as the full eight-digit number.
  EXPECT_EQ(data.grid(2)[1][0], 22100002);
}

TEST(LevelValidationTest, EachBrokenRuleIsReportedWhereItIs) {
  struct Case {
    const char* name;
    // Receives a fresh valid Fixture and changes it in place; message then has to appear somewhere
    // in the joined fault text.
    std::function<void(Fixture&)> breakIt;
    const char* message;
  };
  // Takes the sheet's column number, counted from 1 as in the fault messages, and turns it into an
  // index. Only level 2 is changed.
  auto cell = [](int col, std::string value) {
    return [col, value](Fixture& f) { f.sheetRows[2][static_cast<size_t>(col - 1)] = value; };
  };
  auto layout = [](std::string text) { return [text](Fixture& f) { f.layouts[2] = text; }; };
  // A valid second row for the cases that break row 1, so the lock and its chains are still
  // present and add no fault of their own.
  const std::string row2 = "22100002, 12200002, 12100003, 0, 0, 0, 0, 0, 0, 0, 0\n";
  // Several cases sit right on a limit. A three-star score of 2000 fails because it equals the
  // two-star score, so scores must strictly rise. A goal of 5 fails against the four stars in row
  // 1, and two skills with the single charge 10 fail because the counts must match.
  const Case cases[] = {
      {"map id", cell(1, "7"), "level 2, column 1: MapId \"7\" is not the level number"},
      {"mode", cell(2, "kitten"), "level 2, column 2: mode \"kitten\" is neither pet nor star"},
      {"goal", cell(3, "x"), "level 2, column 3: the goal count \"x\" is not a whole number"},
      {"no shots", cell(4, ""), "level 2, column 4: the shot count is missing"},
      {"unknown booster", cell(6, "ColorBall,MagicWand"),
       "level 2, column 6: \"MagicWand\" has no booster record"},
      {"start booster in a slot", cell(6, "Add5Ball"),
       "level 2, column 6: \"Add5Ball\" is not a level booster"},
      {"repeated booster", cell(5, "GoldBall,GoldBall"),
       "level 2, column 5: \"GoldBall\" is listed twice"},
      {"skill code", cell(7, "401,405"), "level 2, column 7: skill \"405\" is not 401 to 404"},
      {"charges", cell(8, "10"), "level 2, column 8: 1 charge counts for 2 skills"},
      {"skill colour", cell(14, "1"),
       "level 2, column 7: skill \"402\" charges from colour 2 but the level has 1 colours"},
      {"scores fall", cell(10, "900"),
       "level 2, column 10: the two-star score is not above the one-star score"},
      {"first bubble", cell(12, "1,501"),
       "level 2, column 12: first bubble \"501\" is not a colour or 99"},
      {"first bubble colour",
       [](Fixture& f) {
         // Colour 4 is legal while the level has four colours, so the colour list shrinks to
         // three. The layout is replaced too, since its own colour 4 would otherwise break the
         // colour rule as well.
         f.sheetRows[2][11] = "4";
         f.sheetRows[2][13] = "1,2,3";
         f.layouts[2] = "1, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0\n";
       },
       "level 2, column 12: first bubble of colour \"4\" but the level has 3 colours"},
      {"too many colours", cell(14, "1,2,3,4,5"), "level 2, column 14: 5 colours, at most 4"},
      {"wide row", layout("1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0\n" + row2),
       "level 2, row 1: 11 cells, an odd row has 12"},
      {"narrow row",
       layout("1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0\n22100002, 12200002, 12100003, 0, 0, 0, 0, 0, 0, "
              "0, 0, 0\n"),
       "level 2, row 2: 12 cells, an even row has 11"},
      {"unknown code", layout("1, 2, 3, 4, 512, 0, 0, 0, 0, 0, 0, 0\n" + row2),
       "level 2, row 1, cell 5: 512 is not a bubble code"},
      {"text in a cell", layout("1, 2, 3, 4, red, 0, 0, 0, 0, 0, 0, 0\n" + row2),
       "level 2, row 1, cell 5: \"red\" is not a bubble code"},
      {"minus of no colour", layout("1, 2, 3, 4, 2050, 0, 0, 0, 0, 0, 0, 0\n" + row2),
       "level 2, row 1, cell 5: 2050 is not a bubble code"},
      {"chain colour digits",
       layout("1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0\n22100002, 12200007, 12100003, 0, 0, 0, 0, 0, 0, "
              "0, 0\n"),
       "level 2, row 2, cell 2: 12200007 is not a bubble code"},
      {"chain without lock",
       layout(
           "1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0\n3, 12200002, 12100003, 0, 0, 0, 0, 0, 0, 0, 0\n"),
       "level 2, row 2, cell 2: chain of lock group 1 has no lock to free it"},
      {"colour beyond the level",
       [](Fixture& f) {
         // With three colours the ice bubble 1004, whose last digit is its colour, asks for one
         // the level lacks.
         f.sheetRows[2][13] = "1,2,3";
         f.sheetRows[2][6] = "401";
         f.sheetRows[2][7] = "10";
         f.layouts[2] = "1, 2, 3, 1004, 0, 0, 0, 0, 0, 0, 0, 0\n";
       },
       "level 2, row 1, cell 4: ice bubble 1004 has colour 4 but the level has 3 colours"},
      {"stars beyond row 1", cell(3, "5"),
       "level 2, column 3: goal 5 but row 1 carries only 4 stars"},
      {"scores level", cell(11, "2000"),
       "level 2, column 11: the three-star score is not above the two-star score"},
      {"three stars at zero", cell(11, "0"),
       "level 2, column 11: the three-star score \"0\" is not a whole number above 0"},
      {"three stars below zero", cell(11, "-500"),
       "level 2, column 11: the three-star score \"-500\" is not a whole number above 0"},
      // Iron, thorn and death never go, so they carry no star.
      {"stars on bubbles that never go",
       layout("1, 303, 301, 304, 0, 0, 0, 0, 0, 0, 0, 0\n" + row2),
       "level 2, column 3: goal 3 but row 1 carries only 1 stars"},
      {"kitten walled in",
       [](Fixture& f) {
         // Mode pet with a goal of 1 matches the single kitten, so the kitten count is not at
         // fault. Rows are offset by half a cell: cell 2 of row 2 touches cells 2 and 3 in the
         // rows above and below, here 303, 303 and 304, 303, with 303 and 301 at its sides. All
         // six are bubbles that never pop.
         f.sheetRows[2][1] = "pet";
         f.sheetRows[2][2] = "1";
         // Row 2's kitten under the ceiling, iron beside it and thorn and death below.
         f.layouts[2] =
             "1, 303, 303, 2, 0, 0, 0, 0, 0, 0, 0, 0\n303, 501, 301, 0, 0, 0, 0, 0, 0, 0, 0\n"
             "0, 304, 303, 0, 0, 0, 0, 0, 0, 0, 0, 0\n";
       },
       "level 2, row 2, cell 2: the kitten is walled in by bubbles that never pop"},
      {"kittens and goal", [](Fixture& f) { f.sheetRows[2][1] = "pet"; },
       "level 2, column 3: goal 3 but the layout holds 0 kittens"},
      {"missing layout", [](Fixture& f) { f.layouts.erase(2); },
       "level 2: no layout file layouts/level002.txt"},
      {"empty layout", layout("# nothing here\n\n"), "level 2: the layout has no rows"},
      {"missing row", [](Fixture& f) { f.sheetRows.erase(2); },
       "level 2: the sheet has no row for this level"},
  };
  for (const auto& c : cases) {
    // A new Fixture for each case, so one broken rule cannot leak into the next.
    Fixture f;
    c.breakIt(f);
    const LevelData data = f.build();
    const std::string faults = faultText(data);
    // Searches for the message instead of comparing the whole text, because one change may raise
    // further faults.
    EXPECT_NE(faults.find(c.message), std::string::npos)
        << c.name << ": expected\n  " << c.message << "\ngot\n"
        << faults;
    EXPECT_FALSE(data.isStartable(2)) << c.name;
    EXPECT_TRUE(data.isStartable(1)) << c.name << ": a fault stays with its own level";
  }
}

TEST(LevelValidationTest, SheetWideFaultsStopEveryLevel) {
  {
    Fixture f;
    // Score in place of Score1. A wrong header puts the meaning of the columns in doubt for the
    // whole sheet, so level 1 is stopped as well although its row is unchanged.
    f.header2 = "MapId,Mode,AimCount,,,,,,Score,Score2,Score3,,,";
    const LevelData data = f.build();
    EXPECT_NE(faultText(data).find(
                  "sheet, line 2, column 9: header row 2 holds \"Score\", expected Score1"),
              std::string::npos)
        << faultText(data);
    EXPECT_FALSE(data.isStartable(1));
  }
  {
    ConfigTable config = makeDefaultConfig();
    config.LEVEL_TOTAL = 2;
    const LevelData data = LevelData::fromText(
        std::nullopt, [](int) { return std::optional<std::string>(); }, config);
    EXPECT_NE(faultText(data).find("sheet: the level sheet sheet.csv cannot be read"),
              std::string::npos);
    EXPECT_FALSE(data.isStartable(1));
    EXPECT_FALSE(data.isStartable(2));
  }
  {
    Fixture f;
    const std::string broken = f.sheet() + "3,pet,\"1,2\n";
    ConfigTable config = makeDefaultConfig();
    config.LEVEL_TOTAL = 2;
    const LevelData data = LevelData::fromText(
        broken, [&](int lv) { return std::optional<std::string>(f.layouts.at(lv)); }, config);
    EXPECT_NE(faultText(data).find("a quote opened on line 5 is never closed"), std::string::npos)
        << faultText(data);
  }
}

// The tool the lead runs from the command line: one line per fault, exit code 1.
TEST(CheckDataTest, PrintsOneLinePerFaultFromFiles) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "check-data";
  // Files left by an interrupted run would make copy_file throw, since by default it does not
  // overwrite.
  fs::remove_all(dir);
  fs::create_directories(dir / "levels" / "layouts");
  // The damage is done to a copy, so the shipped files stay as they are.
  fs::copy_file(kShippedLevels + "/sheet.csv", dir / "levels" / "sheet.csv");
  for (int lv = 1; lv <= 195; ++lv) {
    fs::copy_file(kShippedLevels + "/" + LevelData::layoutFileName(lv),
                  dir / "levels" / LevelData::layoutFileName(lv));
  }
  fs::remove(dir / "levels" / LevelData::layoutFileName(17));
  // The temporary stream is closed at the end of this statement, so the added row is on disk
  // before the check reads it. Its fifth cell holds 5, one above the highest plain colour.
  std::ofstream(dir / "levels" / LevelData::layoutFileName(40), std::ios::app)
      << "1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0\n";

  std::ostringstream out;
  EXPECT_EQ(runCheckData(dir.string(), out), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find("level 17: no layout file layouts/level017.txt\n"), std::string::npos);
  // The expected text starts after the row number, which depends on how many rows level 40 has.
  EXPECT_NE(text.find(", cell 5: 5 is not a bubble code\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("levels ok"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
