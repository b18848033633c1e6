#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Common/progress/GameSaver.h"
#include "Common/progress/LevelRecord.h"
#include "Conf/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "level_screen/LevelRoad.h"
#include "support/BinaryRun.h"
#include "support/FakeScoreServer.h"

namespace score_faults_test {
namespace {

using Fault = support::FakeScoreServer::Fault;

// The simulated account the desktop logs in with.
constexpr const char* kPlayerId = "100000000000001";

struct FaultCase {
  const char* name;
  Fault fault;
  bool accepted;        // L1ScoreUploaded saved
  const char* logLine;  // part of the warning the game prints (empty: none expected)
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class ScoreFaultRun : public ::testing::TestWithParam<FaultCase> {};

// The real game, logged in to the simulated Facebook, wins level 1 against a score server
// that misbehaves in one way. Whatever the server does, the game plays on, the win is saved
// whole, and the score counts as uploaded only after an exact "success".
TEST_P(ScoreFaultRun, TheWinIsKeptAndOnlyAnExactSuccessMarksTheScore) {
  const FaultCase& c = GetParam();
  // A slow answer waits well beyond the game's time-out, and not so long that a burst of
  // saves fills the server's threads.
  support::FakeScoreServer server(c.fault, /*slowMs=*/1500);
  const auto dir = support::freshTestFolder("score_faults");
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "facebook.json") << R"({"loggedIn": true})";
  // Time-outs well past a loopback answer on a busy machine; the slow case's is short, so
  // the run sees it end.
  const int timeoutMs = c.fault == Fault::Slow ? 400 : 5000;
  std::ofstream(dir / "data" / "settings.json")
      << R"({"score": {"port": )" << server.port() << R"(, "connectTimeoutMs": )" << timeoutMs
      << R"(, "timeoutMs": )" << timeoutMs << "}}";
  std::ofstream(dir / "win.txt")
      << level_test::kFreshStartToLevelOne << level_test::kLevelOneOpening
      << level_test::levelOneWinningShots()
      << "tap 360 535\n"  // Next
                          // The map at rest while the last answers come in.
         "wait 60\n";
  const auto run = support::runIn(
      dir, std::string("'") + PLINKORA_BINARY +
               "' --headless --trace --screen 180x320 --data-dir data --clock 1767225600 "
               "--seed 7 --script win.txt");

  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t win = run.out.find("dialog GameWinDlg\n");
  ASSERT_NE(win, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("scene WorldScene", win), std::string::npos) << run.out;
  if (*c.logLine) {
    EXPECT_NE(run.err.find(c.logLine), std::string::npos) << run.err;
  }

  auto store = engine::openSqliteStore((dir / "data" / "save.db").string());
  GameSaver saver(*store, Config.TEA_KEY);
  EXPECT_EQ(saver.readBool(levelPassedKey(1)), true);
  EXPECT_EQ(saver.readInt(levelStarKey(1)), 3);
  EXPECT_EQ(saver.readInt("Level"), 2);
  EXPECT_EQ(saver.readBool(levelScoreUploadedKey(1)).value_or(false), c.accepted);

  if (c.fault == Fault::None) {
    // The server keeps what the game sent: the best score and the won level's keys.
    EXPECT_EQ(server.store().score(kPlayerId, 1), saver.readInt(levelHighScoreKey(1)));
    const auto record = server.store().record(kPlayerId);
    EXPECT_EQ(record.count(levelStarKey(1)) ? record.at(levelStarKey(1)) : "<absent>", "3");
    EXPECT_EQ(record.count("Level") ? record.at("Level") : "<absent>", "2");
  }
  // A slow answer's request may still wait for the server's reading when the run ends; its
  // time-out line above shows that it went out.
  if (c.fault != Fault::Down && c.fault != Fault::Slow) {
    bool submitted = false;
    std::string seen;
    for (const auto& r : server.requests()) {
      seen += r.path + " ";
      if (r.path != "submit_score.php") continue;
      submitted = true;
      EXPECT_EQ(r.params.find("id")->second, kPlayerId);
      EXPECT_EQ(r.params.find("level")->second, "1");
    }
    EXPECT_TRUE(submitted) << "the win's score went out; the server saw " << seen;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFault, ScoreFaultRun,
    ::testing::Values(
        FaultCase{"success", Fault::None, true, ""},
        FaultCase{"down", Fault::Down, false, "MyServer submit_score: no answer"},
        FaultCase{"slow", Fault::Slow, false, "MyServer submit_score: no answer"},
        FaultCase{"error500", Fault::Status500, false,
                  "MyServer submit_score: the server answered 500"},
        FaultCase{"garbage", Fault::Garbage, false,
                  "MyServer submit_score: \"\\x01\\xff{not json\\x00<html>\" is not \"success\""},
        FaultCase{"cutInHalf", Fault::CutInHalf, false, "MyServer submit_score: no answer"},
        FaultCase{"successWithLineBreak", Fault::SuccessNewline, false,
                  "MyServer submit_score: \"success\\x0a\" is not \"success\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace score_faults_test
