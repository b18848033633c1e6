// The game binary as a new user meets it: asking for help, a wrong resource folder, a
// script the game cuts short, and what a normal run prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/BinaryRun.h"

namespace boot_test {
namespace {

namespace fs = std::filesystem;

using support::Outcome;

// The search moves on by one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Every test starts from a fresh folder with a data folder inside. Runs within one test share that
// data folder, so a settings.json written there affects the later runs of the same test.
class NewUserRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = support::freshTestFolder("new-user");
    fs::create_directories(dir / "data");
  }
  Outcome run(const std::string& args) {
    return support::runIn(dir, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" PLINKORA_BINARY
                               "' " +
                                   args + " --data-dir '" + (dir / "data").string() + "'");
  }
  fs::path dir;
};

TEST_F(NewUserRun, HelpPrintsTheUsageAndExitsZero) {
  for (const char* help : {"--help", "-h"}) {
    SCOPED_TRACE(help);
    const Outcome r = run(help);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // rfind with position 0 can match only at the very start, so this says the output begins with
    // the usage text.
    EXPECT_EQ(r.out.rfind("usage: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(NewUserRun, AResourceFolderWithoutResourcesIsRefusedInOneLine) {
  const fs::path empty = dir / "not-resources";
  fs::create_directories(empty);
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // game starts and reads the file.
  std::ofstream(dir / "data" / "settings.json") << "{\"resDir\": \"" << empty.string() << "\"}";
  const Outcome r = run("--headless --trace --strict --max-seconds 2");
  EXPECT_EQ(r.exitCode, 1);
  // One newline in all of standard error means the refusal is a single line with nothing around
  // it.
  EXPECT_EQ(countOf(r.err, "\n"), 1u) << r.err;
  // The quotes are part of the search, so the message has to name exactly this path and not a
  // longer one that begins with it.
  std::string named = "\"";
  named.append(empty.string()).append("\"");
  EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("resDir"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "") << "no scene was entered";
}

TEST_F(NewUserRun, DebugLinesPrintOnlyWhenAskedFor) {
  const Outcome normal = run("--headless --max-seconds 2");
  EXPECT_EQ(normal.exitCode, 0) << normal.err;
  EXPECT_EQ(normal.err.find("[D] "), std::string::npos) << normal.err;

  const Outcome verbose = run("--headless --max-seconds 2 --verbose");
  EXPECT_NE(verbose.err.find("[D] "), std::string::npos) << verbose.err;

  // Written only now, after the two runs above, because they must see no setting: the first shows
  // the default and the second the switch alone.
  std::ofstream(dir / "data" / "settings.json") << "{\"verbose\": true}";
  const Outcome byTheSetting = run("--headless --max-seconds 2");
  EXPECT_NE(byTheSetting.err.find("[D] "), std::string::npos) << byTheSetting.err;
}

// The back key on the title ends the game; the script's remaining lines never run.
TEST_F(NewUserRun, AScriptTheGameCutsShortSaysWhereInOneLine) {
  std::ofstream(dir / "s.txt") << "wait 3\nback\nwait 2\nscreenshot never.png\n";
  const Outcome r = run("--headless --trace --script s.txt");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("scene MainScene\n"), std::string::npos) << r.out;
  EXPECT_EQ(
      countOf(r.err,
              "script s.txt: the run ended at line 3, before the script did (the game quit)\n"),
      1u)
      << r.err;
  EXPECT_FALSE(fs::exists(dir / "never.png"));
}

}  // namespace
}  // namespace boot_test
