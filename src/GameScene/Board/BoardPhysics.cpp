#include "GameScene/Board/BoardPhysics.h"

#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/GameLogic.h"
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
  walls->setPosition(360, size.height / 2);
  return walls;
}

bool routeBoardContact(GameLogic& logic, const engine::PhysicsContact& contact) {
  const auto a = contact.a ? contact.a->owner() : nullptr;
  const auto b = contact.b ? contact.b->owner() : nullptr;
  if (!a || !b) return false;
  const int t1 = a->getTag();
  const int t2 = b->getTag();
  const int wall = Config.EDGEBOX_TAG;
  if (t1 == wall || t2 == wall) return true;
  const int ball = GameConfig::DROP_BUBBLE_TAG;
  auto isPeg = [](int t) {
    return t > GameConfig::ABSTUCT_TAG && t <= GameConfig::ABSTUCT_TAG + 6;
  };
  if (isPeg(t1) && t2 == ball) {
    logic.processBubbleHitAddScorePeg(*b, *a);
    return true;
  }
  if (isPeg(t2) && t1 == ball) {
    logic.processBubbleHitAddScorePeg(*a, *b);
    return true;
  }
  if (t1 == ball && t2 == ball) return false;
  if (t1 > GameConfig::BUCKET_TAG) {
    logic.processBubbleInBucket(*b, *a);
  } else if (t2 > GameConfig::BUCKET_TAG) {
    logic.processBubbleInBucket(*a, *b);
  }
  return true;
}
