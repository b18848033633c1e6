/*
 * Turns the command line into a RunnerOptions, builds the usage text and creates the data folder.
 * parseRunnerOptions walks argv once, filling a local copy through small strict parsers that
 * reject a value unless the whole text fits. After the loop it checks how options combine and
 * fills in the headless defaults and the data folder, then hands the copy to the caller.
 * prepareDataDir relies on the folder that this step resolved, so it has to run after parsing.
 * Options declared by the game go through the same loop and are read back with has() and value().
 */
#include "engine/runner/RunnerOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// strtoll stops at the first character it cannot use, so the test on *end is what refuses "12x". A
// number too large for the type shows up only through errno, which must be cleared first because
// strtoll never resets it.
bool parseInt64(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// strtoull accepts "-1" and wraps it to a huge value without an error, hence the test for a
// leading minus before the call.
bool parseUint64(const std::string& text, uint64_t& out) {
  if (text.empty() || text[0] == '-') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// strtod reads "inf" and "nan" as valid numbers with errno still 0, so isfinite has to reject
// them. Zero is refused too.
bool parseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || v <= 0) return false;
  out = v;
  return true;
}

// Splits at the first 'x': "720x1280" gives 720 and 1280, while "1x2x3" fails because "2x3" is no
// number. The range is tested on the 64-bit values, before the casts to int could cut them. w and
// h change only on success.
bool parseScreen(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  int64_t pw = 0, ph = 0;
  if (!parseInt64(text.substr(0, x), pw) || !parseInt64(text.substr(x + 1), ph)) return false;
  if (pw < kMinScreenSide || ph < kMinScreenSide || pw > kMaxScreenSide || ph > kMaxScreenSide) {
    return false;
  }
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

// A variable that is set but empty counts as missing. With no usable HOME either, the folder is
// relative to the current directory.
std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return (std::filesystem::path(xdg) / "plinkora").string();
  const char* home = std::getenv("HOME");
  std::filesystem::path base =
      (home && *home) ? std::filesystem::path(home) : std::filesystem::path(".");
  return (base / ".local" / "share" / "plinkora").string();
}

}  // namespace

bool RunnerOptions::has(const std::string& gameOption) const {
  for (const auto& [name, v] : gameOptions) {
    if (name == gameOption) return true;
  }
  return false;
}

// For an option given twice the first value wins, unlike the runner's own options, where the last
// one does. An empty result can mean absent, a flag or an empty value; has() tells whether it was
// given.
std::string RunnerOptions::value(const std::string& gameOption) const {
  for (const auto& [name, v] : gameOptions) {
    if (name == gameOption) return v;
  }
  return {};
}

