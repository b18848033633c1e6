/*
 * Writes level corrections as CSV text and parses such text back into a map keyed by level. Both
 * directions use one shared header, so a file with any other first line is refused before its rows
 * are read.
 */
#include "levelgen/LevelFixes.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace levelgen {
namespace {

constexpr const char* kHeader = "level,shots,star1,star2,star3";

}  // namespace

std::string levelFixesText(const std::map<int, LevelFix>& fixes) {
  std::ostringstream out;
  out << kHeader << "\n";
  for (const auto& [level, f] : fixes)
    out << level << ',' << f.shots << ',' << f.stars[0] << ',' << f.stars[1] << ',' << f.stars[2]
        << "\n";
  return out.str();
}

std::map<int, LevelFix> readLevelFixes(const std::string& path, std::string& error) {
  std::map<int, LevelFix> out;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return out;
  }
  std::string line;
  std::getline(in, line);
  if (line != kHeader) {
    error = path + " does not start with " + kHeader;
    return out;
  }
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    int level = 0;
    LevelFix f;
    char tail = 0;
    // The trailing %c catches leftovers: "3,20,100,200,300,5" converts six items, a short row
    // fewer than five, and both fail the test.
    const bool read = std::sscanf(line.c_str(), "%d,%d,%lld,%lld,%lld%c", &level, &f.shots,
                                  &f.stars[0], &f.stars[1], &f.stars[2], &tail) == 5;
    if (!read || level <= 0 || f.shots <= 0 || f.stars[0] <= 0 || f.stars[1] <= f.stars[0] ||
        f.stars[2] <= f.stars[1]) {
      error += (error.empty() ? "" : "; ") + path + " line " + std::to_string(number) +
               " is not a level with shots and rising stars";
      continue;
    }
    // A later row for the same level replaces the earlier one.
    out[level] = f;
  }
  return out;
}

}  // namespace levelgen
