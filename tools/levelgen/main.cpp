// Writes the level sheet and the 195 layouts from the design table:
//   levelgen --out res/data/levels [--seed N] [--measure] [--spare] [--shots-from R1]
//            [--stars-from R2] [--fixes-from F]
// R1 and R2 are level reports (docs/levels/report.csv), kept in tools/levelgen/played/
// (tools/levelgen/tune makes them). --measure gives every level twice its estimated shots, so
// a report of it (played with --floor-away) shows what each level needs. With --shots-from R1
// (that report) each level gets the shots with which the bot met its goal above the floor in
// the share of its plays that the design table aims at, and one star at the 20th percentile of
// the scores at which the goal was met; --spare adds a third to those shots, so that a report
// of the levels so made (R2, played as shipped) shows the shots every win took. With
// --stars-from R2 each level gets the shots that won the share aimed at in R2, and two and
// three stars from R2's final won scores, less the bonus balls the cut shots would have
// scored; one star rises to R2's 20th percentile at the goal where the floor held hardly any
// win back. Levels a report has no wins for, and the teaching levels set by hand, keep the
// estimate. --fixes-from F (tools/levelgen/played/fixes.csv, from levelreport --correct) has the
// last word on the shots and stars of the levels it names, the teaching levels excepted.
// The same seed always gives the same files. The result is checked with the game's own
// level reader before it is written; any fault stops the tool.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "engine/base/Random.h"
#include "levelgen/BoardGrid.h"
#include "levelgen/DesignTable.h"
#include "levelgen/LayoutBuilder.h"
#include "levelgen/LevelEstimate.h"
#include "levelgen/LevelFixes.h"
#include "levelgen/PlayedScores.h"

namespace {

constexpr unsigned long long kDefaultSeed = 195;
constexpr int kLeastShots = 10;
constexpr int kMostShots = 65;     // a level that needs more is too long to enjoy
constexpr int kMeasureShots = 99;  // enough for the bot to finish nearly every play

// Shots to spare for the plays of a level as shipped: a third more, at least four.
int spareShots(int shots) {
  return std::min(kMeasureShots, shots + std::max(4, shots / 3));
}

std::string joined(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(values[i]);
  }
  return out;
}

// A CSV field: quoted when it holds a comma.
std::string field(const std::string& value) {
  return value.find(',') == std::string::npos ? value : "\"" + value + "\"";
}

std::string colourList(int colours) {
  std::vector<int> c;
  for (int i = 1; i <= colours; ++i) c.push_back(i);
  return joined(c);
}

