/*
 * Checks option parsing, script parsing and script playback inside the test process, without
 * starting the game. Options go from an argument list into a RunnerOptions. Script text becomes a
 * list of ScriptCommand, which a ScriptPlayer works through one runFrame call at a time, reporting
 * each action to a ScriptSink. The tables of bad input pin down the error texts, and the playback
 * tests pin down the exact frame on which each action happens.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runner/RunnerOptions.h"
#include "engine/runner/Script.h"
#include "engine/runner/ScriptPlayer.h"

namespace engine {
namespace {

// Puts a program name in front, as argv[0] would hold, so callers list just the options. `game`
// holds the extra options a game registers; left empty, --check-data is an unknown option.
bool parse(std::vector<const char*> args, RunnerOptions& o, std::string& error,
           const std::vector<GameOption>& game = {}) {
  args.insert(args.begin(), "plinkora");
  return parseRunnerOptions(static_cast<int>(args.size()), args.data(), o, error, game);
}

TEST(RunnerOptionsTest, HeadlessDefaultsAndEveryOption) {
  RunnerOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--headless"}, o, error)) << error;
  EXPECT_EQ(o.screenWidth, 720);
  EXPECT_EQ(o.screenHeight, 1280);
  EXPECT_EQ(o.platform, "android");
  EXPECT_EQ(o.clockEpoch, kDefaultVirtualEpoch);
  EXPECT_EQ(o.seed, kDefaultHeadlessSeed);
  EXPECT_FALSE(o.dataDir.empty());

  // Parses into the same object again, with values that differ from the defaults checked above, so
  // a field that was not written shows up. --platform=ios covers the joined form; the other values
  // follow as separate arguments.
  ASSERT_TRUE(parse({"--headless", "--screen", "1536x2048", "--platform=ios", "--clock", "1000",
                     "--seed", "7", "--script", "a.txt", "--trace", "--strict", "--max-seconds",
                     "2.5", "--data-dir", "/tmp/d", "--check-data"},
                    o, error, {{"--check-data", false, "validate"}}))
      << error;
  EXPECT_EQ(o.screenWidth, 1536);
  EXPECT_EQ(o.screenHeight, 2048);
  EXPECT_EQ(o.platform, "ios");
  EXPECT_EQ(o.clockEpoch, 1000);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.scriptFile, "a.txt");
  EXPECT_TRUE(o.trace && o.strict);
  EXPECT_DOUBLE_EQ(*o.maxSeconds, 2.5);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_TRUE(o.has("--check-data"));
  EXPECT_FALSE(o.has("--other"));
}

TEST(RunnerOptionsTest, HelpVerboseAndTheLargestScreen) {
  for (const char* help : {"--help", "-h"}) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(parse({help}, o, error)) << error;
    EXPECT_TRUE(o.help) << help;
    EXPECT_FALSE(o.verbose);
  }
  RunnerOptions o;
  std::string error;
  // 4096 is the largest side accepted; 4097 is refused in the table of bad command lines.
  ASSERT_TRUE(parse({"--headless", "--verbose", "--screen", "4096x4096"}, o, error)) << error;
  EXPECT_TRUE(o.verbose);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.screenWidth, 4096);
  const std::string usage = usageText("plinkora");
  EXPECT_NE(usage.find("--help"), std::string::npos);
  EXPECT_NE(usage.find("--verbose"), std::string::npos);
}

// Without --headless nothing is filled in: the width stays 0 instead of 720, and clock and seed
// stay unset instead of taking the fixed headless defaults.
TEST(RunnerOptionsTest, WindowLeavesSizeClockAndSeedOpen) {
  RunnerOptions o;
  std::string error;
  ASSERT_TRUE(parse({}, o, error)) << error;
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.screenWidth, 0);
  EXPECT_FALSE(o.clockEpoch);
  EXPECT_FALSE(o.seed);
}

TEST(RunnerOptionsTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<const char*> args;
    // A fragment the error must contain, not the full text, so the wording around it may change.
    const char* mentions;
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--screen", "720"}, "--screen"},
      {{"--headless", "--screen", "0x0"}, "--screen"},
      // A side past 4096 would ask for gigabytes of frame buffer.
      {{"--headless", "--screen", "16384x16384"}, "--screen"},
      {{"--headless", "--screen", "4097x1280"}, "--screen"},
      {{"--help=now"}, "no value"},
      {{"--headless", "--screen"}, "needs a value"},
      {{"--platform", "linux"}, "--platform"},
      {{"--headless", "--clock", "soon"}, "--clock"},
      {{"--clock", "100"}, "--headless"},
      {{"--seed", "-3"}, "--seed"},
      {{"--max-seconds", "0"}, "--max-seconds"},
      {{"--max-seconds", "nan"}, "--max-seconds"},
      {{"--headless=yes"}, "no value"},
      {{"--check-data"}, "--check-data"},  // not registered by this game
  };
  // Each row needs at least one argument, because args[0] labels a failure.
  for (const auto& c : cases) {
    RunnerOptions o;
    std::string error;
    EXPECT_FALSE(parse(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(ScriptTest, ParsesEveryCommandWithCommentsAndBlankLines) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(
      parseScript("# start\n \v\f\nwait 1.5\ntap 360 640  # the play button\ndown 1 2\n"
                  "move 3 4\nup 5 6\ndrag 10 20 30 40 0.5\nback\n"
                  "screenshot out dir/map shot.png\n\nquit\n",
                  "s.txt", cmds, error))
      << error;
  using K = ScriptCommand::Kind;
  ASSERT_EQ(cmds.size(), 9u);
  EXPECT_EQ(cmds[0].kind, K::Wait);
  EXPECT_DOUBLE_EQ(cmds[0].seconds, 1.5);
  EXPECT_EQ(cmds[0].line, 3);
  EXPECT_EQ(cmds[1].kind, K::Tap);
  EXPECT_EQ(cmds[1].from, (Vec2{360, 640}));
  EXPECT_EQ(cmds[5].kind, K::Drag);
  EXPECT_EQ(cmds[5].to, (Vec2{30, 40}));
  EXPECT_EQ(cmds[6].kind, K::Back);
  // The file name is the rest of the line, so its inner spaces are kept.
  EXPECT_EQ(cmds[7].file, "out dir/map shot.png");
  EXPECT_EQ(cmds[8].kind, K::Quit);
}

TEST(ScriptTest, MalformedLinesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // These errors are compared in full, including the singular "1 number" and the line count across
  // blank lines. A trailing comment is dropped before the arguments are read, so "screenshot   #
  // none" has no name left. Infinity is refused as a number, since a wait of that length would
  // never end.
  const Case cases[] = {
      {"wait 1\njump 3\n", "script s.txt:2: unknown command \"jump\""},
      {"tap 1\n", "script s.txt:1: tap takes 2 numbers, got 1"},
      {"\n\ntap 1 x\n", "script s.txt:3: \"x\" is not a number"},
      {"wait -1\n", "script s.txt:1: wait cannot be negative"},
      {"wait\n", "script s.txt:1: wait takes 1 number, got 0"},
      {"drag 1 2 3 4\n", "script s.txt:1: drag takes 5 numbers, got 4"},
      {"back now\n", "script s.txt:1: back takes nothing after it"},
      {"screenshot   # none\n", "script s.txt:1: screenshot needs a file name"},
      {"screenshot \f\v\n", "script s.txt:1: screenshot needs a file name"},
      {"wait inf\n", "script s.txt:1: \"inf\" is not a number"},
      {"nodes\n", "script s.txt:1: nodes takes one name"},
      {"nodes Head Card\n", "script s.txt:1: nodes takes one name"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(parseScript(c.text, "s.txt", cmds, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// Records what a script does, frame by frame.
struct Recorder final : ScriptSink {
  // Advanced by the loop in play(), so every event carries the frame on which it arrived.
  int frame = 0;
  std::vector<std::string> events;
  // Builds entries such as "30 down 10,20", cutting coordinates to whole numbers. Events without a
  // position pass an empty point and end in "0,0".
  void add(const std::string& what, Vec2 p) {
    events.push_back(std::to_string(frame) + " " + what + " " + std::to_string(int(p.x)) + "," +
                     std::to_string(int(p.y)));
  }
  void touchDown(Vec2 p) override { add("down", p); }
  void touchMove(Vec2 p) override { add("move", p); }
  void touchUp(Vec2 p) override { add("up", p); }
  void backKey() override { add("back", {}); }
  void screenshot(const std::string& f) override { add("shot " + f, {}); }
  void countNodes(const std::string& prefix) override { add("nodes " + prefix, {}); }
  void quit() override { add("quit", {}); }
};

// Returns the events of at most `frames` frames, stopping early once the player has finished.
std::vector<std::string> play(const std::string& script, int frames) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
  EXPECT_TRUE(parseScript(script, "t", cmds, error)) << error;
  ScriptPlayer player(cmds);
  Recorder r;
  for (r.frame = 0; r.frame < frames && !player.finished(); ++r.frame) player.runFrame(r);
  return r.events;
}

TEST(ScriptPlayerTest, WaitsCountFramesTapsSpanAFrameDragsSpreadMoves) {
  // At 60 frames a second, 0.5 seconds fill frames 0 to 29, so the finger goes down on frame 30.
  // It lifts one frame later, and the back key follows within that same frame.
  EXPECT_EQ(play("wait 0.5\ntap 10 20\nback\n", 100),
            (std::vector<std::string>{"30 down 10,20", "31 up 10,20", "31 back 0,0"}));
  // 0.05 seconds make 3 frames, so each move covers a third of the way: 10,20 then 20,40 then
  // 30,60. The lift shares frame 3 with the last move, and nothing after quit is played.
  EXPECT_EQ(play("drag 0 0 30 60 0.05\nquit\nback\n", 100),
            (std::vector<std::string>{"0 down 0,0", "1 move 10,20", "2 move 20,40", "3 move 30,60",
                                      "3 up 30,60", "3 quit 0,0"}));
  // A wait of 0 takes no frame at all, so the screenshot still falls on frame 0.
  EXPECT_EQ(play("wait 0\nscreenshot a.png\nwait 1\n", 200),
            (std::vector<std::string>{"0 shot a.png 0,0"}));
  EXPECT_EQ(play("wait 0.05\nnodes FriendHead_*\n", 100),
            (std::vector<std::string>{"3 nodes FriendHead_* 0,0"}));
  EXPECT_EQ(ScriptPlayer::framesFor(1.0, 60), 60);
  // 0.6 of a frame counts as a whole one, so a very short wait is not lost.
  EXPECT_EQ(ScriptPlayer::framesFor(0.01, 60), 1);
}

TEST(ScriptPlayerTest, FinishesOnlyAfterTheLastWait) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(parseScript("wait 0.05\n", "t", cmds, error));
  ScriptPlayer player(cmds);
  Recorder r;
  int frames = 0;
  // The cap turns a player that never finishes into a failed comparison instead of a hang.
  while (!player.finished() && frames < 100) {
    player.runFrame(r);
    ++frames;
  }
  EXPECT_EQ(frames, 4);  // the frame that starts the wait, then three more
}

}  // namespace
}  // namespace engine