bool parseRunnerOptions(int argc, const char* const* argv, RunnerOptions& out, std::string& error,
                        const std::vector<GameOption>& gameOptions) {
  // Filled in place of `out`, so a failed parse leaves the caller's options as they were.
  RunnerOptions o;
  bool screenGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string inlineValue;
    bool hasInline = false;
    // Only the first '=' splits, so "--data-dir=a=b" yields the value "a=b". Arguments without the
    // two dashes are never split.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInline = true;
    }
    // Prefers the text after '='; otherwise it takes the next argument and moves i past it, so the
    // loop does not read it as an option. That argument is taken even if it starts with dashes.
    auto value = [&](std::string& v) {
      if (hasInline) {
        v = inlineValue;
        return true;
      }
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    auto flag = [&]() {
      if (hasInline) error = arg + " takes no value";
      return !hasInline;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      if (!flag()) return false;
      // Parsing goes on after this, so a bad option later in the line still makes the call fail.
      o.help = true;
    } else if (arg == "--verbose") {
      if (!flag()) return false;
      o.verbose = true;
    } else if (arg == "--headless") {
      if (!flag()) return false;
      o.headless = true;
    } else if (arg == "--trace") {
      if (!flag()) return false;
      o.trace = true;
    } else if (arg == "--strict") {
      if (!flag()) return false;
      o.strict = true;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--data-dir needs a folder";
        return false;
      }
      o.dataDir = v;
    } else if (arg == "--screen") {
      if (!value(v)) return false;
      if (!parseScreen(v, o.screenWidth, o.screenHeight)) {
        error = "--screen wants WIDTHxHEIGHT in pixels (" + std::to_string(kMinScreenSide) +
                " to " + std::to_string(kMaxScreenSide) + " each), not \"" + v + "\"";
        return false;
      }
      screenGiven = true;
    } else if (arg == "--platform") {
      if (!value(v)) return false;
      if (v != "android" && v != "ios" && v != "mac" && v != "windows") {
        error = "--platform is one of android, ios, mac, windows, not \"" + v + "\"";
        return false;
      }
      o.platform = v;
    } else if (arg == "--clock") {
      if (!value(v)) return false;
      int64_t epoch = 0;
      if (!parseInt64(v, epoch) || epoch < 0) {
        error = "--clock wants whole seconds since 1970, not \"" + v + "\"";
        return false;
      }
      o.clockEpoch = epoch;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      uint64_t seed = 0;
      if (!parseUint64(v, seed)) {
        error = "--seed wants a whole number, not \"" + v + "\"";
        return false;
      }
      o.seed = seed;
    } else if (arg == "--script") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--script needs a file";
        return false;
      }
      o.scriptFile = v;
    } else if (arg == "--max-seconds") {
      if (!value(v)) return false;
      double s = 0;
      if (!parseSeconds(v, s)) {
        error = "--max-seconds wants a positive number of seconds, not \"" + v + "\"";
        return false;
      }
      o.maxSeconds = s;
    } else {
      // Reached only when no built-in name matched, so a game option cannot replace one of the
      // runner's own.
      const GameOption* game = nullptr;
      for (const auto& g : gameOptions) {
        if (g.name == arg) game = &g;
      }
      if (!game) {
        // Quotes argv[i] and not arg, which has already lost its "=value" part.
        error = "unknown option \"" + std::string(argv[i]) + "\"";
        return false;
      }
      if (game->takesValue) {
        if (!value(v)) return false;
      } else if (!flag()) {
        return false;
      }
      // v is still empty here for a flag, which gives the "" that the header promises.
      o.gameOptions.emplace_back(arg, v);
    }
  }
  // Tested after the loop so that --clock may come before --headless. The optional is true once
  // set, so a clock of 0 counts as given.
  if (o.clockEpoch && !o.headless) {
    error = "--clock needs --headless (a window runs on the real clock)";
    return false;
  }
  if (o.headless) {
    // screenGiven keeps these defaults from overwriting --screen; without --headless the sides
    // stay 0.
    if (!screenGiven) {
      o.screenWidth = 720;
      o.screenHeight = 1280;
    }
    if (!o.clockEpoch) o.clockEpoch = kDefaultVirtualEpoch;
    if (!o.seed) o.seed = kDefaultHeadlessSeed;
  }
  if (o.dataDir.empty()) o.dataDir = defaultDataDir();
  out = std::move(o);
  return true;
}

std::string usageText(const std::string& program, const std::vector<GameOption>& gameOptions) {
  std::string text = "usage: " + program +
                     " [--headless] [--script FILE] [--trace] [--strict] [--data-dir DIR]\n"
                     "       [--screen WxH] [--platform android|ios|mac|windows] [--clock EPOCH]\n"
                     "       [--seed N] [--max-seconds S] [--verbose] [--help]";
  for (const auto& g : gameOptions) text += " [" + g.name + (g.takesValue ? " VALUE]" : "]");
  text +=
      "\n"
      "  --headless       no window, no audio device; virtual clock, 1/60 s a frame\n"
      "  --script FILE    run the commands of FILE on the virtual clock\n"
      "  --trace          print 'scene NAME' (and the game's trace lines) on stdout\n"
      "  --strict         exit 1 at the end if any callback raised an error\n"
      "  --data-dir DIR   where saves, settings and logs live\n"
      "  --screen WxH     screen size in pixels (headless default 720x1280)\n"
      "  --platform P     the host the game talks to (default android)\n"
      "  --clock EPOCH    start the virtual wall clock there (headless)\n"
      "  --seed N         seed of the random source\n"
      "  --max-seconds S  end the run after S seconds\n"
      "  --verbose        print the debug lines too\n"
      "  -h, --help       print this text and exit\n";
  for (const auto& g : gameOptions) {
    std::string name = g.name + (g.takesValue ? " VALUE" : "");
    // Pads to the width of "--max-seconds S", 15 characters, so the help texts line up with the
    // fixed lines above. A longer name is not cut; its help just starts further right.
    if (name.size() < 15) name.resize(15, ' ');
    text += "  " + name + "  " + g.help + "\n";
  }
  return text;
}

bool prepareDataDir(const RunnerOptions& options, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  // A folder that already exists is no error. is_directory writes to ec again, so the message
  // carries its reason if it fails, or "not a folder" when ec is clear.
  if (ec || !std::filesystem::is_directory(options.dataDir, ec)) {
    error = "cannot create the data folder \"" + options.dataDir +
            "\": " + (ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  return true;
}

}  // namespace engine
