#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Conf/Config.h"
#include "Conf/LevelData.h"
#include "GameRun.h"
#include "GameScene/Board/BoardPhysics.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsScene.h"

namespace boardlogic {

// The level screen as the board sees it, writing down every call.
class RecordingScreen final : public BoardScreen {
 public:
  engine::Vec2 launcherSlotPosition(int slot) const override {
    switch (slot) {
      case 1:
        return {360, 250};
      case 2:
        return {270, 215};
      case 3:
        return {200, 205};
      default:
        return {270, 215};
    }
  }
  engine::Vec2 goalImgScreenPosition() const override { return {80, 1220}; }
  void setShootBubbleNum(int n) override { note("setShootBubbleNum " + std::to_string(n)); }
  void warnMoveLeft(int n) override { note("warnMoveLeft " + std::to_string(n)); }
  void setGoalNum(int n) override { note("setGoalNum " + std::to_string(n)); }
  void showCombo(int n) override { note("showCombo " + std::to_string(n)); }
  void addOneBounceBubble() override { note("addOneBounceBubble"); }
  void removeOneBounceBubble() override { note("removeOneBounceBubble"); }
  void playGirlShot() override { note("playGirlShot"); }
  void showTargetDlg(const std::string& mode) override { note("showTargetDlg " + mode); }
  void showSpeedUp() override { note("showSpeedUp"); }
  void hideSpeedUp() override { note("hideSpeedUp"); }
  void setUpdatePhysics(bool on) override {
    updatePhysics = on;
    if (onUpdatePhysics) onUpdatePhysics();
    note(std::string("setUpdatePhysics ") + (on ? "on" : "off"));
  }
  void showMultiRemoveWord(const std::string& word) override {
    note("showMultiRemoveWord " + word);
  }

  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
  bool updatePhysics = false;
  std::function<void()> onUpdatePhysics;  // a probe into the moment balls start to fall
  std::vector<std::string> calls;

 private:
  void note(std::string call) { calls.push_back(std::move(call)); }
};

// GameLogic on a plain headless physics scene over the run's screen and caches, with the
// loading screen's animations as the start-up leaves them: the board's own frame update
// (physics step while the screen has it on, then updateGameLogic) runs on the virtual clock.
class BoardLogicTest : public ::testing::Test {
 protected:
  static GameRunOptions runOptions() {
    GameRunOptions o = GameRunOptions::headless(360, 640, PLINKORA_RES_DIR_FOR_TESTS);
    o.fitScreen = true;
    o.splashAnimations = true;
    return o;
  }

  void SetUp() override {
    physicsScene = engine::PhysicsScene::create("BoardLogicTest");
    world = physicsScene->getPhysicsWorld();
    world->setGravity({0, static_cast<float>(Config.GRAVITY)});
    world->setAutoStep(false);
    engine::director().runWithScene(physicsScene);
    layer = engine::Node::create();
    physicsScene->addChild(layer);
    layer->addChild(createBoardWalls(world));
  }

  // The board goes first, while the director and caches it may still call exist; the run
  // lets go of the rest.
  void TearDown() override {
    logic.reset();
    engine::director().reset();
    layer.reset();
    world.reset();
    physicsScene.reset();
  }

  // A GameLogic set up like the level screen does, over the given level data.
  void startLevel(LevelData data, int lv = 1) {
    installLevelData(std::move(data));
    logic = std::make_unique<GameLogic>(*layer, screen, world);
    logic->initGameData(lv);
    logic->createBucket();
    logic->createGameBubbles();
    logic->createShootBubble();
    logic->createWaitBubble();
    logic->createGuideLinePoints();
    world->setContactBeginHandler(
        [this](const engine::PhysicsContact& c) { return routeBoardContact(*logic, c); });
    layer->schedule(
        [this](float dt) {
          if (screen.updatePhysics) world->stepManual();
          logic->updateGameLogic(dt);
        },
        0, "boardFrame");
    logic->initMoveBubblesUp();
  }

  // A level of one sheet row and one layout; `rows` from the top, short rows filled with
  // empty cells.
  static LevelData levelOf(std::vector<std::vector<int>> rows, const std::string& sheetTail) {
    std::string layout;
    for (size_t i = 0; i < rows.size(); ++i) {
      auto& r = rows[i];
      const size_t width = i % 2 == 0 ? 12 : 11;
      if (r.size() < width) r.resize(width, 0);
      for (size_t i = 0; i < r.size(); ++i) layout += (i ? ", " : "") + std::to_string(r[i]);
      layout += "\n";
    }
    const std::string sheet =
        "Level,Mode,Goal,Shots,Start boosters,Boosters,Skills,Skill charges,One star,Two "
        "stars,Three stars,First bubbles,Goal pictures,Colours\n"
        "MapId,Mode,AimCount,,,,,,Score1,Score2,Score3,,,\n1," +
        sheetTail + "\n";
    return LevelData::fromText(
        sheet, [layout](int) { return layout; }, Config);
  }

  static void frames60(int count) {
    for (int i = 0; i < count; ++i) engine::director().tick(engine::Director::kFrameInterval);
  }
  // Runs frames until `done` holds, at most `limit` frames; false when it never did.
  template <class F>
  static bool runUntil(F done, int limit = 60 * 30) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine::director().tick(engine::Director::kFrameInterval);
    }
    return done();
  }

  // Aims at a level-layer point and fires.
  bool aimAndShoot(engine::Vec2 at) {
    logic->simCount = 0;
    if (!logic->simGuideLine(at)) return false;
    logic->hideGuideLine();
    return logic->shootBubble(at);
  }
  // Aims so the shot lands in `cell`: straight at its centre.
  bool shootAtCell(board::GridCell cell) {
    return aimAndShoot(board::boardToLevel(board::cellPosition(cell), logic->nodeOffset()));
  }
  // Fires the ready bubble so that it lands in `cell`: aimed at the cell, with the landing
  // cell the aim fixed replaced by `cell` (the flight snaps into it wherever it ends).
  bool shootInto(board::GridCell cell) {
    const engine::Vec2 at = board::boardToLevel(board::cellPosition(cell), logic->nodeOffset());
    logic->simCount = 0;
    if (!logic->simGuideLine(at)) return false;
    logic->prevGuideLinePointRow = cell.row;
    logic->prevGuideLinePointCol = cell.col;
    logic->hideGuideLine();
    return logic->shootBubble(at);
  }
  // Fires into `cell` and runs the frames until the board is ready for the next shot.
  bool shootIntoAndSettle(board::GridCell cell) {
    if (!shootInto(cell)) return false;
    return runUntil(
        [this] { return settled() && (logic->canShootBubble || logic->levelComplete); });
  }

  // The board after the shot has settled: nothing flying, popping, falling or moving.
  bool settled() const {
    return !logic->bubbleShot && logic->removeCount == 0 && logic->droppingBubbleCount == 0 &&
           logic->collectingCount == 0 && logic->bubbleHitMoveCount == 0 &&
           !logic->changingBubble && !logic->bubblesMoving && !logic->bubblesMovingUp &&
           !logic->changingColor;
  }
  int bubbleCount() const { return logic->boardView().bubbleCount(); }

  GameRun run{runOptions()};
  std::shared_ptr<engine::PhysicsScene> physicsScene;
  std::shared_ptr<engine::PhysicsWorld> world;
  std::shared_ptr<engine::Node> layer;
  RecordingScreen screen;
  std::unique_ptr<GameLogic> logic;
};

}  // namespace boardlogic
