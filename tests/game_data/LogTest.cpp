/*
 * Checks the log level gates, the sound calls that log through them, and the callables made by
 * Handler. The fixture sends engine log lines into a vector, so a test acts first and then
 * compares the captured text. Levels and silence are set on a copy of Config that a scoped
 * override puts in place, while the debug override is a separate static switch that teardown turns
 * off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/scenes/StageUtil.h"
#include "Conf/Config.h"
#include "Lib/Handler.h"
#include "Lib/Log.h"
#include "Lib/SoundOutput.h"
#include "engine/base/Log.h"

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    engine::resetLogSink();
    // The switch is static and outlasts the fixture; left on, it would add a "d" line to level
    // cases that run later.
    Log::setDebugAlwaysOn(false);
  }
  void logAll() {
    lines.clear();
    Log::v("v");
    Log::d("d");
    Log::i("i");
    Log::w("w");
    Log::e("e");
  }
  std::vector<std::string> lines;
};

TEST_F(LogTest, LevelGatesEachFunction) {
  using Lines = std::vector<std::string>;
  const std::pair<int, Lines> cases[] = {
      {0, {"e"}},
      {1, {"w", "e"}},
      {2, {"i", "w", "e"}},
      {3, {"d", "i", "w", "e"}},
      {4, {"v", "d", "i", "w", "e"}},
  };
  for (const auto& [level, expected] : cases) {
    ConfigTable c = Config;
    c.LOG_LEVEL = level;
    ScopedConfigOverride use(c);
    logAll();
    EXPECT_EQ(lines, expected) << "LOG_LEVEL " << level;
  }
}

TEST_F(LogTest, DebugOverridePrintsDebugWhateverTheLevel) {
  ConfigTable c = Config;
  c.LOG_LEVEL = 1;
  ScopedConfigOverride use(c);
  Log::setDebugAlwaysOn(true);
  logAll();
  // The override adds "d" alone: "i" stays out at level 1, so it is not the same as raising the
  // level to 3.
  EXPECT_EQ(lines, (std::vector<std::string>{"d", "w", "e"}));
}

TEST_F(LogTest, OutsideTextIsPrintedAsIs) {
  // The percent signs sit in the argument, not in the format. A second formatting pass over the
  // finished line would read %s and %n as conversions.
  const std::string hostile = "100% %s %n";
  Log::e("answer: %s", hostile.c_str());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "answer: 100% %s %n");
}

struct RecordingOutput final : SoundOutput {
  std::vector<std::string> played;
  void playEffect(const std::string& file) override { played.push_back("effect " + file); }
  void playMusic(const std::string& file, bool loop) override {
    played.push_back("music " + file + (loop ? " loop" : " once"));
  }
};

TEST_F(LogTest, SoundsPlayUnlessSilenced) {
  auto out = std::make_shared<RecordingOutput>();
  setSoundOutput(out);
  Log::setDebugAlwaysOn(true);
  PlayEffect("Sound/click_generic.mp3");
  PlayMusic("Music/background_map.mp3", true);
  EXPECT_EQ(out->played, (std::vector<std::string>{"effect Sound/click_generic.mp3",
                                                   "music Music/background_map.mp3 loop"}));
  // Debug lines are switched on above so that the play message is captured.
  EXPECT_EQ(lines.front(), "Play Effect Sound/click_generic.mp3");
  {
    ConfigTable c = Config;
    c.SILENCE = true;
    ScopedConfigOverride use(c);
    PlayEffect("Sound/star.mp3");
    PlayMusic("Music/game_win.mp3", false);
  }
  EXPECT_EQ(out->played.size(), 2u);
  setSoundOutput(nullptr);
}

struct Counter {
  int hits = 0;
  int add(int n) { return hits += n; }
};

TEST(HandlerTest, WeakBindingDoesNothingOnceTheObjectIsGone) {
  auto counter = std::make_shared<Counter>();
  auto bound = Handler(counter, &Counter::add);
  EXPECT_EQ(bound(2), 2);
  // The binding does not keep the object alive, so this drops the last owner and the next call
  // returns 0 without adding 5.
  counter.reset();
  EXPECT_EQ(bound(5), 0);

  Counter plain;
  EXPECT_EQ(Handler(&plain, &Counter::add)(3), 3);
}

}  // namespace
