#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An option the game adds to the runner's own (e.g. "--check-data").
struct GameOption {
  std::string name;  // with the leading dashes
  bool takesValue = false;
  std::string help;  // one line for the usage text
};

// The sides --screen accepts, in pixels: a larger screen would take gigabytes of frame
// buffer and stall the run.
constexpr int kMinScreenSide = 16;
constexpr int kMaxScreenSide = 4096;

// The command line of the game. A stable interface: scripts and outside checks use it.
struct RunnerOptions {
  bool help = false;     // --help or -h: print the usage and exit 0
  bool verbose = false;  // --verbose: debug lines print too
  bool headless = false;
  std::string
      dataDir;  // resolved: --data-dir, else $XDG_DATA_HOME/plinkora, else ~/.local/share/plinkora
  int screenWidth =
      0;  // pixels; 0 until chosen (headless default 720x1280, window fits the display)
  int screenHeight = 0;
  std::string platform = "android";   // android | ios | mac | windows
  std::optional<int64_t> clockEpoch;  // headless only
  std::optional<uint64_t> seed;
  std::string scriptFile;
  bool trace = false;
  bool strict = false;
  std::optional<double> maxSeconds;
  // Game options that were given, in order, with their values ("" for flags).
  std::vector<std::pair<std::string, std::string>> gameOptions;

  bool has(const std::string& gameOption) const;
  std::string value(const std::string& gameOption) const;
};

// The virtual clock's start when --clock is not given: 2026-01-01 00:00:00 UTC.
constexpr int64_t kDefaultVirtualEpoch = 1767225600;
// The random seed of a headless run without --seed.
constexpr uint64_t kDefaultHeadlessSeed = 20240601;

// Parses argv. On a bad command line returns false with `error` set to one line; the
// caller prints it with usageText() and exits 2. Nothing on disk is touched.
bool parseRunnerOptions(int argc, const char* const* argv, RunnerOptions& out, std::string& error,
                        const std::vector<GameOption>& gameOptions = {});
std::string usageText(const std::string& program, const std::vector<GameOption>& gameOptions = {});

// Creates the data folder when missing; false with a reason when it cannot.
bool prepareDataDir(const RunnerOptions& options, std::string& error);

}  // namespace engine
