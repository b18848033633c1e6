/*
 * Turns a level plan into a filled board, drawing its choices from the caller's random generator.
 * An outline marks cells with 1, whatever does not hang from row 1 is removed, and patches of
 * colour replace the marks. Kittens then take over some plain cells, and the placer turns others
 * into the special kinds the plan lists. The order matters: colouring reads 1 as unpainted, and
 * later steps look for cells that still hold a plain colour, 1 to 4, and give them codes above 4.
 */
#include "levelgen/LayoutBuilder.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <set>

#include "Conf/BubbleCodeRules.h"

namespace levelgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

int pick(engine::Random& random, int lo, int hi) {
  return static_cast<int>(random.range(lo, hi));
}

bool isPlain(int code) {
  return code >= 1 && code <= 4;
}

// --- Outlines -------------------------------------------------------------------------

void fillRows(BoardGrid& g, int from, int to) {
  for (int r = from; r <= std::min(to, g.rows()); ++r) {
    for (int c = 1; c <= BoardGrid::width(r); ++c) g.at(r, c) = 1;
  }
}

// Marks cells on an empty board and may leave loose ones behind, since buildLayout prunes them
// afterwards. `span` fills what lies within `halfWidth` design points of x 360, the middle of the
// board: with 100, a wide row gets the four cells at 270, 330, 390 and 450.
void outline(BoardGrid& g, const LevelPlan& plan, engine::Random& random) {
  const int rows = g.rows();
  auto span = [&](int r, double halfWidth) {
    for (int c = 1; c <= BoardGrid::width(r); ++c) {
      if (std::abs(BoardGrid::centreX(r, c) - 360) <= halfWidth) g.at(r, c) = 1;
    }
  };
  const double last = std::max(1, rows - 1);
  switch (plan.shape) {
    case Shape::Block:
      fillRows(g, 1, rows);
      // Later blocks are riddled with gaps, so pieces come loose more often.
      for (int r = 3; r <= rows; ++r) {
        for (int c = 1; c <= BoardGrid::width(r); ++c) {
          // Rows 1 and 2 stay whole so that the rest has something to hang from. At difficulty 0.5
          // a cell is dropped with a chance of 6 in 100.
          if (random.real(0, 1) < 0.12 * plan.difficulty) g.at(r, c) = 0;
        }
      }
      break;
    case Shape::Tent:
      for (int r = 1; r <= rows; ++r) span(r, 100 + 260 * (r - 1) / last);
      break;
    case Shape::Funnel:
      for (int r = 1; r <= rows; ++r) span(r, 360 - 250 * (r - 1) / last);
      break;
    case Shape::Hourglass: {
      // With 11 rows the middle is row 6: the half width is 360 in rows 1 and 11 and 100 in row 6.
      const double mid = (rows + 1) / 2.0;
      for (int r = 1; r <= rows; ++r)
        span(r, 100 + 260 * std::abs(r - mid) / std::max(1.0, mid - 1));
      break;
    }
    case Shape::Pillars: {
      fillRows(g, 1, 2);
      const int width = pick(random, 2, 3);
      const int gap = pick(random, 1, 2);
      std::vector<int> length(13);
      for (auto& l : length) l = pick(random, rows * 2 / 3, rows);
      for (int r = 3; r <= rows; ++r) {
        for (int c = 1; c <= BoardGrid::width(r); ++c) {
          // Gives column - 1 in wide and narrow rows alike, as the cast drops the half cell. With
          // width 2 and gap 1, slots 0 and 1 belong to pillar 0, slot 2 is a gap and slot 3 starts
          // pillar 1.
          const int slot = static_cast<int>((BoardGrid::centreX(r, c) - 30) / 60);
          const int pillar = slot / (width + gap);
          if (slot % (width + gap) < width && r <= length[static_cast<size_t>(pillar % 13)]) {
            g.at(r, c) = 1;
          }
        }
      }
      break;
    }
    case Shape::Stalactites: {
      fillRows(g, 1, 2);
      double x = 40 + pick(random, 0, 40);
      while (x < 690) {
        const double w = 60.0 * pick(random, 2, 3);
        const int len = pick(random, std::max(3, rows / 2), rows);
        for (int r = 3; r <= len; ++r) {
          for (int c = 1; c <= BoardGrid::width(r); ++c) {
            const double cx = BoardGrid::centreX(r, c);
            // The upper bound is left out, so with centres 60 apart a strand of w = 120 is two
            // cells wide in each row, wherever x falls inside the board.
            if (cx >= x && cx < x + w) g.at(r, c) = 1;
          }
        }
        x += w + 60.0 * pick(random, 1, 2);
      }
      break;
    }
    case Shape::Diamonds: {
      fillRows(g, 1, 2);
      const int size = std::clamp(rows / 4, 2, 4);
      const int across = size >= 4 ? 2 : 3;
      for (int layer = 0;; ++layer) {
        const int cy = 3 + size + layer * (2 * size + 1);
        if (cy - size > rows) break;
        for (int k = 0; k < across; ++k) {
          const double cx = 720.0 * (k + 0.5) / across + (layer % 2 == 1 ? 60 : 0);
          for (int r = 3; r <= rows; ++r) {
            for (int c = 1; c <= BoardGrid::width(r); ++c) {
              const double dx = std::abs(BoardGrid::centreX(r, c) - cx) / 60.0;
              const double dy = std::abs(r - cy);
              const bool inDiamond = dx + dy * 0.55 <= size;
              // A stem of two cells ties each diamond to the rows above it.
              const bool stem = r < cy && dx <= 0.6;
              if (inDiamond || stem) g.at(r, c) = 1;
            }
          }
        }
      }
      break;
    }
    case Shape::Waves: {
      const double base = rows * 0.62;
      const double amp = rows * 0.33;
      const double waveLength = 60.0 * pick(random, 5, 8);
      const double phase = random.real(0, 2 * kPi);
      for (int c = 1; c <= 12; ++c) {
        for (int r = 1; r <= rows; ++r) {
          // Narrow rows have no cell 12, so that column repeats cell 11 there instead of reading
          // past the row.
          const int cc = std::min(c, BoardGrid::width(r));
          const double x = BoardGrid::centreX(r, cc);
          // The depth swings between 0.29 and 0.95 of the rows; with 20 rows, columns end between
          // rows 5 and 19.
          if (r <= base + amp * std::sin(2 * kPi * x / waveLength + phase)) g.at(r, cc) = 1;
        }
      }
      fillRows(g, 1, 1);
      break;
    }
    case Shape::Cage: {
      fillRows(g, 1, rows);
      // Chambers with one narrow way in from below; kittens sit against their walls.
      const int chambers = std::clamp(rows / 6, 1, 4);
      for (int k = 0; k < chambers; ++k) {
        const int top = 3 + k * (rows - 3) / chambers + pick(random, 0, 1);
        const int bottom = std::min(rows - 1, top + pick(random, 1, 2));
        const double cx = 120 + pick(random, 0, 8) * 60;
        for (int r = top; r <= bottom; ++r) {
          for (int c = 1; c <= BoardGrid::width(r); ++c) {
            // Centres 60 apart within 75 either side give a chamber two or three cells wide; the
            // 30 used for the way down gives two cells in one row and one in the next, which
            // touch.
            if (std::abs(BoardGrid::centreX(r, c) - cx) <= 75) g.at(r, c) = 0;
          }
        }
        for (int r = bottom + 1; r <= rows; ++r) {
          for (int c = 1; c <= BoardGrid::width(r); ++c) {
            if (std::abs(BoardGrid::centreX(r, c) - cx) <= 30) g.at(r, c) = 0;
          }
        }
      }
      break;
    }
    case Shape::Bands:
      for (int r = 1; r <= rows; ++r) {
        const bool sparse = r % 3 == 0;
        for (int c = 1; c <= BoardGrid::width(r); ++c) {
          // Every cell under a sparse row still touches one of its odd columns, so the full rows
          // below keep hanging.
          if (!sparse || c % 2 == 1) g.at(r, c) = 1;
        }
      }
      break;
  }
}