std::string layoutText(const levelgen::LevelPlan& plan, const levelgen::BoardGrid& grid) {
  std::ostringstream out;
  out << "# level " << plan.level << ": " << plan.mode << ", " << grid.rows() << " rows, "
      << levelgen::shapeName(plan.shape);
  for (auto f : plan.features) out << ", " << levelgen::featureName(f);
  out << "\n";
  for (int r = 1; r <= grid.rows(); ++r) {
    for (int c = 1; c <= levelgen::BoardGrid::width(r); ++c) {
      out << (c > 1 ? ", " : "") << grid.at(r, c);
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  unsigned long long seed = kDefaultSeed;
  std::string shotsPath, starsPath, fixesPath;
  bool measure = false, spare = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--measure") {
      measure = true;
    } else if (arg == "--spare") {
      spare = true;
    } else if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if ((arg == "--stars-from" || arg == "--shots-from") && i + 1 < argc) {
      (arg == "--stars-from" ? starsPath : shotsPath) = argv[++i];
    } else if (arg == "--fixes-from" && i + 1 < argc) {
      fixesPath = argv[++i];
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::cerr << "usage: levelgen --out <levels folder> [--seed N] [--measure] [--spare] "
                   "[--shots-from|--stars-from report.csv] [--fixes-from fixes.csv]\n";
      return 2;
    }
  }
  if (outDir.empty()) {
    std::cerr << "usage: levelgen --out <levels folder> [--seed N] [--measure] [--spare] "
                 "[--shots-from|--stars-from report.csv] [--fixes-from fixes.csv]\n";
    return 2;
  }

  const ConfigTable config = makeDefaultConfig();
  const auto plans = levelgen::makeDesignTable(seed);
  // Reports of the bot's plays: one of the levels with generous shots (what each level needs),
  // one of the levels as shipped (what a win scores).
  std::map<int, levelgen::PlayedScores> shotsPlayed, starsPlayed;
  for (auto [path, into] :
       {std::pair{&shotsPath, &shotsPlayed}, std::pair{&starsPath, &starsPlayed}}) {
    if (path->empty()) continue;
    std::string error;
    *into = levelgen::readPlayedScores(*path, error);
    if (!error.empty()) {
      std::fprintf(stderr, "levelgen: %s\n", error.c_str());
      return 1;
    }
  }

  std::map<int, levelgen::LevelFix> fixes;
  if (!fixesPath.empty()) {
    std::string error;
    fixes = levelgen::readLevelFixes(fixesPath, error);
    if (!error.empty()) {
      std::fprintf(stderr, "levelgen: %s\n", error.c_str());
      return 1;
    }
  }

  std::ostringstream sheet;
  sheet << "Level,Mode,Goal,Shots,Start boosters,Boosters,Skills,Skill charges,One star,"
           "Two stars,Three stars,First bubbles,Goal pictures,Colours\n";
  sheet << "MapId,Mode,AimCount,,,,,,Score1,Score2,Score3,,,\n";
  std::map<int, std::string> layouts;
  bool fine = true;

  std::printf("%-5s %-4s %-5s %4s %5s %4s %6s %5s %6s %6s %6s  %s\n", "level", "mode", "shape",
              "rows", "cells", "goal", "effort", "shots", "star1", "star2", "star3", "kinds");
  for (const auto& plan : plans) {
    // Each level draws from its own stream, so a change to one leaves the others alone.
    engine::Random random(seed * 1000 + static_cast<unsigned long long>(plan.level));
    levelgen::BoardGrid grid = levelgen::buildLayout(plan, random);
    levelgen::LevelNumbers n = levelgen::estimateLevel(grid, plan);
    // A board that needs more work than a level may ask of the player is made shorter.
    for (levelgen::LevelPlan shorter = plan; n.effort > 58 && shorter.rows > 10;) {
      shorter.rows -= 2;
      grid = levelgen::buildLayout(shorter, random);
      n = levelgen::estimateLevel(grid, shorter);
    }
    bool shotsFromPlay = false;
    if (measure && plan.fixedShots == 0) {
      n.shots = std::clamp(2 * n.shots, 20, kMeasureShots);
      shotsFromPlay = true;
    }
    if (auto it = shotsPlayed.find(plan.level); it != shotsPlayed.end() && plan.fixedShots == 0) {
      if (const int shots = levelgen::shotsForWinShare(it->second, plan.targetWin); shots > 0) {
        // The first two episodes leave a fresh player a few shots more than the bot needs.
        n.shots = std::clamp(shots + (plan.episode <= 2 ? 3 : 0), kLeastShots, kMostShots);
        shotsFromPlay = true;
      } else {
        // The bot won under 40 % even with shots to spare: the most a level may give.
        std::fprintf(stderr, "level %d: the bot won too rarely to set its shots from play\n",
                     plan.level);
        n.shots = kMostShots;
      }
    }
    // The shots the shipped plays were given (with --spare, or as that report was made).
    const bool fromShipped = spare || !starsPlayed.empty();
    if (fromShipped && shotsFromPlay && !measure) n.shots = spareShots(n.shots);
    const int shotsPlayedWith = n.shots;
    auto shipped = starsPlayed.find(plan.level);
    if (!starsPlayed.empty() && shotsFromPlay && !measure) {
      // Played as shipped with shots to spare, the wins show the count that wins the share
      // aimed at, floor and all; where even the spare shots fell short, the level keeps them.
      const int shots = shipped == starsPlayed.end()
                            ? 0
                            : levelgen::shippedShotsForShare(shipped->second, plan.targetWin);
      if (shots > 0) n.shots = shots + (plan.episode <= 2 ? 1 : 0);
      n.shots = std::clamp(n.shots, kLeastShots, kMostShots);
    }
    if (plan.fixedScores[0] == 0) {
      if (auto it = shotsPlayed.find(plan.level); it != shotsPlayed.end()) {
        if (const int oneStar = levelgen::oneStarFromPlay(it->second); oneStar > 0) {
          n.scores[0] = oneStar;
          // Until the shipped levels are played, the upper stars keep the estimate above it.
          n.scores[1] = std::max(n.scores[1], oneStar + 500);
          n.scores[2] = std::max(n.scores[2], n.scores[1] + 500);
        }
      }
      if (shipped != starsPlayed.end()) {
        const int oneStar = levelgen::oneStarAfterShippedPlay(n.scores[0], shipped->second);
        levelgen::upperStarsFromPlay(shipped->second, oneStar, n.scores, shotsPlayedWith - n.shots);
      }
    }
    if (auto fix = fixes.find(plan.level); fix != fixes.end()) {
      if (plan.fixedShots == 0) {
        n.shots = std::clamp(fix->second.shots, kLeastShots, kMostShots);
        shotsFromPlay = true;
      }
      if (plan.fixedScores[0] == 0) {
        for (int s = 0; s < 3; ++s) n.scores[s] = static_cast<int>(fix->second.stars[s]);
      }
    }
    for (const auto& problem : levelgen::playabilityProblems(grid, plan, n)) {
      // Shots measured in play outrank the estimate of the effort.
      if (shotsFromPlay && problem == "fewer shots than the estimated effort") continue;
      std::fprintf(stderr, "level %d: %s\n", plan.level, problem.c_str());
      fine = false;
    }

    sheet << plan.level << "," << plan.mode << "," << n.goal << "," << n.shots << ","
          << field("Add5Ball,GoldBall") << "," << field("ColorBall,GuideLine,ThreeBall,DragonEgg")
          << "," << field(joined(plan.skills)) << "," << field(joined(plan.charges)) << ","
          << n.scores[0] << "," << n.scores[1] << "," << n.scores[2] << "," << field(plan.sequence)
          << "," << field(plan.pictures) << "," << field(colourList(plan.colours)) << "\n";
    layouts[plan.level] = layoutText(plan, grid);

    std::string kinds;
    for (auto f : plan.features)
      kinds += std::string(kinds.empty() ? "" : " ") + levelgen::featureName(f);
    std::printf("%-5d %-4s %-5.5s %4d %5d %4d %6.1f %5d %6d %6d %6d  %s%s%s\n", plan.level,
                plan.mode.c_str(), levelgen::shapeName(plan.shape), grid.rows(), n.bubbles, n.goal,
                n.effort, n.shots, n.scores[0], n.scores[1], n.scores[2], plan.hard ? "HARD " : "",
                plan.breather ? "easy " : "", kinds.c_str());
  }

  // The game's own reader must accept every level before anything is written.
  const LevelData check = LevelData::fromText(
      sheet.str(),
      [&](int level) -> std::optional<std::string> {
        auto it = layouts.find(level);
        if (it == layouts.end()) return std::nullopt;
        return it->second;
      },
      config);
  for (const auto& f : check.faults()) {
    std::fprintf(stderr, "%s\n", f.text().c_str());
    fine = false;
  }
  if (!fine) {
    std::fprintf(stderr, "levelgen: nothing written\n");
    return 1;
  }

  namespace fs = std::filesystem;
  fs::create_directories(fs::path(outDir) / "layouts");
  std::ofstream(fs::path(outDir) / "sheet.csv", std::ios::binary) << sheet.str();
  for (const auto& [level, text] : layouts) {
    std::ofstream(fs::path(outDir) / LevelData::layoutFileName(level), std::ios::binary) << text;
  }
  std::printf("%zu levels written to %s (seed %llu)\n", plans.size(), outDir.c_str(), seed);
  return 0;
}
