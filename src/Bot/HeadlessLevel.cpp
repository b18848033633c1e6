/*
 * Runs a level without its drawn screen, using the real game logic on its own physics scene. The
 * constructor builds scene, world and logic, then schedules a callback that steps both. After that
 * each call to frame ticks the director, which drives that callback.
 */
#include "Bot/HeadlessLevel.h"

#include "Conf/Config.h"
#include "GameScene/Board/BoardPhysics.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/GameLogic.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsScene.h"

namespace bot {

engine::Vec2 QuietScreen::launcherSlotPosition(int slot) const {
  switch (slot) {
    case 1:
      return {GameConfig::ReadyBubblePosX, GameConfig::ReadyBubblePosY};
    case 3:
      return {200, 205};
    default:
      return {270, 215};
  }
}

HeadlessLevel::HeadlessLevel(int level, uint64_t seed) {
  engine::Director& d = engine::director();
  scene_ = engine::PhysicsScene::create("HeadlessLevel");
  world_ = scene_->getPhysicsWorld();
  world_->setGravity({0, static_cast<float>(Config.GRAVITY)});
  // The frame callback steps the world by hand, so automatic steps would move it twice a frame.
  world_->setAutoStep(false);
  d.runWithScene(scene_);
  d.tick(engine::Director::kFrameInterval);  // the switch to this level's scene
  layer_ = engine::Node::create();
  scene_->addChild(layer_);
  layer_->addChild(createBoardWalls(world_));

  logic_ = std::make_unique<GameLogic>(*layer_, screen_, world_);
  logic_->seed = seed;
  // Seeded before initGameData and the bubble creation, so random draws made there repeat for the
  // same seed.
  logic_->random.seed(seed);
  logic_->initGameData(level);
  logic_->createBucket();
  logic_->createGameBubbles();
  logic_->createShootBubble();
  logic_->createWaitBubble();
  logic_->createGuideLinePoints();
  world_->setContactBeginHandler(
      [this](const engine::PhysicsContact& c) { return routeBoardContact(*logic_, c); });
  layer_->schedule(
      [this](float dt) {
        // Physics moves first, so the logic sees this frame's positions and contacts. No step is
        // taken until the logic turns updatePhysics on.
        if (screen_.updatePhysics) world_->stepManual();
        logic_->updateGameLogic(dt);
      },
      0, "boardFrame");
  logic_->initMoveBubblesUp();
  // The goal banner and the teaching belong to the screen: play starts at once.
  logic_->statusShowGameGoal = false;
  logic_->teaching = false;
}

HeadlessLevel::~HeadlessLevel() {
  // The callback and the contact handler both use logic_, so they are removed before it is
  // destroyed.
  layer_->unscheduleAllCallbacks();
  world_->setContactBeginHandler({});
  logic_->onExit();
  layer_->removeFromParent();
  logic_.reset();
}

void HeadlessLevel::frame() {
  engine::director().tick(engine::Director::kFrameInterval);
}

}  // namespace bot
