// The real game in a real window: under a virtual X display it boots, reaches its screens
// and quits cleanly; with no display at all it says so in one line and exits 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/BinaryRun.h"

namespace {

namespace fs = std::filesystem;

using support::Outcome;

bool haveXvfbRun() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

size_t count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Runs the game binary in a fresh folder with its own data folder; `prefix` goes before it
// (environment changes, xvfb-run). A run that hangs is stopped after two minutes.
class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = support::freshTestFolder("window"); }
  // In the sanitizer build the system's display libraries, which SDL loads and unloads
  // again, leave allocations that the leak check can no longer name: it is off for the
  // windowed game (the headless runs keep it).
  Outcome run(const std::string& prefix, const std::string& args) {
    return support::runIn(dir, prefix + " LSAN_OPTIONS=detect_leaks=0 timeout 120 '" +
                                   PLINKORA_BINARY + "' " + args + " --data-dir '" +
                                   (dir / "data").string() + "'");
  }
  fs::path dir;
};

// SDL chooses X11 under the virtual display; sound stays off, CI has no audio device.
constexpr const char* kUnderXvfb =
    "xvfb-run -a -s '-screen 0 1280x1024x24' env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
    "SDL_AUDIODRIVER=dummy";

TEST_F(WindowRun, BootsToItsScreensAndQuits) {
  if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps adds it)";
  // A script in a window plays on virtual time, a frame at a time: three seconds are 180
  // frames, far more than the start-up loading takes.
  std::ofstream(dir / "boot.txt") << "wait 3\nquit\n";
  const Outcome r = run(kUnderXvfb, "--trace --script boot.txt --max-seconds 30");
  ASSERT_TRUE(r.exited) << "the game was killed (a crash, or the two-minute limit)\n" << r.err;
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no display available"), std::string::npos) << r.err;
  const size_t loading = r.out.find("scene LoadingScene\n");
  EXPECT_NE(loading, std::string::npos) << r.out;
  const size_t title = r.out.find("scene MainScene\n");
  ASSERT_NE(title, std::string::npos) << "the loading ends on the title\n" << r.out;
  EXPECT_GT(title, loading) << r.out;
  EXPECT_TRUE(fs::is_directory(dir / "data"));
}

// Without a script a window follows the real clock, and --max-seconds counts real time.
TEST_F(WindowRun, RunsOnTheRealClockUntilMaxSeconds) {
  if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps adds it)";
  const Outcome r = run(kUnderXvfb, "--trace --max-seconds 2");
  ASSERT_TRUE(r.exited) << "the game was killed (a crash, or the two-minute limit)\n" << r.err;
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("scene LoadingScene\n"), std::string::npos) << r.out;
}

// The sound library's own probe prints nothing; without a device the game says so itself,
// once.
TEST_F(WindowRun, TheSoundDeviceProbeIsQuiet) {
  if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps adds it)";
  const Outcome r =
      run("xvfb-run -a -s '-screen 0 1280x1024x24' env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
          "SDL_AUDIODRIVER=alsa",
          "--max-seconds 1");
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
  EXPECT_LE(count(r.err, "no sound device"), 1u) << r.err;
}

TEST_F(WindowRun, WithoutADisplayItSaysSoInOneLineAndExitsOne) {
  const std::string line = "no display available: use --headless, or run under a virtual display";
  struct Case {
    const char* what;
    const char* env;
  };
  const Case cases[] = {
      {"X11 asked for, no DISPLAY", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"},
      // X11 named, so that a desktop's own Wayland session cannot open the window instead.
      {"a DISPLAY nobody serves", "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 DISPLAY=:9871"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome r = run(c.env, "--trace --max-seconds 1");
    ASSERT_TRUE(r.exited) << "killed by a signal\n" << r.err;
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(count(r.err, line), 1u) << r.err;
    EXPECT_TRUE(r.err.size() >= line.size() + 1 &&
                r.err.compare(r.err.size() - line.size() - 1, std::string::npos, line + "\n") == 0)
        << "the last thing said is the reason\n"
        << r.err;
    EXPECT_EQ(r.out.find("scene "), std::string::npos) << "no scene was entered\n" << r.out;
  }
}

}  // namespace
