// levelreport --out docs/levels [--greedy 50] [--random 10] [--jobs N] [--res DIR]
//             [--levels A-B] [--floor-away] [--correct FIXES]
// Plays every shipped level (or levels A to B) with the bot, the plays shared out over worker
// processes (the headless engine is one per process; at most 8 unless --jobs asks), and writes
// report.csv, summary.md and curve.svg into the output folder. tools/levelreport/run also
// rasterises curve.png. --floor-away plays with the one-star score out of the way (a level is
// won as soon as its goal is met): what the level generator measures shots and floors on.
// --correct then mends the levels off target one change at a time, each change tried in greedy
// plays of its level alone, writes the changed levels' shots and stars to FIXES (for levelgen
// --fixes-from) and the report as the changes leave it.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Bot/LevelBot.h"
#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "engine/base/Log.h"
#include "levelgen/LevelFixes.h"
#include "levelreport/CurveSvg.h"
#include "levelreport/LevelCorrection.h"
#include "levelreport/LevelStats.h"

namespace {

using levelreport::LevelRow;
using levelreport::Play;

struct Options {
  std::string out;
  std::string res = PLINKORA_DEFAULT_RES_DIR;
  int greedy = 50;
  int random = 10;
  int jobs = 0;
  int firstLevel = 1, lastLevel = 1000;
  bool floorAway = false;
  std::string correctTo;  // the fixes file, when the levels off target are to be mended
};

// Worker processes when --jobs does not say: the machine is shared, so never all of it.
constexpr unsigned kMostJobs = 8;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One play to make: the bot's options, and whether it counts as a greedy play.
struct PlayJob {
  bot::PlayOptions options;
  bool greedy = true;
};

// One worker: makes every jobs-th play of the list (a level's plays together, so slow levels
// spread over all the workers), and writes one line a play.
void playShare(const std::vector<PlayJob>& list, int jobs, int job, std::FILE* to) {
  for (size_t t = static_cast<size_t>(job); t < list.size(); t += static_cast<size_t>(jobs)) {
    const bot::PlayResult r = bot::playLevel(list[t].options);
    std::fprintf(to, "%d %d %d %lld %lld %d %d %d %d\n", r.level, list[t].greedy ? 1 : 0,
                 r.won ? 1 : 0, r.score, r.goalScore, r.stars, r.shotsGiven - r.shotsFired,
                 r.shotsFired, r.shotsSpent);
  }
  std::fflush(to);
}

std::vector<Play> readPlays(std::FILE* from) {
  std::vector<Play> plays;
  std::rewind(from);
  Play p;
  int greedy = 0, won = 0;
  while (std::fscanf(from, "%d %d %d %lld %lld %d %d %d %d", &p.level, &greedy, &won, &p.score,
                     &p.goalScore, &p.stars, &p.shotsLeft, &p.shotsFired, &p.shotsSpent) == 9) {
    p.greedy = greedy != 0;
    p.won = won != 0;
    plays.push_back(p);
  }
  return plays;
}

// Makes the plays over `jobs` worker processes; false when one failed.
bool playAll(const std::vector<PlayJob>& list, int jobs, std::vector<Play>& plays) {
  // Workers write to their own temporary file; the report reads them once all are done.
  std::vector<File> files;
  std::vector<pid_t> workers;
  bool fine = true;
  for (int job = 0; job < jobs && fine; ++job) {
    files.emplace_back(std::tmpfile());
    std::fflush(nullptr);
    const pid_t pid = files.back() ? fork() : -1;
    if (pid < 0) {
      fine = false;
    } else if (pid == 0) {
      playShare(list, jobs, job, files.back().get());
      _exit(0);
    } else {
      workers.push_back(pid);
    }
  }
  for (const pid_t pid : workers) {
    int status = 0;
    waitpid(pid, &status, 0);
    fine = fine && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (!fine) return false;
  for (const auto& f : files) {
    const auto part = readPlays(f.get());
    plays.insert(plays.end(), part.begin(), part.end());
  }
  return true;
}

LevelRow describe(int level) {
  LevelRow row;
  row.level = level;
  row.episode = (level - 1) / 15 + 1;
  row.mode = getLevelMode(level).value_or("");
  row.shots = static_cast<int>(levelCellNumber(getLevelBubbleCount(level)));
  row.colours = static_cast<int>(DataManager::analyzeLevData(getLevelBubbleColor(level)).size());
  row.hard = Config.isHardLevel(level);
  row.stars[0] = levelCellNumber(getLevelStar1Score(level));
  row.stars[1] = levelCellNumber(getLevelStar2Score(level));
  row.stars[2] = levelCellNumber(getLevelStar3Score(level));
  return row;
}

std::string percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", 100 * share);
  return text;
}

// Win rates per episode, the hardest and easiest levels, and every level off target.
std::string summary(const std::vector<LevelRow>& rows, const Options& o) {
  std::ostringstream out;
  out << "# Level report\n\n"
      << o.greedy << " greedy and " << o.random << " random plays a level, seeds from 1"
      << (o.floorAway ? ", the one-star score out of the way (won when the goal is met)" : "")
      << ". Targets: greedy wins at least 25 % of plays, levels 1 to 30 at least 60 %; the win "
         "rate falls through an episode (a rise of more than 10 points only right after a hard "
         "level, and the last level below the first); one star within 25 % of the 20th "
         "percentile of the scores at which greedy wins met their goal, three stars within 25 % "
         "of the 90th percentile of greedy won scores (levels 1, 2 and 5 keep their teaching "
         "scores).\n\n"
         "Stars: a pet level is won when its goal is met with at least the one-star score, so "
         "the one-star score is also the least winning score and setting it from won scores "
         "would be circular. The generator measures with the floor out of the way (the level "
         "won as soon as the goal is met): one star sits at about the 20th percentile of the "
         "score at which the goal is met, so most plays that meet the goal win at once and the "
         "rest play on for a little more. The stars are counted on the final score, board drop "
         "and bonus balls included, so three stars sit at about the 90th percentile of the "
         "final won scores, measured with the real one-star score in place, and two stars "
         "between. The win rates here are measured with the real one-star score.\n\n";
  out << "| episode | levels | greedy win rate | random win rate | first | last |\n"
      << "|---|---|---|---|---|---|\n";
  for (int ep = 1; ep <= rows.back().episode; ++ep) {
    int gp = 0, gw = 0, rp = 0, rw = 0;
    const LevelRow* first = nullptr;
    const LevelRow* last = nullptr;
    for (const auto& r : rows) {
      if (r.episode != ep) continue;
      gp += r.greedyPlays, gw += r.greedyWins, rp += r.randomPlays, rw += r.randomWins;
      if (!first) first = &r;
      last = &r;
    }
    if (!first) continue;
    out << "| " << ep << " | " << first->level << "-" << last->level << " | "
        << percent(gp ? double(gw) / gp : 0) << " | " << percent(rp ? double(rw) / rp : 0) << " | "
        << percent(first->greedyRate()) << " | " << percent(last->greedyRate()) << " |\n";
  }
  std::vector<const LevelRow*> sorted;
  for (const auto& r : rows) sorted.push_back(&r);
  std::stable_sort(sorted.begin(), sorted.end(), [](const LevelRow* a, const LevelRow* b) {
    return a->greedyRate() < b->greedyRate();
  });
  auto list = [&](auto begin, auto end) {
    std::string text;
    for (auto it = begin; it != end; ++it)
      text += (text.empty() ? "" : ", ") + std::to_string((*it)->level) + " (" +
              percent((*it)->greedyRate()) + ")";
    return text;
  };
  const size_t n = std::min<size_t>(5, sorted.size());
  out << "\nHardest levels (greedy): " << list(sorted.begin(), sorted.begin() + n) << "\n\n"
      << "Easiest levels (greedy): " << list(sorted.rbegin(), sorted.rbegin() + n) << "\n\n";
  int flagged = 0, excused = 0;
  std::ostringstream flags;
  for (const auto& r : rows) {
    if (r.flags.empty()) continue;
    ++flagged;
    bool allExcused = true;
    flags << "- level " << r.level << ": ";
    for (size_t i = 0; i < r.flags.size(); ++i) {
      flags << (i ? "; " : "") << r.flags[i];
      allExcused = allExcused && r.flags[i].find(" (") != std::string::npos;
    }
    flags << "\n";
    excused += allExcused ? 1 : 0;
  }
  out << "Levels off target: " << flagged << " of " << rows.size() << ", " << excused
      << " of them only for a reason named in brackets: a board that needs fewer than the "
      << levelreport::kLeastLevelShots
      << " shots every level gets at least wins more often than its place asks, and a rise "
         "under 1.65 standard errors of the two win rates may be chance alone.\n\n"
      << flags.str();
  return out.str();
}

int usage(const std::string& message) {
  std::fprintf(stderr, "levelreport: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--floor-away") {
      o.floorAway = true;
      continue;
    }
    if (i + 1 >= argc) return usage(arg + " needs a value");
    const std::string v = argv[++i];
    if (arg == "--levels") {
      char dash = 0;
      if (std::sscanf(v.c_str(), "%d%c%d", &o.firstLevel, &dash, &o.lastLevel) != 3 ||
          dash != '-' || o.firstLevel < 1 || o.lastLevel < o.firstLevel)
        return usage("bad level range " + v + " (give A-B)");
    } else if (arg == "--out") {
      o.out = v;
    } else if (arg == "--correct") {
      o.correctTo = v;
    } else if (arg == "--res") {
      o.res = v;
    } else if (arg == "--greedy" || arg == "--random" || arg == "--jobs") {
      const int n = std::atoi(v.c_str());
      if (n < (arg == "--greedy" ? 1 : 0)) return usage("bad number for " + arg + ": " + v);
      (arg == "--greedy" ? o.greedy : arg == "--random" ? o.random : o.jobs) = n;
    } else {
      return usage("unknown argument " + arg);
    }
  }
  if (o.out.empty()) return usage("give --out <folder>");
  if (o.jobs <= 0)
    o.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostJobs));

  engine::setLogSink([](engine::LogLevel, const std::string&) {});
  std::string error;
  if (!bot::prepare(o.res, error)) return usage(error);
  std::vector<int> levels;
  for (int l = o.firstLevel; l <= std::min(o.lastLevel, bot::levelTotal()); ++l) {
    if (bot::levelExists(l)) levels.push_back(l);
  }

  std::vector<PlayJob> list;
  for (const int level : levels) {
    for (int k = 0; k < o.greedy + o.random; ++k) {
      PlayJob job;
      job.greedy = k < o.greedy;
      job.options.level = level;
      job.options.policy = job.greedy ? bot::Policy::Greedy : bot::Policy::Random;
      job.options.seed = static_cast<uint64_t>(1 + (job.greedy ? k : k - o.greedy));
      job.options.floorAway = o.floorAway;
      list.push_back(job);
    }
  }
  std::vector<Play> plays;
  if (!playAll(list, o.jobs, plays)) return usage("a worker failed");

  std::vector<LevelRow> rows;
  for (const int l : levels) {
    rows.push_back(describe(l));
    levelreport::addPlays(rows.back(), plays);
  }
  if (rows.empty()) return usage("no level to play in the range given");
  const std::vector<int> teachingLevels = {1, 2, 5};
  levelreport::flagTargets(rows, teachingLevels, o.floorAway);
  if (!o.correctTo.empty() && !o.floorAway) {
    bool fine = true;
    const auto trialPlays = [&](const levelreport::LevelTrial& t) {
      std::vector<PlayJob> trial(static_cast<size_t>(o.greedy));
      for (size_t k = 0; k < trial.size(); ++k) {
        trial[k].options.level = t.level;
        trial[k].options.seed = 1 + k;
        trial[k].options.shots = t.shots;
        trial[k].options.oneStar = t.oneStar;
      }
      std::vector<Play> out;
      fine = playAll(trial, o.jobs, out) && fine;
      return out;
    };
    const auto fixes = levelreport::correctLevels(
        rows, teachingLevels, trialPlays,
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    if (!fine) return usage("a worker failed");
    std::ofstream(o.correctTo, std::ios::binary) << levelgen::levelFixesText(fixes);
  }

  namespace fs = std::filesystem;
  fs::create_directories(o.out);
  {
    std::ofstream csv(fs::path(o.out) / "report.csv", std::ios::binary);
    csv << levelreport::csvHeader() << "\n";
    for (const auto& r : rows) csv << levelreport::csvLine(r) << "\n";
  }
  std::ofstream(fs::path(o.out) / "curve.svg", std::ios::binary) << levelreport::curveSvg(rows);
  const std::string text = summary(rows, o);
  std::ofstream(fs::path(o.out) / "summary.md", std::ios::binary) << text;
  std::fputs(text.c_str(), stdout);
  return 0;
}
