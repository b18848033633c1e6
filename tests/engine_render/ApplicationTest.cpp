/*
 * Runs the application headless from its command line to its exit code and checks what a run does
 * and leaves behind. Each test builds an argv, parses it into RunnerOptions and gives
 * Application::run a function that makes the first scene. What happens inside the run is noted in
 * locals captured by reference, since the director's texture cache and the current application are
 * gone once run returns. Scripts, screenshots and data directories lie under the test's temporary
 * directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageFile.h"
#include "engine/render/TextureCache.h"
#include "engine/runner/Application.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PolicyCase {
  // Used as a directory name and as the test's suffix, so it may hold only letters, digits and
  // underscores and must be unique.
  const char* name;
  int screenW, screenH;
  ResolutionPolicy policy;
  Vec2 button;  // design point of the button and of the script's tap
};

class ApplicationPolicy : public ::testing::TestWithParam<PolicyCase> {};

// The script's design points go out to screen pixels and back through the policy in force,
// so a tap lands on the button at that design point whatever the screen's shape.
TEST_P(ApplicationPolicy, ScriptTapsLandOnDesignPoints) {
  const PolicyCase& c = GetParam();
  // Per process: two build trees testing at once must not share the screenshot.
  fs::path dir = fs::path(::testing::TempDir()) / ("app-" + std::to_string(::getpid())) / c.name;
  fs::create_directories(dir);
  // The stream is a temporary and closes at the end of the statement, so the script is complete on
  // disk before the run reads it. The second tap, at (5, 5), is meant to miss the button.
  std::ofstream(dir / "s.txt") << "wait 0.1\ntap " << c.button.x << " " << c.button.y
                               << "\nwait 0.1\ntap 5 5\nscreenshot " << (dir / "shot.png").string()
                               << "\n";
  RunnerOptions options;
  std::string error;
  std::string screen = std::to_string(c.screenW) + "x" + std::to_string(c.screenH);
  // argv below holds pointers into these strings, so they need names that outlive the parsing.
  std::string script = (dir / "s.txt").string(), data = (dir / "data").string();
  const char* argv[] = {"plinkora", "--headless",   "--screen",   screen.c_str(),
                        "--script", script.c_str(), "--data-dir", data.c_str()};
  ASSERT_TRUE(parseRunnerOptions(8, argv, options, error)) << error;

  int ended = 0;
  Application app(options);
  int code = app.run([&] {
    director().setDesignResolution(720, 1280, c.policy);
    auto scene = Scene::create("PolicyScene");
    // The picture is made inside the run, when the director has a texture cache; no picture file
    // is needed.
    director().textureCache()->addPixels("b.png", makeSolidImage(40, 40, {255, 255, 255, 255}));
    auto button = Button::create("b.png");
    button->setPosition(c.button);
    // Only Ended is counted, so a tap adds one however many other touch events it brings.
    button->addTouchEventListener(
        [&](Button&, TouchEventType t) { ended += t == TouchEventType::Ended; });
    scene->addChild(button);
    return scene;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ended, 1) << "one tap on the button, one beside it";
  PixelImage shot;
  ASSERT_TRUE(loadImageFile((dir / "shot.png").string(), shot, error)) << error;
  // The screenshot has the size of the screen in pixels, not that of the 720x1280 design.
  EXPECT_EQ(shot.width, c.screenW);
  EXPECT_EQ(shot.height, c.screenH);
  EXPECT_EQ(Application::current(), nullptr);
  EXPECT_EQ(director().textureCache(), nullptr) << "the caches are gone with the run";
}

// No-border takes the larger scale: 1536 / 720 = 2.133 against 2048 / 1280 = 1.6, which leaves
// 2048 / 2.133 = 960 design points of height, 160 cut off at each end. Fixed height takes 1.6, so
// the width is 1536 / 1.6 = 960. On the 540x1170 phone the scale is 0.914 and about 591 points of
// width remain, so a button at x = 300 is still on screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, ApplicationPolicy,
    ::testing::Values(
        PolicyCase{"design_size", 720, 1280, ResolutionPolicy::NoBorder, {360, 640}},
        // 3:4 under no-border: only y 160..1120 is on screen.
        PolicyCase{"tablet_no_border", 1536, 2048, ResolutionPolicy::NoBorder, {100, 200}},
        // 3:4 under fixed height: the design is 960 wide, the button right of 720.
        PolicyCase{"tablet_fixed_height", 1536, 2048, ResolutionPolicy::FixedHeight, {900, 1200}},
        PolicyCase{"tall_phone_fixed_height", 540, 1170, ResolutionPolicy::FixedHeight, {300, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

// --seed and --clock reach the director's random source and clock before the game starts.
TEST(ApplicationStartUp, SeedAndClockAreSetBeforeTheFirstScene) {
  const std::string data = (fs::path(::testing::TempDir()) / "app" / "seeded").string();
  // No script is given, so the short time limit is what ends this run.
  const char* argv[] = {"plinkora", "--headless", "--max-seconds", "0.1",        "--seed",
                        "42",       "--clock",    "1700000000",    "--data-dir", data.c_str()};
  RunnerOptions options;
  std::string error;
  ASSERT_TRUE(parseRunnerOptions(10, argv, options, error)) << error;
  // A second source with the same seed predicts the first draw. The test therefore also fails if
  // something draws from the shared source before the first scene is made.
  Random expected(42);
  // Neither value can come from the run, so -1 at the end would show that the function was never
  // called.
  int64_t drawn = -1, epoch = -1;
  Application app(options);
  const int code = app.run([&] {
    drawn = director().random().range(0, 1000000);
    epoch = director().clock().epochSeconds();
    return Scene::create("Seeded");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(drawn, expected.range(0, 1000000));
  EXPECT_EQ(epoch, 1700000000);
}

// Whatever the game's start-up throws, the run ends with exit 1 and tears down cleanly.
TEST(ApplicationStartUp, AThrowingFirstSceneEndsTheRunWithOne) {
  const std::string data = (fs::path(::testing::TempDir()) / "app" / "throwing").string();
  const char* argv[] = {"plinkora", "--headless", "--max-seconds", "1", "--data-dir", data.c_str()};
  RunnerOptions options;
  std::string error;
  ASSERT_TRUE(parseRunnerOptions(6, argv, options, error)) << error;
  // Three ways to fail: a standard exception, a thrown int that a handler for std::exception would
  // miss, and no scene at all without a throw.
  const std::vector<std::function<std::shared_ptr<Scene>()>> startUps = {
      []() -> std::shared_ptr<Scene> { throw std::runtime_error("no settings"); },
      []() -> std::shared_ptr<Scene> { throw 7; },
      []() -> std::shared_ptr<Scene> { return nullptr; },
  };
  for (size_t i = 0; i < startUps.size(); ++i) {
    // Each start-up gets a new Application in the same process, so a run that left something
    // behind would disturb the next one.
    Application app(options);
    EXPECT_EQ(app.run(startUps[i]), 1) << "start-up " << i;
    EXPECT_EQ(Application::current(), nullptr) << "start-up " << i;
  }
}

// A script the run outlives says nothing; one the run cuts short says where and why, once.
TEST(ApplicationScript, ARunThatEndsBeforeTheScriptSaysSoInOneLine) {
  const fs::path dir = fs::path(::testing::TempDir()) / "app" / "early-end";
  fs::create_directories(dir);
  std::ofstream(dir / "s.txt") << "# three lines of waiting\nwait 0.5\nwait 1\n";
  struct Case {
    const char* what;
    const char* maxSeconds;
    float gameQuitsAfter;  // seconds; 0: the game never quits
    const char* says;      // nullptr: nothing
  };
  // The 5 s limit outlasts the script, quitting at 0.2 s falls into the first wait, and the 1 s
  // limit falls between 0.5 s and 1.5 s, into the second.
  const Case cases[] = {
      {"the script ends first", "5", 0, nullptr},
      {"the game quits during the first wait", "5", 0.2f,
       "line 2, before the script did (the game quit)"},
      {"the time limit ends the second wait", "1", 0,
       "line 3, before the script did (--max-seconds ran out)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string data = (dir / "data").string(), script = (dir / "s.txt").string();
    const char* argv[] = {"plinkora",   "--headless", "--max-seconds", c.maxSeconds,
                          "--data-dir", data.c_str(), "--script",      script.c_str()};
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parseRunnerOptions(8, argv, options, error)) << error;
    Application app(options);
    ::testing::internal::CaptureStderr();
    const int code = app.run([&] {
      auto scene = Scene::create("Quitting");
      if (c.gameQuitsAfter > 0) {
        // Scheduled while the first scene is being made, so the delay counts from the start of the
        // run. It quits with 0, and being cut short does not change the exit code either, so one
        // check serves the three cases.
        director().scheduler().scheduleOnce([](float) { Application::current()->quit(0); }, {},
                                            c.gameQuitsAfter);
      }
      return scene;
    });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    if (!c.says) {
      // Other output is allowed here; only a line about the script would be wrong.
      EXPECT_EQ(err.find("script "), std::string::npos) << err;
    } else {
      // Compares the whole of stderr, so a second message of any kind fails the test.
      EXPECT_EQ(err, "script " + script + ": the run ended at " + c.says + "\n");
    }
  }
}

}  // namespace
}  // namespace engine
