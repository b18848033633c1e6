/*
 * Keeps a set of pegs that balls can bounce off, each a static body on a node with its picture as
 * a child. create() builds them invisible and with empty masks; raiseOne() and lowerOne() then let
 * board::pickPeg choose from rack_, and setUp() changes rack, masks and opacity together. hit()
 * works on the sprite alone, so its pop does not disturb the node's fade. Pegs count from 1, and
 * index() turns that into an array slot without a range check.
 */
#include "GameScene/Pegs/BouncePegs.h"

#include "Common/ui/Res.h"
#include "GameScene/GameConfig.h"
#include "engine/base/Random.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsNode.h"

namespace {

constexpr float kPegRadius = 16;
constexpr engine::PhysicsMaterial kPegMaterial{1, 0.94f, 0.15f};
constexpr engine::PhysicsMasks kUpMasks{elasticSprite_CategoryBitmask,
                                        elasticSprite_CollisionBitmask,
                                        elasticSprite_ContactTestBitmask};
// Empty masks take a peg out of play while its body stays attached to the node.
constexpr engine::PhysicsMasks kDownMasks{0, 0, 0};
constexpr int kFadeActionTag = 0x9E6;

// Two rows across the lower play area, clear of the launcher in the middle and above the
// bucket's slots.
constexpr std::array<engine::Vec2, board::kPegCount> kDefaultPositions = {
    {{110, 360}, {250, 330}, {470, 330}, {610, 360}, {170, 230}, {550, 230}}};

}  // namespace

std::shared_ptr<BouncePegs> BouncePegs::create(const std::weak_ptr<engine::PhysicsWorld>& world,
                                               bool golden) {
  auto pegs = std::make_shared<BouncePegs>();
  pegs->init(world, golden);
  return pegs;
}

engine::Vec2 BouncePegs::defaultPegPosition(int peg) {
  return kDefaultPositions[index(peg)];
}

void BouncePegs::init(const std::weak_ptr<engine::PhysicsWorld>& world, bool golden) {
  for (int peg = 1; peg <= board::kPegCount; ++peg) {
    auto body = engine::PhysicsBody::create(engine::PhysicsBodyType::Static);
    body->addCircle(kPegRadius, kPegMaterial);
    body->setMasks(kDownMasks);
    const int tag = GameConfig::ABSTUCT_TAG + peg;
    body->setTag(tag);
    auto node = engine::PhysicsNode::create(body, world);
    node->setTag(tag);
    node->setPosition(defaultPegPosition(peg));
    // Goes with the empty masks above: the peg stays unseen until setUp() raises it.
    node->setOpacity(0);
    auto sprite =
        engine::Sprite::createWithSpriteFrameName(golden ? "chongzi2.png" : "chongzi1.png");
    // Without a picture the peg still gets its node and body; the null sprite is stored and hit()
    // allows for it.
    if (sprite) {
      sprite->setPosition(0, -8);
      sprite->setScale(0.9f);
      node->addChild(sprite);
    }
    addChild(node);
    pegs_[index(peg)] = node;
    sprites_[index(peg)] = sprite;
  }
}

void BouncePegs::setPegPosition(int peg, engine::Vec2 position) {
  pegs_[index(peg)]->setPosition(position);
}

engine::Vec2 BouncePegs::pegPosition(int peg) const {
  return pegs_[index(peg)]->getPosition();
}

// The masks change at once but the opacity takes 0.4 s, so a lowered peg stops meeting balls while
// it can still be seen fading.
void BouncePegs::setUp(int peg, bool up) {
  rack_.up[index(peg)] = up;
  auto& node = *pegs_[index(peg)];
  node.body()->setMasks(up ? kUpMasks : kDownMasks);
  // A fade still running would go on setting the same opacity: a peg raised 0.2 s after it was
  // lowered must first lose its fade-out.
  node.stopActionByTag(kFadeActionTag);
  auto fade = up ? std::shared_ptr<engine::FiniteTimeAction>(engine::FadeIn::create(0.4f))
                 : std::shared_ptr<engine::FiniteTimeAction>(engine::FadeOut::create(0.4f));
  fade->setTag(kFadeActionTag);
  node.runAction(fade);
}

std::optional<int> BouncePegs::raiseOne(engine::Random& random) {
  const auto peg = board::pickPeg(rack_, true, random);
  if (peg) setUp(*peg, true);
  return peg;
}

std::optional<int> BouncePegs::lowerOne(engine::Random& random) {
  const auto peg = board::pickPeg(rack_, false, random);
  if (peg) setUp(*peg, false);
  return peg;
}

// The flag is read before it is set, so of two hits 0.03 s apart the first returns true and the
// second false; one pop lasts 0.02 + 0.04 = 0.06 s.
bool BouncePegs::hit(int peg) {
  const bool wasShaking = shaking_[index(peg)];
  shaking_[index(peg)] = true;
  if (auto& sprite = sprites_[index(peg)]) {
    // The callback lives in an action on a sprite this object owns, so it holds a weak pointer; a
    // shared one would make the pegs keep themselves alive during the pop.
    std::weak_ptr<BouncePegs> self = std::static_pointer_cast<BouncePegs>(shared_from_this());
    sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.02f, 1.2f),
                                               engine::ScaleTo::create(0.04f, 0.95f),
                                               engine::CallFunc::create([self, peg] {
                                                 if (auto s = self.lock()) {
                                                   s->shaking_[index(peg)] = false;
                                                 }
                                               })));
  } else {
    // No action will clear the flag here; left set, it would make every later hit return false.
    shaking_[index(peg)] = false;
  }
  return !wasShaking;
}
