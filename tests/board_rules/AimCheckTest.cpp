/*
 * Tests aim files in two ways: as text handed to runAimCheckText, and as a file given to the game
 * binary with --aim. Row lines build the board, and each aim is answered on the board as it stands
 * at that line. A good file gives code 0 and one answer per aim; a bad one gives code 2 and a
 * single message with file and line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameScene/AimCheck/AimCheck.h"
#include "support/BinaryRun.h"

namespace {

struct Answer {
  int code = -1;
  std::string out;
};

Answer check(const std::string& text) {
  std::ostringstream out;
  Answer a;
  a.code = runAimCheckText("f.aim", text, out);
  a.out = out.str();
  return a;
}

// Writes a full row, 12 cells when odd and 11 when even, since the reader refuses other widths.
// Columns count from 1, so a bubbleCol of 0 gives an empty row.
std::string row(int r, int bubbleCol, int code = 1) {
  std::ostringstream line;
  line << "row " << r;
  const int width = r % 2 ? 12 : 11;
  for (int c = 1; c <= width; ++c) line << " " << (c == bubbleCol ? code : 0);
  line << "\n";
  return line.str();
}

TEST(AimCheckTest, EachAimAnswersOnTheBoardAboveIt) {
  // The second row 3 is empty and replaces the first, which clears the bubble at (3, 6). Refused
  // aims are ordinary answers and keep the code at 0.
  const Answer a = check(
      "# from the launcher\n"
      "aim 360 1000\n" +
      row(3, 6) +
      "aim 360 1000\n"
      "\n" +
      row(3, 0) + row(4, 8) +
      "aim -40 650\n"
      "aim 360 399\n"
      "ready 360 500\n"
      "aim 600 500\n"
      "aim 100 300\n");
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(a.out,
            "hit none land 1 6 bounces 0\n"
            "hit 3 6 land 4 6 bounces 0\n"
            "hit 4 8 land 4 7 bounces 1\n"
            "refused\n"  // below the touch line
            "refused\n"  // level with the ready position: no way up
            "refused\n");
}

TEST(AimCheckTest, AMalformedLineIsNamedAndNothingElseIsPrinted) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"aim 360 1000\nrow 2 1 2 3\n", "aim f.aim:2: row 2 has 3 cells, an even row has 11\n"},
      {"aim 360\n", "aim f.aim:1: aim takes two numbers, X and Y\n"},
      {"\nready 3x0 250\n", "aim f.aim:2: \"3x0\" is not a number\n"},
      {"aim 360 1e300\n", "aim f.aim:1: \"1e300\" is out of range\n"},
      {"aim nan 500\n", "aim f.aim:1: \"nan\" is not a number\n"},
      {"shoot 1 2\n", "aim f.aim:1: unknown instruction \"shoot\" (ready, row or aim)\n"},
      {"row 0 1\n", "aim f.aim:1: \"0\" is not a row number 1..40\n"},
      {row(1, 4, 512), "aim f.aim:1: cell 4: \"512\" is not a bubble code\n"},
  };
  for (const auto& c : cases) {
    const Answer a = check(c.text);
    EXPECT_EQ(a.code, 2) << c.text;
    EXPECT_EQ(a.out, c.message) << c.text;
  }
}

std::filesystem::path writeAimFile(const std::string& text) {
  const auto dir = support::freshTestFolder("aim-check");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // binary starts.
  std::ofstream(dir / "board.aim") << text;
  return dir;
}

TEST(AimCheckBinary, TheGameAnswersAnAimFileAndExits) {
  const auto dir = writeAimFile(row(3, 6) + "aim 360 1000\naim 360 100\n");
  const auto run = support::runIn(dir, std::string(PLINKORA_BINARY) + " --aim board.aim");
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "hit 3 6 land 4 6 bounces 0\nrefused\n");
}

TEST(AimCheckBinary, AMalformedOrMissingFileExitsWithTwo) {
  const auto dir = writeAimFile("aim 360 1000\nrow 1 1\n");
  const auto bad = support::runIn(dir, std::string(PLINKORA_BINARY) + " --aim board.aim");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.out, "aim board.aim:2: row 1 has 1 cells, an odd row has 12\n");

  const auto missing = support::runIn(dir, std::string(PLINKORA_BINARY) + " --aim none.aim");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.out, "aim none.aim:0: the file cannot be read\n");
}

}  // namespace
