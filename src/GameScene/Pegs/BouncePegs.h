#pragma once

#include <array>
#include <memory>
#include <optional>

#include "GameScene/Rules/PegRack.h"
#include "engine/core/Node.h"

namespace engine {
class PhysicsNode;
class PhysicsWorld;
class Random;
class Sprite;
}  // namespace engine

// The six bounce pegs above the bucket, as part of the board's physics: each a static
// circle tagged 11 to 16 that takes part in contacts only while it is up. All start down.
// The level screen places them where its launcher layout has "Bounce1" to "Bounce6"
// (setPegPosition); until then they stand at the default places.
class BouncePegs final : public engine::Node {
 public:
  static std::shared_ptr<BouncePegs> create(const std::weak_ptr<engine::PhysicsWorld>& world,
                                            bool golden);

  // Level-layer places of the pegs when no layout has placed them.
  static engine::Vec2 defaultPegPosition(int peg);
  void setPegPosition(int peg, engine::Vec2 position);
  engine::Vec2 pegPosition(int peg) const;

  // Raises one peg that is down, drawn by the level's random source; fades it in. Nothing
  // (and no draw) when all six are up.
  std::optional<int> raiseOne(engine::Random& random);
  // Lowers one peg that is up; fades it out. Nothing when none is up.
  std::optional<int> lowerOne(engine::Random& random);
  int upCount() const { return rack_.upCount(); }
  bool isUp(int peg) const { return rack_.isUp(peg); }

  // A ball hit the peg: its picture pops (1.2 in 0.02 s, then 0.95 in 0.04 s) and it shakes
  // until the pop ends. True when it was not shaking before: the hit bursts and sounds.
  bool hit(int peg);
  bool shaking(int peg) const { return shaking_[index(peg)]; }

  engine::PhysicsNode& pegNode(int peg) { return *pegs_[index(peg)]; }

 private:
  static size_t index(int peg) { return static_cast<size_t>(peg - 1); }
  void init(const std::weak_ptr<engine::PhysicsWorld>& world, bool golden);
  void setUp(int peg, bool up);

  board::PegRack rack_;
  std::array<std::shared_ptr<engine::PhysicsNode>, board::kPegCount> pegs_;
  std::array<std::shared_ptr<engine::Sprite>, board::kPegCount> sprites_;
  std::array<bool, board::kPegCount> shaking_{};
};
