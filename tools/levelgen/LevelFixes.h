#pragma once

#include <map>
#include <string>

namespace levelgen {

// The last word on a level after the tuning passes: the shots and stars a level was corrected
// to, one at a time, in plays of that level alone (tools/levelgen/played/fixes.csv, written by
// levelreport --correct and read by levelgen --fixes-from).
struct LevelFix {
  int shots = 0;
  long long stars[3] = {0, 0, 0};
};

// "level,shots,star1,star2,star3", one line a level.
std::string levelFixesText(const std::map<int, LevelFix>& fixes);

// Reads what levelFixesText wrote. A line that does not hold a level with shots and strictly
// rising stars is left out with a line in `error`; a file that cannot be read sets `error`
// and gives nothing.
std::map<int, LevelFix> readLevelFixes(const std::string& path, std::string& error);

}  // namespace levelgen
