#include "levelgen/LevelEstimate.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include "Conf/BubbleCodeRules.h"

namespace levelgen {
namespace {

bool neverPops(int code) {
  const auto kind = classifyBubbleCode(code);
  return kind == BubbleCodeKind::Iron || kind == BubbleCodeKind::Thorn ||
         kind == BubbleCodeKind::Death;
}

int roundTo500(double v) {
  return std::max(500, static_cast<int>(std::lround(v / 500.0)) * 500);
}

}  // namespace

LevelNumbers estimateLevel(const BoardGrid& grid, const LevelPlan& plan) {
  LevelNumbers n;
  int kittens = 0;
  for (const Cell& c : grid.occupiedCells()) {
    ++n.bubbles;
    if (classifyBubbleCode(grid.at(c.first, c.second)) == BubbleCodeKind::Kitten) ++kittens;
  }
  n.goal = plan.mode == "pet" ? kittens : plan.starGoal;

  // The rows a player must work through: for a rescue, from just above the highest kitten
  // down to the bottom (what lies below the kittens blocks the way to them); for stars,
  // everything, since the stars hang from the top row.
  int firstRow = 1;
  if (plan.mode == "pet") {
    firstRow = grid.rows();
    for (const Cell& c : grid.occupiedCells()) {
      if (classifyBubbleCode(grid.at(c.first, c.second)) == BubbleCodeKind::Kitten) {
        firstRow = std::min(firstRow, c.first);
      }
    }
    firstRow = std::max(1, firstRow - 1);
  }

  // Patches of one fixed colour, and what each extra kind costs on top.
  std::set<Cell> seen;
  double effort = 0;
  for (const Cell& start : grid.occupiedCells()) {
    if (seen.count(start) || start.first < firstRow) continue;
    const int code = grid.at(start.first, start.second);
    const auto colour = fixedColorOfCode(code);
    seen.insert(start);
    if (!colour) {
      const auto kind = classifyBubbleCode(code);
      if (kind == BubbleCodeKind::Iron || kind == BubbleCodeKind::Chain) continue;  // they fall
      // Random colours join whatever patch they land beside.
      const bool cheap = kind == BubbleCodeKind::Cloud || kind == BubbleCodeKind::Crystal ||
                         kind == BubbleCodeKind::RandomPlain;
      effort += cheap ? 0.5 : 1.2;
      continue;
    }
    std::deque<Cell> todo = {start};
    int size = 0;
    while (!todo.empty()) {
      const Cell at = todo.front();
      todo.pop_front();
      ++size;
      if (classifyBubbleCode(grid.at(at.first, at.second)) == BubbleCodeKind::Ice) {
        effort += 0.5;  // pops twice
      }
      for (const Cell& nb : grid.neighbours(at.first, at.second)) {
        if (seen.count(nb) || nb.first < firstRow || !grid.occupied(nb.first, nb.second)) continue;
        if (fixedColorOfCode(grid.at(nb.first, nb.second)) != colour) continue;
        seen.insert(nb);
        todo.push_back(nb);
      }
    }
    effort += size >= 2 ? 1.0 : 1.6;
  }
  // Outlines that hang from thin necks drop big pieces at once.
  const bool hanging = plan.shape == Shape::Stalactites || plan.shape == Shape::Diamonds ||
                       plan.shape == Shape::Pillars || plan.shape == Shape::Tent;
  if (hanging) effort *= 0.8;
  n.effort = effort;

  const double slack = 1.6 - 0.5 * plan.difficulty;
  n.shots = std::clamp(static_cast<int>(std::ceil(effort * slack)) + 4, 18, 65);
  if (plan.fixedShots > 0) n.shots = plan.fixedShots;

  const double total = n.bubbles * 200.0 + n.goal * 500.0 + n.shots * 300.0;
  n.scores[0] = roundTo500(0.15 * total);
  n.scores[1] = std::max(n.scores[0] + 500, roundTo500(0.6 * total));
  n.scores[2] = std::max(n.scores[1] + 500, roundTo500(0.9 * total));
  if (plan.fixedScores[0] > 0) {
    for (int i = 0; i < 3; ++i) n.scores[i] = plan.fixedScores[i];
  }
  return n;
}

std::vector<std::string> playabilityProblems(const BoardGrid& grid, const LevelPlan& plan,
                                             const LevelNumbers& numbers) {
  std::vector<std::string> problems;
  // Every cell a shot can get to once the bubbles that pop are gone: flood from below.
  const int rows = grid.rows();
  BoardGrid open(rows + 1);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= BoardGrid::width(r); ++c) open.at(r, c) = grid.at(r, c);
  }
  std::set<Cell> reached;
  std::deque<Cell> todo;
  for (int c = 1; c <= BoardGrid::width(rows + 1); ++c) {
    reached.insert({rows + 1, c});
    todo.push_back({rows + 1, c});
  }
  while (!todo.empty()) {
    const Cell at = todo.front();
    todo.pop_front();
    for (const Cell& nb : open.neighbours(at.first, at.second)) {
      if (reached.count(nb) || neverPops(open.at(nb.first, nb.second))) continue;
      reached.insert(nb);
      todo.push_back(nb);
    }
  }
  int kittens = 0;
  for (const Cell& c : grid.occupiedCells()) {
    if (classifyBubbleCode(grid.at(c.first, c.second)) != BubbleCodeKind::Kitten) continue;
    ++kittens;
    if (!reached.count(c)) {
      problems.push_back("kitten at row " + std::to_string(c.first) + ", cell " +
                         std::to_string(c.second) + " is walled in");
    }
  }
  if (plan.mode == "pet" && plan.kittens > 0 && kittens != plan.kittens && (plan.level <= 6)) {
    problems.push_back("the design asks for " + std::to_string(plan.kittens) +
                       " kittens but the board holds " + std::to_string(kittens));
  }
  if (plan.mode == "pet" && kittens < 3) problems.push_back("fewer than 3 kittens");
  if (numbers.shots < numbers.effort) problems.push_back("fewer shots than the estimated effort");
  return problems;
}

}  // namespace levelgen
