#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GameRunResult {
  int code = -1;
  std::string out;
};

// Runs the game binary with `args` on a fresh data folder (holding `settings` when given);
// stdout only (the log goes to stderr) unless `withLog`.
GameRunResult runGame(const std::string& args, const std::string& settings = "",
                      const std::string& script = "", bool withLog = false) {
  // One folder per test and process: the tests, and other build trees, may run side by side.
  const auto dataDir = std::filesystem::temp_directory_path() /
                       (std::string("plinkora-fui-") + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  if (!settings.empty()) std::ofstream(dataDir / "settings.json") << settings;
  std::string scriptArg;
  if (!script.empty()) {
    std::ofstream(dataDir / "run.script") << script;
    scriptArg = " --script " + (dataDir / "run.script").string();
  }
  const std::string command = std::string(PLINKORA_BINARY) + " " + args + scriptArg +
                              " --data-dir " + dataDir.string() +
                              (withLog ? " 2>&1" : " 2>/dev/null");
  GameRunResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::filesystem::remove_all(dataDir);
  return run;
}

// The traced lines about scenes and dialogs, in order.
std::vector<std::string> sceneAndDialogLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("scene ", 0) == 0 || line.rfind("dialog ", 0) == 0) out.push_back(line);
  }
  return out;
}

TEST(GameBinary, AHeadlessTracedRunPrintsItsScenesAndEndsCleanly) {
  const GameRunResult run = runGame("--headless --trace --strict --max-seconds 3");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(sceneAndDialogLines(run.out),
            (std::vector<std::string>{"scene LoadingScene", "scene MainScene"}));
}

// Without network the title's Facebook button shows the message box; its OK closes it, and
// Start then goes on through the switch scene.
TEST(GameBinary, TheTitlesMessageBoxClosesAndStartSwitchesOn) {
  const GameRunResult run =
      runGame("--headless --trace --strict", R"({"host": {"network": "false"}})",
              "wait 2\n"
              "tap 360 262\n"  // Connect
              "wait 0.6\n"
              "tap 360 520\n"  // the box's OK
              "wait 0.6\n"
              "tap 360 400\n"  // Start
              "wait 0.2\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(sceneAndDialogLines(run.out),
            (std::vector<std::string>{"scene LoadingScene", "scene MainScene", "dialog InfoDlg",
                                      "scene SwitchScene"}));
}

// A copy of the built resources whose level sheet has one broken cell; everything else is
// linked to the real files.
class BrokenLevelRes {
 public:
  BrokenLevelRes() {
    namespace fs = std::filesystem;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(PLINKORA_RES_DIR_FOR_TESTS)) {
      if (entry.path().filename() == "levels") continue;
      fs::create_symlink(fs::absolute(entry.path()), dir_ / entry.path().filename());
    }
    fs::copy(fs::path(PLINKORA_RES_DIR_FOR_TESTS) / "levels", dir_ / "levels",
             fs::copy_options::recursive);
    const fs::path sheet = dir_ / "levels" / "sheet.csv";
    std::stringstream text;
    text << std::ifstream(sheet).rdbuf();
    std::string csv = text.str();
    const size_t row = csv.find("\n2,pet,");
    if (row != std::string::npos) csv.replace(row, 7, "\n2,kitten,");
    std::ofstream(sheet, std::ios::trunc) << csv;
  }
  ~BrokenLevelRes() { std::filesystem::remove_all(dir_); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  // One folder per process: other build trees may run this test at the same time.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("plinkora-fui-broken-res-" + std::to_string(::getpid()));
};

// The run reads the level data while it starts: the shipped levels give no fault line, and
// a broken level is named in the log while the game still boots to its title.
TEST(GameBinary, TheRunChecksTheLevelDataAsItStarts) {
  const GameRunResult shipped = runGame("--headless --trace --strict --max-seconds 2", "", "",
                                        /*withLog=*/true);
  EXPECT_EQ(shipped.code, 0);
  EXPECT_EQ(shipped.out.find("level data:"), std::string::npos) << shipped.out;

  BrokenLevelRes res;
  const GameRunResult broken =
      runGame("--headless --trace --strict --max-seconds 2",
              R"({"resDir": ")" + res.dir().string() + R"("})", "", /*withLog=*/true);
  EXPECT_EQ(broken.code, 0);
  EXPECT_NE(broken.out.find("level data: level 2, column 2: mode \"kitten\" is neither pet nor "
                            "star"),
            std::string::npos)
      << broken.out;
  EXPECT_NE(broken.out.find("scene MainScene"), std::string::npos) << broken.out;
}

TEST(GameBinary, CheckDataReportsTheLevelsBeforeAnyWindow) {
  const GameRunResult run = runGame("--check-data");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "195 levels ok\n");
}

}  // namespace
