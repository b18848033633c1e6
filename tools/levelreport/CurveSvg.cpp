/*
 * Builds the picture as one SVG string, in which later elements lie over earlier ones: grid,
 * episode marks, targets, curves, dots, then the right axis and the legend. Win rates and median
 * scores share one vertical scale from 0 to 1, so the medians are first divided by the highest of
 * them. A row's horizontal place comes from its index, not its level number, so the rows must come
 * in level order with each episode's rows together.
 */
#include "levelreport/CurveSvg.h"

#include <algorithm>
#include <sstream>

namespace levelreport {
namespace {

constexpr double kWidth = 1800, kHeight = 640;
constexpr double kLeft = 70, kRight = 70, kTop = 50, kBottom = 60;

// Maps a row index and a share to picture coordinates. SVG's y grows downwards, hence 1 - share: a
// share of 1 lands at y 50, 0.25 at 447.5 and 0 at 580. A single row would divide by zero, so it
// goes to the middle, x 900.
struct Plot {
  size_t count;
  double x(size_t i) const {
    const double span = kWidth - kLeft - kRight;
    return kLeft + span * (count > 1 ? double(i) / double(count - 1) : 0.5);
  }
  static double y(double share) { return kTop + (kHeight - kTop - kBottom) * (1 - share); }
};

std::string polyline(const std::vector<double>& shares, const Plot& plot, const char* colour,
                     double width) {
  std::ostringstream out;
  out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << width
      << "\" points=\"";
  for (size_t i = 0; i < shares.size(); ++i)
    out << plot.x(i) << ',' << Plot::y(std::clamp(shares[i], 0.0, 1.0)) << ' ';
  out << "\"/>\n";
  return out.str();
}

}  // namespace

std::string curveSvg(const std::vector<LevelRow>& rows) {
  const Plot plot{rows.size()};
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" font-family=\"sans-serif\" font-size=\"14\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  // Grid lines every 20 %.
  for (int p = 0; p <= 100; p += 20) {
    const double y = Plot::y(p / 100.0);
    svg << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << y << "\" y2=\""
        << y << "\" stroke=\"#ddd\"/>\n"
        << "<text x=\"" << kLeft - 8 << "\" y=\"" << y + 5 << "\" text-anchor=\"end\">" << p
        << "%</text>\n";
  }
  // Episodes: a line before each first level and the episode's number above.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i].episode == rows[i - 1].episode) continue;
    // The line stands half a step left of the episode's first level, between two levels. Row 0
    // keeps its own x, so plot.x(1) isn't asked for when there is only one row.
    const double x = plot.x(i) - (i > 0 ? (plot.x(1) - plot.x(0)) / 2 : 0);
    svg << "<line x1=\"" << x << "\" x2=\"" << x << "\" y1=\"" << kTop << "\" y2=\""
        << kHeight - kBottom << "\" stroke=\"#999\"/>\n"
        << "<text x=\"" << x + 6 << "\" y=\"" << kTop - 8 << "\">ep " << rows[i].episode
        << "</text>\n"
        << "<text x=\"" << x + 2 << "\" y=\"" << kHeight - kBottom + 20 << "\">" << rows[i].level
        << "</text>\n";
  }
  // The targets.
  for (const double target : {0.25, 0.60}) {
    // The two shares repeat kAllLevels and kFirstLevels of LevelStats.cpp and have to change with
    // them.
    const double y = Plot::y(target);
    svg << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << y << "\" y2=\""
        << y << "\" stroke=\"#c33\" stroke-dasharray=\"6 4\"/>\n";
  }
  std::vector<double> greedy, random, median;
  // Starting at 1 keeps the scaling below from dividing by zero when no row has a won score.
  long long top = 1;
  for (const auto& r : rows) top = std::max(top, r.p50);
  for (const auto& r : rows) {
    greedy.push_back(r.greedyRate());
    random.push_back(r.randomRate());
    median.push_back(double(r.p50) / double(top));
  }
  svg << polyline(median, plot, "#e8a33d", 1.5) << polyline(random, plot, "#9a9a9a", 1.5)
      << polyline(greedy, plot, "#2a62c9", 2.5);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].hard) continue;
    svg << "<circle cx=\"" << plot.x(i) << "\" cy=\"" << Plot::y(greedy[i])
        << "\" r=\"4\" fill=\"#c33\"/>\n";
  }
  // Right axis: the median score.
  svg << "<text x=\"" << kWidth - kRight + 8 << "\" y=\"" << Plot::y(1) + 5 << "\">" << top
      << "</text>\n"
      << "<text x=\"" << kWidth - kRight + 8 << "\" y=\"" << Plot::y(0) + 5 << "\">0</text>\n";
  // Legend.
  const double ly = kHeight - 18;
  // The colours here repeat the strokes and the dot fill used above.
  svg << "<text x=\"" << kLeft << "\" y=\"" << ly
      << "\"><tspan fill=\"#2a62c9\">greedy win rate</tspan>   <tspan fill=\"#9a9a9a\">random "
         "win rate</tspan>   <tspan fill=\"#e8a33d\">median won score (right axis)</tspan>   "
         "<tspan fill=\"#c33\">hard level (dot), targets 25 % and 60 % (dashed)</tspan></text>\n";
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace levelreport