// Keeps only what hangs from row 1 (directly or through other bubbles).
void pruneLoose(BoardGrid& g) {
  // A breadth-first walk from the filled cells of row 1. Inserting into `reached` reports whether
  // a cell is new, so each is queued once and the walk ends.
  std::set<Cell> reached;
  std::deque<Cell> todo;
  for (int c = 1; c <= BoardGrid::width(1); ++c) {
    if (g.occupied(1, c)) {
      reached.insert({1, c});
      todo.push_back({1, c});
    }
  }
  while (!todo.empty()) {
    const Cell at = todo.front();
    todo.pop_front();
    for (const Cell& n : g.neighbours(at.first, at.second)) {
      if (g.occupied(n.first, n.second) && reached.insert(n).second) todo.push_back(n);
    }
  }
  for (const Cell& c : g.occupiedCells()) {
    if (!reached.count(c)) g.at(c.first, c.second) = 0;
  }
  g.trimBottom();
}

// --- Colours --------------------------------------------------------------------------

// Grows patches of one colour; big patches on easy levels, small ones on hard levels.
void colourPatches(BoardGrid& g, const LevelPlan& plan, engine::Random& random) {
  // Patch sizes run from 5 to 8 at difficulty 0 and from 2 to 5 at difficulty 1.
  const int small = 2 + static_cast<int>(std::lround(3 * (1 - plan.difficulty)));
  const int large = small + 3;
  // Cells hold 1 until painted; painted cells hold their colour negated until the end.
  for (const Cell& start : g.occupiedCells()) {
    if (g.at(start.first, start.second) != 1) continue;
    // Prefer a colour that differs from the painted neighbours, so patches stay apart.
    std::set<int> around;
    for (const Cell& n : g.neighbours(start.first, start.second)) {
      if (g.at(n.first, n.second) < 0) around.insert(-g.at(n.first, n.second));
    }
    int colour = pick(random, 1, plan.colours);
    // After four more draws a clashing colour is accepted, so the loop ends even where the
    // neighbours use every colour.
    for (int tries = 0; tries < 4 && around.count(colour); ++tries) {
      colour = pick(random, 1, plan.colours);
    }
    const int size = pick(random, small, large);
    std::vector<Cell> patch = {start};
    g.at(start.first, start.second) = -colour;
    // `patch` is also the queue: each cell offers its neighbours in shuffled order until the size
    // is reached. A patch hemmed in by painted cells ends smaller.
    for (size_t i = 0; i < patch.size() && static_cast<int>(patch.size()) < size; ++i) {
      auto next = g.neighbours(patch[i].first, patch[i].second);
      for (size_t k = next.size(); k > 1; --k) {
        std::swap(next[k - 1], next[static_cast<size_t>(pick(random, 0, static_cast<int>(k) - 1))]);
      }
      for (const Cell& n : next) {
        if (static_cast<int>(patch.size()) >= size) break;
        if (g.at(n.first, n.second) == 1) {
          g.at(n.first, n.second) = -colour;
          patch.push_back(n);
        }
      }
    }
  }
  // Turns the negated colours positive; until here the sign kept a cell painted with colour 1
  // apart from an unpainted 1.
  for (const Cell& c : g.occupiedCells()) g.at(c.first, c.second) = -g.at(c.first, c.second);
}

