#pragma once

#include <memory>
#include <set>

#include "GameScene/Rules/BoardBubble.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/BubbleCode.h"
#include "GameScene/Rules/BubbleType.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class ParticleSystem;
class PhysicsBinding;
class PhysicsBody;
class PhysicsWorld;
class SkeletonAnimation;
}  // namespace engine

// One bubble of a level: a cell of the board, a launcher bubble, a falling ball or a
// reward ball. It knows its kind, colour and pictures and how it changes kind; the rules
// of play that move it around are GameLogic's. The colour of a kind whose colour is drawn
// comes in already drawn: the level's one random source does the drawing.
class Bubble final : public engine::Sprite, public board::BoardBubble {
 public:
  // `color` is the colour for a drawn kind (ignored for the others).
  static std::shared_ptr<Bubble> create(const board::BubbleCodeInfo& info, long long flag,
                                        int color, int row, int col, int bubbleColorNum,
                                        const std::set<int>& colorSet);
  Bubble();
  ~Bubble() override;

  // ---- game fields, by their names in the rules; flag, type, color, group, lockGroup,
  // star (it carries one) and removed (scheduled for removal) are the plain part the rules
  // read (BoardBubble) ----
  int originColor = board::NoColor;  // plain bubbles: the colour to go back to
  int row = -1;
  int col = -1;
  std::set<int> colorSet;  // the board's colours when it was made
  int bubbleColorNum = 0;
  board::SkillKind skill = board::SkillKind::None;
  int group = 0;
  int lockGroup = 0;
  bool skillRemove = false;
  bool removed = false;         // scheduled for removal
  bool removalStarted = false;  // its removal has run: it is off the grid for good
  bool searched = false;
  bool passed = false;
  bool alive = true;
  bool hitMove = false;
  int hitCount = 0;
  int hitPegScore = 0;
  int fallFrames = 0;                          // frames since it became a falling ball
  std::shared_ptr<engine::Sprite> starSprite;  // star mode: the star it carries
  double tm = 0;                               // seconds to wait before its removal in a match
  std::shared_ptr<engine::Sprite> lightSprite;
  std::shared_ptr<engine::SkeletonAnimation> catAnim;
  std::shared_ptr<engine::Sprite> chainSprite;
  std::shared_ptr<engine::Sprite> lockSprite;
  std::shared_ptr<engine::ParticleSystem> colorBubbleEmitter;
  std::shared_ptr<engine::PhysicsBody> body;

  // Digits 2, 3, 4-5 plus 1 and 7-8 of a chain or lock code (0 for other kinds).
  int getLockAndChainDirection() const;
  int getLockAndChainPic() const;
  int getLockAndChainGroup() const;
  int getLockAndChainColor() const;

  // Gives it a star to carry (star mode, row 1), or takes it away (nullptr).
  void setStar(std::shared_ptr<engine::Sprite> sprite);
  board::GridCell cell() const { return {row, col}; }

  // ---- kind changes ----
  void setColor(int c);
  void removeIce();
  void removeChain();
  void changeCrystalBubbleToStandardBubble(int c);
  void showRemoveCrystalEffect();
  void changeVaryBubbleColor(int c);
  void setColorBubble();
  void clearColorBubbleEffect();
  void setDragonBubble();
  void setStandardBubbleImg();
  // The skill bubble a skill button makes of the ready bubble.
  void setSkillBubble(board::SkillKind kind);

  // ---- balls ----
  // Becomes a falling ball in `world` with the sideways kick `velocity` (dropKick).
  bool drop(const std::weak_ptr<engine::PhysicsWorld>& world, engine::Vec2 velocity);
  // Becomes a reward ball; the caller gives it its speed.
  void setRewardShootBubble(const std::weak_ptr<engine::PhysicsWorld>& world);
  void setVelocity(float x, float y);
  // Off its parent; its body leaves the world with it.
  void removeBubble();

  void onEnter() override;
  void onExit() override;

 private:
  void initBubble(const board::BubbleCodeInfo& info, int drawnColor);
  void showKindPicture();
  void addKittenDecoration();
  void addLockAndChainOverlay(const board::BubbleCodeInfo& info);
  void addSkillStandby();
  void bindBody(std::shared_ptr<engine::PhysicsBody> newBody,
                const std::weak_ptr<engine::PhysicsWorld>& world);
  void burst(const char* name);

  std::unique_ptr<engine::PhysicsBinding> binding_;
  std::shared_ptr<engine::Sprite> skillStandby_;
};

// The sideways kick of a falling ball from the offset (dx, dy), dx in -99..100 and dy in
// -49..50 drawn by the caller: mostly sideways, up to 200 a second, at most 20 up or down.
// A zero offset has no direction of its own and kicks to the right.
engine::Vec2 dropKick(int dx, int dy);
