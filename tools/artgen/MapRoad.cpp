#include "tools/artgen/MapRoad.h"

#include <cmath>

namespace artgen::road {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFirstY = 150;  // level 1
constexpr double kLastY = 8520;  // level 195, clear of the top bar at the map's top
constexpr int kSamples = 20000;

// Where along the road the slots lie: one per level and one per lock, evenly by length.
struct Slots {
  std::vector<double> lengthAt;  // cumulative length of each centre-line sample
  std::vector<Point> line;
  std::vector<Point> levels;  // index 0 = level 1
  std::vector<Point> locks;   // index 0 = lock 1
};

// The road sways across the map: a slow swing whose width changes from stretch to stretch,
// with a second small wave on it, so no two episodes wind alike.
Point roadAt(double t) {
  const double y = kFirstY - 110 + t * (kLastY - kFirstY + 200);
  const double swing = 225 + 25 * std::sin(y / 900.0);
  const double x = 360 + swing * std::sin(y / 85.0 + 0.6);
  return {x, y};
}

Point along(const Slots& s, double length) {
  size_t lo = 0, hi = s.lengthAt.size() - 1;
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    (s.lengthAt[mid] < length ? lo : hi) = mid;
  }
  const double span = s.lengthAt[hi] - s.lengthAt[lo];
  const double f = span > 0 ? (length - s.lengthAt[lo]) / span : 0;
  return {s.line[lo].x + f * (s.line[hi].x - s.line[lo].x),
          s.line[lo].y + f * (s.line[hi].y - s.line[lo].y)};
}

const Slots& slots() {
  static const Slots s = [] {
    Slots r;
    r.line.reserve(kSamples + 1);
    r.lengthAt.reserve(kSamples + 1);
    double total = 0;
    for (int i = 0; i <= kSamples; ++i) {
      const Point p = roadAt(static_cast<double>(i) / kSamples);
      if (!r.line.empty()) total += std::hypot(p.x - r.line.back().x, p.y - r.line.back().y);
      r.line.push_back(p);
      r.lengthAt.push_back(total);
    }
    // The first and the last slot keep 110 px of road outside them.
    const int slotCount = kLevels + static_cast<int>(lockLevels().size());
    const double first = 110, last = total - 110;
    const double step = (last - first) / (slotCount - 1);
    int slot = 0;
    size_t nextLock = 0;
    for (int level = 1; level <= kLevels; ++level) {
      r.levels.push_back(along(r, first + step * slot++));
      if (nextLock < lockLevels().size() && lockLevels()[nextLock] == level) {
        r.locks.push_back(along(r, first + step * slot++));
        ++nextLock;
      }
    }
    return r;
  }();
  return s;
}

}  // namespace

const std::vector<Point>& centreLine() {
  return slots().line;
}

Point levelPosition(int level) {
  return slots().levels.at(static_cast<size_t>(level - 1));
}

const std::vector<int>& lockLevels() {
  static const std::vector<int> levels = [] {
    std::vector<int> l;
    for (int level = 45; level < kLevels; level += kLevelsPerEpisode) l.push_back(level);
    return l;
  }();
  return levels;
}

Point lockPosition(int lockIndex) {
  return slots().locks.at(static_cast<size_t>(lockIndex - 1));
}

double episodeBottom(int episode) {
  if (episode <= 1) return 0;
  if (episode > kEpisodes) return kMapHeight + 1180;  // the frames reach 9980
  // Halfway between the last level of the episode before and the first of this one.
  const int last = (episode - 1) * kLevelsPerEpisode;
  return (levelPosition(last).y + levelPosition(last + 1).y) / 2;
}

int episodeAt(double y) {
  for (int e = kEpisodes; e > 1; --e) {
    if (y >= episodeBottom(e)) return e;
  }
  return 1;
}

}  // namespace artgen::road