// --- Kittens and stars ----------------------------------------------------------------

bool nearAny(const BoardGrid& g, const Cell& cell, const std::set<Cell>& others, int reach) {
  for (const Cell& o : others) {
    const double dx = std::abs(BoardGrid::centreX(cell.first, cell.second) -
                               BoardGrid::centreX(o.first, o.second)) /
                      60.0;
    const int dy = std::abs(cell.first - o.first);
    // Counts in cells, a row as half: a touching cell in the next row is 0.5 + 0.5 = 1 away. Reach
    // 1 thus covers the six touching cells and also the cell two rows straight up or down.
    if (dx + dy * 0.5 <= reach) return true;
  }
  (void)g;
  return false;
}

std::set<Cell> placeKittens(BoardGrid& g, const LevelPlan& plan, engine::Random& random, int count,
                            int firstRow) {
  std::set<Cell> kittens;
  const int rows = g.rows();
  // Easy levels keep kittens low, within easy reach; hard levels tuck them higher up.
  const double aim = 0.75 - 0.35 * plan.difficulty;
  std::vector<std::pair<double, Cell>> scored;
  for (const Cell& c : g.occupiedCells()) {
    if (c.first < firstRow || !isPlain(g.at(c.first, c.second))) continue;
    const double depth = rows > 1 ? (c.first - 1.0) / (rows - 1.0) : 0;
    // The nearer to the wanted depth, the higher the score; up to 0.35 of chance spreads the
    // kittens over several rows. With 11 rows, the best depth is row 8 or 9 at difficulty 0 and
    // row 5 at difficulty 1.
    const double score = -std::abs(depth - aim) + random.real(0, 0.35);
    scored.push_back({score, c});
  }
  std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  // Asks for wide spacing first and loosens it only while kittens are lacking. Even the last pass
  // lets no two touch, so a small board can end with fewer than `count`.
  for (int reach : {3, 2, 1}) {
    for (const auto& [score, c] : scored) {
      if (static_cast<int>(kittens.size()) >= count) break;
      if (kittens.count(c) || nearAny(g, c, kittens, reach)) continue;
      kittens.insert(c);
    }
  }
  for (const Cell& c : kittens) g.at(c.first, c.second) = 500 + g.at(c.first, c.second);
  return kittens;
}

