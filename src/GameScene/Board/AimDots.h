#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "GameScene/Rules/AimPath.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The aiming dots: pools of dot sprites on the level layer (under the board), laid along
// a simulated path and marching away from the launcher frame by frame. Pools exist for
// every colour 1..4, whatever the level's colour count, so any ready bubble has one.
class AimDots final {
 public:
  enum class Pool { Normal, Long, Rainbow };
  static constexpr int kColours = 4;
  static constexpr engine::Vec2 kParked{-1000, -1000};

  AimDots(engine::Node& layer, engine::Vec2 readyPos);
  ~AimDots();
  AimDots(const AimDots&) = delete;
  AimDots& operator=(const AimDots&) = delete;

  // The active pool. A colour outside 1..4 takes colour 1's.
  void select(Pool pool, int colour);
  Pool activePool() const { return activeKind_; }
  int activeColour() const { return activeColour_; }

  // Lays the path's dots from the launcher outwards (as many as the pool holds) and parks
  // the rest of the pool.
  void lay(const std::vector<board::AimDot>& dots);
  // Parks every dot of the active pool.
  void hide();

  struct MarchRules {
    engine::Vec2 direction;                  // simShootVec
    float topY = 0;                          // level-layer y of row 1's centres
    std::optional<board::GridCell> hitCell;  // none when the path reached the top line
    bool guideLineUsed = false;
    int brokenLineCount = 0;
    engine::Vec2 readyPos;
  };
  // One frame of marching; true when a dot moved. Every 40 frames of marching (`simCount`
  // after the move) a new dot leaves the launcher.
  bool march(const MarchRules& rules, int& simCount);

  // The dots of the active pool in use, from the launcher outwards (for tests and tools).
  std::vector<engine::Vec2> shownDots() const;

 private:
  struct Dot {
    std::shared_ptr<engine::Sprite> sprite;
    bool used = false;
    int brokenCount = 0;
    engine::Vec2 simPos;
  };
  using Queue = std::deque<Dot>;  // front .. rear; the rear is nearest the launcher

  Queue makePool(engine::Node& layer, const char* stem, int colour, engine::Vec2 readyPos);
  Queue& active();
  const Queue& active() const;
  static void park(Dot& dot);

  std::array<Queue, kColours> normal_;
  std::array<Queue, kColours> long_;
  Queue rainbow_;
  Pool activeKind_ = Pool::Normal;
  int activeColour_ = 1;
};
