#pragma once

#include <string>
#include <vector>

// The world map's road: one winding path from the bottom of the 720 x 8800 map to its top,
// with the 195 level buttons and the ten episode locks spaced evenly along it. The map
// pictures draw the road and the button layout places the buttons from this one source, so
// the buttons always sit on the road. Coordinates are map coordinates: origin at the bottom
// left, y up.
namespace artgen::road {

inline constexpr double kMapWidth = 720;
inline constexpr double kMapHeight = 8800;
inline constexpr int kLevels = 195;
inline constexpr int kLevelsPerEpisode = 15;
inline constexpr int kEpisodes = 13;

struct Point {
  double x = 0;
  double y = 0;
};

// The road's centre line, densely sampled from bottom to top.
const std::vector<Point>& centreLine();
// Centre of level button 1..195.
Point levelPosition(int level);
// The episode locks: after each of these levels (the map's lock records) a lock stands on
// the road before the next level.
const std::vector<int>& lockLevels();
Point lockPosition(int lockIndex);  // 1-based
// Map height at which episode e (1..13) begins; episode 1 begins at 0, and kEpisodes + 1
// gives the map's top.
double episodeBottom(int episode);
// The episode (1..13) of a map height.
int episodeAt(double y);

}  // namespace artgen::road
