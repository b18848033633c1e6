/*
 * Builds the fixed walls of the play area and decides what a contact inside it means. The roles
 * come from the tags of the two nodes; hits on pegs and landings go on to GameLogic, and the
 * returned value says whether the pair collides.
 */
#include "GameScene/Board/BoardPhysics.h"

#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/ContactRole.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsNode.h"

std::shared_ptr<engine::Node> createBoardWalls(const std::weak_ptr<engine::PhysicsWorld>& world,
                                               float playWidth, float playHeight) {
  const engine::Size size{playWidth + 16, playHeight * 3};
  auto body = engine::PhysicsBody::create(engine::PhysicsBodyType::Static);
  body->addEdgeBox(size, {100, 1, 0});
  body->setMasks({edgeBox_CategoryBitmask, edgeBox_CollisionBitmask, edgeBox_ContactTestBitmask});
  body->setTag(Config.EDGEBOX_TAG);
  auto walls = engine::PhysicsNode::create(body, world);
  walls->setTag(Config.EDGEBOX_TAG);
  // The box lies centred on its node, so half its height puts the lower edge at y = 0: a
  // playHeight of 1000 gives a box 3000 high centred at 1500.
  walls->setPosition(360, size.height / 2);
  return walls;
}

bool routeBoardContact(GameLogic& logic, const engine::PhysicsContact& contact) {
  const auto a = contact.a ? contact.a->owner() : nullptr;
  const auto b = contact.b ? contact.b->owner() : nullptr;
  // A body without an owning node has no tag to judge by, so the pair does not collide and nothing
  // is scored.
  if (!a || !b) return false;
  using board::ContactRole;
  const ContactRole r1 = board::contactRole(a->getTag(), Config.EDGEBOX_TAG);
  const ContactRole r2 = board::contactRole(b->getTag(), Config.EDGEBOX_TAG);
  if (r1 == ContactRole::Wall || r2 == ContactRole::Wall) return true;
  if (r1 == ContactRole::Peg && r2 == ContactRole::Ball) {
    // The ball goes first and the peg second, whichever side of the contact each is on.
    logic.processBubbleHitAddScorePeg(*b, *a);
    return true;
  }
  if (r2 == ContactRole::Peg && r1 == ContactRole::Ball) {
    logic.processBubbleHitAddScorePeg(*a, *b);
    return true;
  }
  if (r1 == ContactRole::Ball && r2 == ContactRole::Ball) return false;
  if (r1 == ContactRole::Slot) {
    logic.processBubbleInBucket(*b, *a);
  } else if (r2 == ContactRole::Slot) {
    logic.processBubbleInBucket(*a, *b);
  }
  return true;
}
