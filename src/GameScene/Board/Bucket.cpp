/*
 * Builds the bucket as one picture plus eleven static physics nodes placed in the bucket's own
 * coordinates. Slots get a contact mask and a tag each, so a hit can be told by slot, while the
 * rims share one tag. Everything is made once, in init.
 */
#include "GameScene/Board/Bucket.h"

#include <array>

#include "Common/ui/Res.h"
#include "Conf/Config.h"
#include "GameScene/GameConfig.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsNode.h"

namespace {

// Left to right, because the index becomes the slot's tag. Boxes 124 wide stand 138 apart, which
// leaves gaps of 14.
constexpr std::array<engine::Vec2, 5> kSlots = {
    {{-276, -35}, {-138, -40}, {0, -40}, {138, -40}, {276, -35}}};
// The inner four cover the gaps between slots: the rim at -205 with radius 16 spans -221 to -189,
// over the gap from -214 to -200.
constexpr std::array<engine::Vec2, 6> kRims = {
    {{-340, 0}, {-205, -10}, {-68, -20}, {74, -20}, {205, -10}, {340, 0}}};
constexpr engine::PhysicsMaterial kMaterial{100, 0.9f, 0.1f};

}  // namespace

std::shared_ptr<Bucket> Bucket::create(const std::weak_ptr<engine::PhysicsWorld>& world) {
  auto bucket = std::make_shared<Bucket>();
  bucket->init(world);
  return bucket;
}

void Bucket::init(const std::weak_ptr<engine::PhysicsWorld>& world) {
  auto picture = engine::Sprite::createWithSpriteFrameName("tong.png");
  picture->setPosition(0, -10);
  addChild(picture);

  for (size_t i = 0; i < kSlots.size(); ++i) {
    auto body = engine::PhysicsBody::create(engine::PhysicsBodyType::Static);
    body->addPolygon({{-62, 18}, {62, 18}, {62, 0}, {-62, 0}}, kMaterial);
    body->setMasks({bucket_CategoryBitmask, bucket_CollisionBitmask, bucket_ContactTestBitmask});
    // Tags count from one: the leftmost slot, i = 0, gets 101.
    const int tag = GameConfig::BUCKET_TAG + static_cast<int>(i) + 1;
    body->setTag(tag);
    auto slot = engine::PhysicsNode::create(body, world);
    slot->setTag(tag);
    slot->setPosition(kSlots[i]);
    addChild(slot);
  }
  for (const engine::Vec2 at : kRims) {
    auto body = engine::PhysicsBody::create(engine::PhysicsBodyType::Static);
    body->addCircle(16, kMaterial);
    // Rims deflect but report nothing.
    body->setMasks({bucket_CategoryBitmask, bucket_CollisionBitmask, 0});
    body->setTag(Config.GAP_NODE_TAG);
    auto rim = engine::PhysicsNode::create(body, world);
    rim->setTag(Config.GAP_NODE_TAG);
    rim->setPosition(at);
    addChild(rim);
  }
}