// --- Other kinds ----------------------------------------------------------------------

struct Placer {
  // References to the caller's objects: changes go straight to its board, and the placer must not
  // outlive it.
  BoardGrid& g;
  const LevelPlan& plan;
  engine::Random& random;
  std::set<Cell> kittens;

  // Plain cells away from row 1 (and from kittens when `clearOfKittens`), in the given
  // band of depth (0 top .. 1 bottom).
  std::vector<Cell> candidates(double from, double to, bool clearOfKittens) const {
    std::vector<Cell> out;
    const int rows = g.rows();
    for (const Cell& c : g.occupiedCells()) {
      if (c.first == 1 || !isPlain(g.at(c.first, c.second))) continue;
      const double depth = rows > 1 ? (c.first - 1.0) / (rows - 1.0) : 0;
      if (depth < from || depth > to) continue;
      if (clearOfKittens && nearAny(g, c, kittens, 1)) continue;
      out.push_back(c);
    }
    return out;
  }

  // Needs a non-empty list. Taking the cell out keeps it from being drawn twice.
  Cell draw(std::vector<Cell>& from) {
    const auto at = static_cast<size_t>(pick(random, 0, static_cast<int>(from.size()) - 1));
    const Cell c = from[at];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
    return c;
  }

  int amount(int lo, int hi, bool intro) const {
    // For 2 to 5 at difficulty 0.1 this gives 2; a level that introduces the kind raises it to (2
    // + 5 + 1) / 2 = 4.
    const int n = lo + static_cast<int>(std::lround((hi - lo) * plan.difficulty));
    return intro ? std::max(n, (lo + hi + 1) / 2) : n;
  }

  void scatter(int count, double from, double to, bool clearOfKittens,
               const std::function<int(int colour)>& code) {
    auto cells = candidates(from, to, clearOfKittens);
    for (int i = 0; i < count && !cells.empty(); ++i) {
      const Cell c = draw(cells);
      // The code is computed from the cell's colour as it stands, so kinds that keep a colour can
      // add to it, such as 3000 + 2 = 3002.
      g.at(c.first, c.second) = code(g.at(c.first, c.second));
    }
  }

