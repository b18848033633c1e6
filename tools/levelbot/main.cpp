// plinkora-bot --level N --plays K --seed S [--policy greedy|random] [--boosters]
// plinkora-bot --all --plays K [--seed S] ...
// One line per play and a summary line; a level that does not exist, or a bad number,
// prints one line and exits 2.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Bot/LevelBot.h"
#include "engine/base/Log.h"

namespace {

int usage(const std::string& message) {
  std::printf("plinkora-bot: %s\n", message.c_str());
  return 2;
}

// Takes the text only if all of it is a number that fits T: "12x" leaves `ptr` before the x and is
// refused, as are an empty string, a leading blank and a value too large. For an unsigned T a
// minus sign is refused too.
template <class T>
std::optional<T> parseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<int> level;
  bool all = false;
  int plays = 1;
  uint64_t seed = 1;
  bot::Policy policy = bot::Policy::Greedy;
  bool boosters = false;
  std::string resDir = PLINKORA_DEFAULT_RES_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Steps `i` onto the option's value, so the loop does not read that value as an argument of
    // its own; with nothing left, `i` stays put.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "--all") {
      all = true;
    } else if (arg == "--boosters") {
      boosters = true;
    } else if (arg == "--level" || arg == "--plays" || arg == "--seed" || arg == "--policy" ||
               arg == "--res") {
      const auto v = value();
      if (!v) return usage(arg + " needs a value");
      if (arg == "--policy") {
        if (*v == "greedy") {
          policy = bot::Policy::Greedy;
        } else if (*v == "random") {
          policy = bot::Policy::Random;
        } else {
          return usage("unknown policy \"" + *v + "\" (greedy or random)");
        }
      } else if (arg == "--res") {
        resDir = *v;
      } else if (arg == "--seed") {
        const auto n = parseNumber<uint64_t>(*v);
        if (!n) return usage("bad number for --seed: \"" + *v + "\"");
        seed = *n;
      } else {
        const auto n = parseNumber<int>(*v);
        // Levels and plays both count from 1, so zero and negatives are refused along with
        // unreadable numbers.
        if (!n || *n < 1) return usage("bad number for " + arg + ": \"" + *v + "\"");
        if (arg == "--level") {
          level = *n;
        } else {
          plays = *n;
        }
      }
    } else {
      return usage("unknown argument \"" + arg + "\"");
    }
  }
  if (!all && !level) return usage("give --level N or --all");

  // The designer reads the bot's lines, not the game's log.
  engine::setLogSink([](engine::LogLevel, const std::string&) {});
  std::string error;
  if (!bot::prepare(resDir, error)) return usage(error);
  std::vector<int> levels;
  if (all) {
    for (int l = 1; l <= bot::levelTotal(); ++l) {
      // Gaps in the numbering are passed over here, while a single level asked for by number must
      // exist.
      if (bot::levelExists(l)) levels.push_back(l);
    }
  } else {
    if (!bot::levelExists(*level)) return usage("no level " + std::to_string(*level));
    levels.push_back(*level);
  }

  std::vector<bot::PlayResult> results;
  for (const int l : levels) {
    for (int k = 0; k < plays; ++k) {
      bot::PlayOptions options;
      options.level = l;
      // Play k uses seed + k on every level: --seed 7 --plays 3 runs 7, 8 and 9. One play can thus
      // be run alone by giving its own seed with --plays 1.
      options.seed = seed + static_cast<uint64_t>(k);
      options.policy = policy;
      options.boosters = boosters;
      results.push_back(bot::playLevel(options));
      std::printf("%s\n", bot::resultLine(results.back()).c_str());
      // Shows each play as it finishes, even when the output goes to a pipe or file and would be
      // held in a buffer.
      std::fflush(stdout);
    }
  }
  std::printf("%s\n", bot::summaryLine(bot::summarize(results)).c_str());
  // One play that did not end is enough for exit code 1, after all lines and the summary are out.
  for (const auto& r : results) {
    if (!r.ended) return 1;
  }
  return 0;
}
