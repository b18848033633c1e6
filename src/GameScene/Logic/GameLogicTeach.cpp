// Teaching inside a level and the gating of its six input groups: the gating operations
// switch the groups through the one table of InputGating, and the level's teaching runs
// over GameLogic's own flags.
#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/run/SceneGlobals.h"
#include "Common/services/HostServices.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Logic/PlayScreen.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Teach/LevelTeaching.h"

void GameLogic::gate(teach::GatingOp op) {
  inputGates.apply(op);
}

void GameLogic::createTeaching(teach::TeachView& view) {
  teach::TeachContext context;
  context.level = level;
  context.config = gUser ? &gUser->config() : &Config;
  context.android = targetPlatform == host::Platform::Android;
  context.userLevel = gUser ? gUser->Level : 1;
  context.videoAvailable = [] {
    return hasHostServices() && hostServices().ad.isVideoAdAvailable();
  };
  context.random = &random;
  context.bubblePos = [this](int row, int col) {
    return board::getBubblePos({row, col}, lvTotalRowNum);
  };
  context.visibleOffsetX = gVisibleOffsetX;
  context.isRetry = gUser ? &gUser->IsRetry : nullptr;
  levelTeaching = std::make_unique<teach::LevelTeaching>(
      teach::TeachFlags{statusShowGameGoal, teaching, teachText}, inputGates, view, context);
}

void GameLogic::doTeach() {
  if (levelTeaching) {
    levelTeaching->doTeach();
    return;
  }
  // No screen to teach on: play starts.
  gate(teach::GatingOp::enableShowGameGoalTouches);
  teaching = false;
}

void GameLogic::doTextTeach(bool showArrow, engine::Vec2 position, const std::string& direction) {
  if (levelTeaching) levelTeaching->doTextTeach(showArrow, position, direction);
}

void GameLogic::continueTeach() {
  if (levelTeaching) levelTeaching->continueTeach();
}

void GameLogic::processTeach() {
  if (levelTeaching) {
    levelTeaching->processTeach();
    return;
  }
  gate(teach::GatingOp::enableTouchForTextTeach);
  teaching = false;
}