  void place(Feature f, bool intro) {
    const int skillColours = static_cast<int>(plan.skills.size());
    switch (f) {
      case Feature::Plus:
        scatter(amount(2, 3, intro), 0.55, 1.0, false, [](int c) { return 3000 + c; });
        break;
      case Feature::Minus:
        scatter(amount(2, 4, intro), 0.3, 1.0, true, [](int c) { return 2000 + c; });
        break;
      case Feature::Ice: {
        // Ice comes in clumps: a few seeds and their plain neighbours.
        auto cells = candidates(0.2, 1.0, false);
        const int seeds = amount(2, 5, intro);
        for (int i = 0; i < seeds && !cells.empty(); ++i) {
          const Cell c = draw(cells);
          g.at(c.first, c.second) += 1000;
          for (const Cell& n : g.neighbours(c.first, c.second)) {
            if (n.first > 1 && isPlain(g.at(n.first, n.second)) && random.range(1, 2) == 1) {
              g.at(n.first, n.second) += 1000;
            }
          }
        }
        break;
      }
      case Feature::Iron: {
        // Short bars that never pop: cut them loose instead.
        auto cells = candidates(0.25, 0.85, true);
        const int bars = amount(1, 3, intro);
        for (int i = 0; i < bars && !cells.empty(); ++i) {
          const Cell c = draw(cells);
          const int length = pick(random, 2, 3);
          for (int k = 0; k < length; ++k) {
            if (g.inside(c.first, c.second + k) && isPlain(g.at(c.first, c.second + k)) &&
                !nearAny(g, {c.first, c.second + k}, kittens, 1)) {
              g.at(c.first, c.second + k) = 303;
            }
          }
        }
        break;
      }
      case Feature::Thorn:
        scatter(amount(2, 5, intro), 0.4, 1.0, true, [](int) { return 301; });
        break;
      case Feature::Vary:
        scatter(amount(3, 7, intro), 0.15, 1.0, false, [](int) { return 302; });
        break;
      case Feature::Crystal:
        scatter(amount(3, 7, intro), 0.15, 1.0, false, [](int) { return 300; });
        break;
      case Feature::Cloud:
        scatter(amount(2, 4, intro), 0.3, 0.8, true, [](int) { return 305; });
        break;
      case Feature::Charge:
        // Colours above the number of offered skills are folded onto the last: with two skills, 3
        // and 4 both give 602. Without skills nothing is placed.
        if (skillColours > 0) {
          scatter(amount(1, 3, intro), 0.3, 1.0, false,
                  [&](int c) { return 600 + std::min(c, skillColours); });
        }
        break;
      case Feature::SkillBubble:
        scatter(amount(1, 3, intro), 0.3, 0.9, true, [&](int) { return 400 + pick(random, 1, 4); });
        break;
      case Feature::Chain:
        placeChains(amount(1, 3, intro));
        break;
      case Feature::Death:
        placeDeath(amount(1, 2, intro));
        break;
      case Feature::Group: {
        auto cells = candidates(0.15, 0.9, false);
        const int groups = amount(1, 3, intro);
        for (int k = 0; k < groups && !cells.empty(); ++k) {
          const Cell c = draw(cells);
          const int code = 700 + pick(random, 1, 199);
          g.at(c.first, c.second) = code;
          int made = 1;
          for (const Cell& n : g.neighbours(c.first, c.second)) {
            if (made >= 4) break;
            if (n.first > 1 && isPlain(g.at(n.first, n.second))) {
              g.at(n.first, n.second) = code;
              ++made;
            }
          }
        }
        break;
      }
      case Feature::Random: {
        auto cells = candidates(0.0, 1.0, false);
        const int count = static_cast<int>(cells.size()) / 7;
        for (int i = 0; i < count && !cells.empty(); ++i) {
          const Cell c = draw(cells);
          g.at(c.first, c.second) = 99;
        }
        for (const Cell& k : kittens) {
          if (random.range(1, 3) == 1) g.at(k.first, k.second) = 505;
        }
        break;
      }
    }
  }

  // A run of chained bubbles with its lock at the left end; popping the lock frees them.
  void placeChains(int runs) {
    for (int group = 0; group < runs; ++group) {
      // A run that finds no free place in 40 tries is left out.
      for (int tries = 0; tries < 40; ++tries) {
        // From a quarter of the way down to the last row but one, and never row 1. `first` is
        // bounded so that the run fits: six cells in a narrow row start at cell 6 at the latest.
        const int row = pick(random, std::max(2, g.rows() / 4), std::max(2, g.rows() - 1));
        const int length = pick(random, 4, 6);
        const int first = pick(random, 1, BoardGrid::width(row) - length + 1);
        bool free = true;
        for (int k = 0; k < length; ++k) {
          free = free && isPlain(g.at(row, first + k)) && !kittens.count({row, first + k});
        }
        if (!free) continue;
        for (int k = 0; k < length; ++k) {
          const int colour = g.at(row, first + k);
          const int kind = k == 0 ? 2 : 1;
          const int picture = k == 0 ? 3 : (k == length - 1 ? 1 : 2);
          // Digits pack the parts: the lock of group 0 on colour 3 is 20000000 + 2000000 + 300000
          // + 0 + 3 = 22300003. Codes of this size are not plain, so a later run cannot overlap.
          g.at(row, first + k) =
              kind * 10000000 + 2 * 1000000 + picture * 100000 + group * 1000 + colour;
        }
        break;
      }
    }
  }

