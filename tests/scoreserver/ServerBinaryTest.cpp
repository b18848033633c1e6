/*
 * Runs the built score server as a process of its own and questions it over loopback HTTP. The
 * first test stops it and starts it again on the same data folder to show what lasts; the second
 * checks its fault options and its exit on a bad one.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>

#include "support/ScoreServerProcess.h"
#include "support/TempDir.h"

namespace scoreserver_test {
namespace {

// Makes a new client for each request, so nothing is carried over between servers.
std::string ask(int port, const std::string& target) {
  httplib::Client client("127.0.0.1", port);
  auto r = client.Get(target.c_str());
  return r ? std::to_string(r->status) + " " + r->body : "no answer";
}

// The binary on a port of its own choosing: the friends of facebook.json are seeded, what
// it is sent lands in its SQLite file and is still there after a restart.
TEST(ScoreServerBinary, SeedsTheFriendsAndKeepsScoresAcrossARestart) {
  support::TempDir dir;
  // Must be written before the server starts, as the very first ranking already expects these
  // scores.
  std::ofstream(dir.file("facebook.json"))
      << R"({"friends": [{"id": "11", "scores": {"1": 4200}}, {"id": "12", "scores": {"1": 900}}]})";
  const std::vector<std::string> args = {"--data-dir", dir.path().string()};
  {
    support::ScoreServerProcess server(PLINKORA_SCORESERVER_BINARY, args);
    ASSERT_GT(server.port(), 0) << server.firstLines();
    // Player 1 is asked for but has no score yet, so only the two friends appear.
    EXPECT_EQ(ask(server.port(), "/plinkora/get_rank.php?level=1&ids=11-12-1"),
              "200 11,4200-12,900");
    EXPECT_EQ(ask(server.port(), "/plinkora/submit_score.php?id=1&level=1&score=2500"),
              "200 success");
    // The first process has to end before the second one opens the same data.
    EXPECT_EQ(server.stop(), 0);
  }
  support::ScoreServerProcess again(PLINKORA_SCORESERVER_BINARY, args);
  ASSERT_GT(again.port(), 0) << again.firstLines();
  // 2500 now stands between 4200 and 900, and the friends appear once each after the second start.
  EXPECT_EQ(ask(again.port(), "/plinkora/get_rank.php?level=1&ids=11-12-1"),
            "200 11,4200-1,2500-12,900");
}

TEST(ScoreServerBinary, FaultsAndBadOptions) {
  support::TempDir dir;
  const std::string data = dir.path().string();
  support::ScoreServerProcess broken(PLINKORA_SCORESERVER_BINARY,
                                     {"--data-dir", data, "--fault", "500"});
  ASSERT_GT(broken.port(), 0);
  EXPECT_EQ(ask(broken.port(), "/plinkora/get_data.php?id=1"), "500 success");

  // Gets a database file of its own, because the server above is still running on the same data
  // folder.
  support::ScoreServerProcess down(
      PLINKORA_SCORESERVER_BINARY,
      {"--data-dir", data, "--db", dir.file("down.db"), "--fault", "down"});
  ASSERT_GT(down.port(), 0) << "down still names a port, where nothing listens";
  EXPECT_EQ(ask(down.port(), "/plinkora/get_data.php?id=1"), "no answer");

  support::ScoreServerProcess unknown(PLINKORA_SCORESERVER_BINARY, {"--fault", "sometimes"});
  // With an unknown fault no port is announced, which reads as -1, and the process ends with code
  // 2.
  EXPECT_EQ(unknown.port(), -1);
  EXPECT_EQ(unknown.stop(), 2);
}

}  // namespace
}  // namespace scoreserver_test
