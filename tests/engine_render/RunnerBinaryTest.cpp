/*
 * Starts the built game as a separate process and judges it by its exit code, its captured output
 * and the files it leaves behind. A test writes a script into its own folder when it needs one,
 * runs the command there and then inspects the result. Exit code 0 means the run completed, 1 that
 * a screenshot could not be written or no display was found, and 2 that the command line or script
 * was rejected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ImageFile.h"
#include "support/BinaryRun.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using support::Outcome;

// Runs the game binary in a fresh folder of its own; `env` is prefixed to the command.
class RunnerBinary : public ::testing::Test {
 protected:
  void SetUp() override { dir = support::freshTestFolder("runner"); }
  // The temporary stream closes at the end of the statement, so the text is on disk before run()
  // starts the game. A second call replaces the earlier script.
  void writeScript(const std::string& text) { std::ofstream(dir / "s.txt") << text; }
  // `args` goes in unquoted so that it splits into separate options; the two paths are quoted to
  // survive spaces. PLINKORA_BINARY must be a string literal, since it is joined to its neighbours
  // at compile time.
  Outcome run(const std::string& args,
              const std::string& env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
    return support::runIn(dir, env + " '" PLINKORA_BINARY "' " + args + " --data-dir '" +
                                   (dir / "data").string() + "'");
  }
  fs::path dir;
};

TEST_F(RunnerBinary, ScriptTapsWaitsAndTakesAScreenshotOfTheScreenSize) {
  writeScript(
      "# a short visit\nwait 0.5\ntap 360 640\ndrag 100 100 300 300 0.2\n"
      "screenshot shots/first.png\nwait 0.1\nback\nscreenshot second.png\n");
  // Made beforehand because a screenshot into a missing folder ends the run with exit code 1.
  fs::create_directories(dir / "shots");
  Outcome r = run("--headless --screen 360x640 --script s.txt");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  for (const char* file : {"shots/first.png", "second.png"}) {
    PixelImage png;
    std::string error;
    ASSERT_TRUE(loadImageFile((dir / file).string(), png, error)) << file << ": " << error;
    EXPECT_EQ(png.width, 360);
    EXPECT_EQ(png.height, 640);
  }
  EXPECT_TRUE(fs::is_directory(dir / "data")) << "the data folder is created";
}

TEST_F(RunnerBinary, MalformedLineStopsTheRunBeforeItStarts) {
  writeScript("wait 1\nscreenshot early.png\ntap 1 two\n");
  Outcome r = run("--headless --trace --script s.txt");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("script s.txt:3: \"two\" is not a number"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "early.png"));
  EXPECT_EQ(r.out, "") << "no scene was entered";
}

TEST_F(RunnerBinary, TraceMaxSecondsAndQuit) {
  Outcome r = run("--headless --trace --max-seconds 1.5 --seed 3 --clock 1700000000");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The game's first scene is the loading screen; --trace names it on the first line.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "scene LoadingScene\n") << r.out;

  writeScript("screenshot last.png\nquit\nscreenshot never.png\n");
  r = run("--headless --script s.txt");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "last.png")) << "a screenshot just before quit is still taken";
  EXPECT_FALSE(fs::exists(dir / "never.png"));
}

TEST_F(RunnerBinary, BadCommandLinesGiveUsageAndExitTwo) {
  for (const char* args : {"--headless --frobnicate", "--headless --screen big", "--clock 5"}) {
    Outcome r = run(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
  }
}

TEST_F(RunnerBinary, ScreenshotThatCannotBeWrittenFailsTheRun) {
  // The path is relative to the test's folder, where none of these directories exist.
  writeScript("screenshot no/such/folder/x.png\n");
  Outcome r = run("--headless --script s.txt");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("screenshot no/such/folder/x.png"), std::string::npos) << r.err;
}

TEST_F(RunnerBinary, WindowWithoutADisplayIsOneLineAndExitOne) {
  // The dummy video driver does not count as a display unless --headless is given. The second
  // entry uses the env command to unset the variables a real display would be found through.
  const char* envs[] = {"SDL_VIDEODRIVER=dummy",
                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"};
  for (const char* env : envs) {
    // The time limit ends the run should a window open after all.
    Outcome r = run("--max-seconds 1", env);
    EXPECT_EQ(r.exitCode, 1) << env;
    EXPECT_EQ(r.err, "no display available: use --headless, or run under a virtual display\n")
        << env;
  }
}

}  // namespace
}  // namespace engine