  // Death bubbles sit in row 1, where nothing can drop them, away from the kittens.
  void placeDeath(int count) {
    std::vector<Cell> cells;
    for (int c = 1; c <= BoardGrid::width(1); ++c) {
      if (isPlain(g.at(1, c)) && !nearAny(g, {1, c}, kittens, 3)) cells.push_back({1, c});
    }
    for (int i = 0; i < count && !cells.empty(); ++i) {
      const Cell c = draw(cells);
      g.at(c.first, c.second) = 304;
    }
  }
};

}  // namespace

BoardGrid buildLayout(const LevelPlan& plan, engine::Random& random) {
  BoardGrid g(plan.rows);
  // An outline that comes out much shorter than planned (short strands, a low wave) is
  // drawn again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    g = BoardGrid(plan.rows);
    outline(g, plan, random);
    if (plan.level == 6) {
      // The plus bubble that the teaching points at hangs at the foot of row 27, cell 8.
      for (int r = 1; r <= 27; ++r) {
        // In wide rows cell 8 touches cells 7 and 8 of the narrow rows, so this strand is joined
        // from row 1 to row 27 and survives the pruning, whatever the outline.
        g.at(r, 8) = 1;
        if (r % 2 == 0) g.at(r, 7) = 1;
      }
    }
    pruneLoose(g);
    // A plan of 20 rows accepts 16 or more. The eighth outline is kept whatever its height.
    if (g.rows() >= std::max(8, plan.rows * 4 / 5)) break;
  }
  colourPatches(g, plan, random);
  // Adding 3000 to its colour makes the cell no longer plain, so neither kittens nor other kinds
  // can take it.
  if (plan.level == 6) g.at(27, 8) = 3000 + g.at(27, 8);

  std::set<Cell> kittens;
  if (plan.mode == "star") {
    // Every cell of row 1 carries a star: keep it full of plain bubbles.
    for (int c = 1; c <= BoardGrid::width(1); ++c) {
      if (!isPlain(g.at(1, c))) g.at(1, c) = pick(random, 1, plan.colours);
    }
  } else if (plan.level == 3) {
    const int top[12] = {1, 502, 503, 4, 501, 2, 3, 504, 1, 502, 3, 0};
    for (int c = 1; c <= 12; ++c) g.at(1, c) = top[c - 1];
    // Row 1 already holds five kittens, so only the rest is placed, one for a plan of 6, and from
    // row 3 on so that row 2 is free for the matching colours set below.
    kittens = placeKittens(g, plan, random, plan.kittens - 5, 3);
    for (int c = 1; c <= 12; ++c) {
      if (top[c - 1] < 500) continue;
      kittens.insert({1, c});
      // A bubble of the kitten's colour just below it, so one shot beside the pair frees it.
      if (g.rows() >= 2 && c <= BoardGrid::width(2) && isPlain(g.at(2, c)))
        g.at(2, c) = top[c - 1] - 500;
    }
  } else {
    kittens = placeKittens(g, plan, random, plan.kittens, 2);
  }
  if (plan.level == 1) {
    // The first level frees four kittens of the first colour.
    for (const Cell& k : kittens) g.at(k.first, k.second) = 501;
  }

  Placer placer{g, plan, random, kittens};
  for (size_t i = 0; i < plan.features.size(); ++i) {
    // Features go in plan order, so earlier ones have the wider choice of plain cells; only the
    // first can be the introduced one.
    placer.place(plan.features[i], plan.introduces && i == 0);
  }
  return g;
}

}  // namespace levelgen
