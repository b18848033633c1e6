// The real game, headless, with the simulated Facebook: the side tabs while the first
// start's story plays, and a login that the host answers twice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/BinaryRun.h"

namespace social_test {
namespace {

namespace fs = std::filesystem;

const char* kStart = "wait 4\ntap 360 400\nwait 4\n";  // the title's Start, onto the map
const char* kStory =
    "tap 360 150\nwait 0.5\ntap 360 150\nwait 0.5\ntap 360 150\nwait 0.5\ntap 360 150\nwait 3\n";
const char* kMessageTab = "tap 690 980\nwait 1\n";

support::Outcome play(const fs::path& dir, const std::string& facebookJson,
                      const std::string& script) {
  fs::create_directories(dir / "data");
  if (!facebookJson.empty()) std::ofstream(dir / "data" / "facebook.json") << facebookJson;
  std::ofstream(dir / "s.txt") << script << "quit\n";
  return support::runIn(
      dir, std::string(PLINKORA_BINARY) + " --headless --trace --data-dir data --script s.txt");
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A tap on the messages tab during the story opens nothing; once the story has ended, it
// opens the panel.
TEST(SocialRun, TheSideTabsTakeNoTouchWhileTheStoryPlays) {
  const fs::path dir = support::freshTestFolder("social_run");
  const auto run =
      play(dir, "", std::string(kStart) + kMessageTab + kMessageTab + kStory + kMessageTab);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t story = run.out.find("dialog Story\n");
  ASSERT_NE(story, std::string::npos) << run.out;
  EXPECT_EQ(count(run.out, "dialog SideDlg\n"), 1u) << run.out;
}

// The host answers the login twice: one connected popup, the second status logged and
// dropped, and the map's dialog count balanced (the back key opens the quit prompt).
TEST(SocialRun, ALoginAnsweredTwiceShowsOneResult) {
  const fs::path dir = support::freshTestFolder("social_run");
  const auto run = play(dir, R"({"answers": {"login": "twice"}, "friendsAnswer": "twice"})",
                        std::string(kStart) + kStory +
                            "tap 557 128\nwait 3\n"     // level 1's entry dialog
                            "tap 590 305\nwait 4\n"     // the strip's Connect; both answers
                            "tap 360 514\nwait 3\n"     // the result popup's OK
                            "tap 640 1020\nwait 1.5\n"  // the entry dialog's Close
                            "back\nwait 1\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(count(run.out, "dialog FacebookConnectedDlg\n"), 1u) << run.out;
  EXPECT_EQ(count(run.out, "dialog FacebookDisconnectedDlg\n"), 0u) << run.out;
  const size_t result = run.out.find("dialog FacebookConnectedDlg\n");
  EXPECT_NE(run.out.find("dialog QuitGameDlg\n", result), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("facebookCallback: login_success came again with nothing asked"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace social_test
