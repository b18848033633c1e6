/*
 * Runs the level screen: it joins the physics world, the level logic and the HUD, and passes calls
 * between them. createScene builds the world and the layer, and the first onEnter builds the
 * logic, the HUD and the play field in an order that later steps depend on. From then on
 * frameUpdate drives physics, logic and HUD, while touches go to the logic as aiming, shooting or
 * teaching steps. The logic calls back through the screen methods, which mostly forward to the HUD
 * when there is one. onExit stops the logic, the contacts and the frame loop.
 */
#include "GameScene/Scene/GameScene.h"

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/ScreenMode.h"
#include "Common/scenes/StageUtil.h"
#include "Common/services/HostServices.h"
#include "Common/ui/Action.h"
#include "Conf/Config.h"
#include "GameScene/Board/BoardPhysics.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Scene/LevelExit.h"
#include "GameScene/UI/GameSceneUI.h"
#include "Lib/Log.h"
#include "LoadingScene/SwitchScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/EventListenerKey.h"
#include "engine/core/EventListenerTouch.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runner/Trace.h"

namespace {

constexpr const char* kFrameKey = "gameSceneFrame";
constexpr const char* kManualStepKey = "manualPhysicsStep";
constexpr const char* kBackground = "GameScene/Bg/bg1.png";

}  // namespace

std::shared_ptr<engine::Scene> GameScene::createScene() {
  auto scene = engine::PhysicsScene::create(kSceneName);
  const auto& world = scene->getPhysicsWorld();
  if (Config.PhysicsWorldDEBUGDRAW_ALL) world->setDebugDrawEnabled(true);
  world->setGravity({0, static_cast<float>(Config.GRAVITY)});
  scene->addChild(create(world));
  return scene;
}

// init runs after construction, when a shared_ptr already owns the layer; shared_from_this cannot
// be used inside the constructor.
std::shared_ptr<GameScene> GameScene::create(std::weak_ptr<engine::PhysicsWorld> world) {
  auto layer = std::make_shared<GameScene>(std::move(world));
  layer->init();
  return layer;
}

// The layer holds the world weakly and locks it at each use, so it neither keeps the world alive
// nor touches one that is gone.
GameScene::GameScene(std::weak_ptr<engine::PhysicsWorld> world) : world_(std::move(world)) {}

GameScene::~GameScene() {
  // The HUD and the board's nodes refer to the level state: they go first.
  if (ui_) ui_->removeFromParent();
  // removeFromParent drops only the parent's reference; this releases the layer's own. logic_ is a
  // member, so it is destroyed after this body has run.
  ui_.reset();
  removeAllChildren();
}

void GameScene::init() {
  setName(kSceneName);
  SwitchToFixedHeightMode();
  keyboardEnabled_ = true;
  if (gUser) gUser->TeachBuyFireSKill = true;
}

GameSceneUIApi* GameScene::gameUi() {
  return ui_.get();
}

void GameScene::onEnter() {
  engine::Layer::onEnter();
  if (logic_) return;  // re-entered after a pause: everything stands
  // A strong reference to this layer is needed for the global handler and the current scene below,
  // so the layer must already be owned by a shared_ptr.
  auto self = std::static_pointer_cast<GameScene>(shared_from_this());

  // 1-5: where the map reads its pop-ups from, the start report, the first shot, the lock.
  if (gUser) gUser->from = kSceneName;
  reportLevelStart();
  // Cleared at the start of the level, because onExit reads it to decide whether the life is given
  // back.
  if (gUser) gUser->MoveMade = false;
  Action::openButtonLock();
  gGameSceneHandler = self;

  // 6: the level's rules and data; the start takes a life.
  logic_ = std::make_unique<GameLogic>(*this, *this, world_);
  // The logic reaches the score, stars, dialogs and input groups through this pointer, so it is
  // set before the level data is loaded.
  logic_->setPlayScreen(this);
  if (!logic_->initGameData(gCurrentLevel)) {
    Log::e("level %d cannot be played; back to the map", gCurrentLevel);
  }

  // 7-8: the running screen, and its HUD (the skill buttons read the level's skill list).
  gCurrentScene = self;
  // The HUD takes a reference to the logic, so the logic has to exist before it and outlive it.
  ui_ = GameSceneUI::create(*this, *logic_);
  addChild(ui_, Config.UI_ZORDER);
  AdaptFixHeightScreen(*this);

  // The teaching runs on the HUD.
  logic_->createTeaching(*ui_);

  // 9: the one background every level uses.
  auto bg = engine::Sprite::create(kBackground);
  bg->setPosition(360, 640);
  bg->setScale(1.3333333f);
  addChild(bg, 0);
  bg_ = bg;

  // 10-11: the play field on the launcher's slots, then the walls.
  logic_->createBucket();
  // The slots' positions come from the HUD through launcherSlotPosition, so the HUD must be in
  // place before the launcher's bubbles are created.
  logic_->createGameBubbles();
  logic_->createShootBubble();
  logic_->createWaitBubble();
  logic_->createGuideLinePoints();
  wallNode_ = createBoardWalls(world_);
  addChild(wallNode_);

  // 12: the HUD's counters, boosters, level label, score bar and goal icon.
  ui_->initUI();

  // 13: contacts, the frame loop, and the switch to the fixed step 3 s later.
  if (auto world = world_.lock()) {
    // The handler is stored in the world, which the scene holds along with this layer. A strong
    // capture would let the world keep the layer alive; with the weak one, a contact after the
    // layer has gone returns false.
    std::weak_ptr<GameScene> weak = self;
    world->setContactBeginHandler([weak](const engine::PhysicsContact& c) {
      auto layer = weak.lock();
      return layer && layer->onContactBegin(c);
    });
  }
  frameRunning_ = true;
  schedule([this](float dt) { frameUpdate(dt); }, 0, kFrameKey);
  scheduleOnce(
      [this](float) {
        // Automatic stepping ends in the same call that lets frameUpdate step the world. Changing
        // only one of the two would step the world twice or leave it standing still.
        if (auto world = world_.lock()) world->setAutoStep(false);
        updatePhysics_ = true;
      },
      kManualStepAfter, kManualStepKey);

  // 14: one touch at a time, and the back key.
  touchListener_ = engine::EventListenerTouch::create();
  touchListener_->onTouchBegan = [this](const engine::Touch& t) {
    return onTouchBegan(t.location);
  };
  touchListener_->onTouchMoved = [this](const engine::Touch& t) { onTouchMoved(t.location); };
  touchListener_->onTouchEnded = [this](const engine::Touch& t) { onTouchEnded(t.location); };
  engine::director().eventDispatcher().addListenerWithSceneGraphPriority(touchListener_, *this);
  keyListener_ = engine::EventListenerKey::create();
  keyListener_->onKeyReleased = [this](engine::KeyCode key) {
    if (key == engine::KeyCode::Back) onBackKey();
  };
  engine::director().eventDispatcher().addListenerWithSceneGraphPriority(keyListener_, *this);

  // 15-16: inputs held while the level opens; the scroll, then the goal banner.
  logic_->gate(teach::GatingOp::disableShowGameGoalTouches);
  // The gate above is closed first, so the touches it covers are already held when the scroll
  // starts.
  logic_->initMoveBubblesUp();
}

void GameScene::reportLevelStart() {
  if (!hasHostServices()) return;
  hostServices().analytics.recStartLevel(gCurrentLevel);
}

void GameScene::frameUpdate(float dt) {
  // The flag is tested as well as the schedule being removed, so a call that still arrives after
  // stopFrameUpdate does nothing.
  if (!frameRunning_ || !logic_) return;
  if (updatePhysics_) {
    // Physics goes first, so the logic works with this frame's positions and the HUD then shows
    // the logic's result. Before the switch to manual steps the world advances by itself and this
    // part is skipped.
    if (auto world = world_.lock()) world->stepManual();
  }
  logic_->updateGameLogic(dt);
  if (ui_) ui_->updateFrame();
}

void GameScene::stopFrameUpdate() {
  frameRunning_ = false;
  unschedule(kFrameKey);
}

void GameScene::onExit() {
  if (engine::Audio* audio = engine::director().audio()) audio->stopMusic();
  if (logic_) {
    // The logic is told to stop while the layer, the HUD and the world handler are still in place.
    logic_->onExit();
    logic_->stopShootRestBubbles();
  }
  gGameSceneHandler.reset();
  if (gUser && logic_ && refundsLifeOnExit(gUser->MoveMade, gUser->IsRetry)) {
    // Only the life this start took comes back: none during unlimited lives or at 0.
    logic_->giveBackLifeOnExit();
  }
  // An empty handler cuts the contacts off, so the world no longer calls into a layer that has
  // left the stage.
  if (auto world = world_.lock()) world->setContactBeginHandler({});
  stopFrameUpdate();
  engine::Layer::onExit();
}

// ---------------- contacts, touches, keys ----------------

bool GameScene::onContactBegin(const engine::PhysicsContact& contact) {
  return logic_ && routeBoardContact(*logic_, contact);
}

// Reads logic_ without a test, so callers check it first. An open dialog, counted by dlgNest,
// blocks the board just as the logic's own touch flag or a finished level does.
bool GameScene::touchesIgnored() const {
  return !logic_->isTouchEnabled() || logic_->levelComplete || (ui_ && ui_->dlgNest() > 0);
}

bool GameScene::onTouchBegan(engine::Vec2 location) {
  // Cleared before any return, so a touch that begins while input is ignored cannot fire on
  // release, even if input has been opened by then.
  aiming_ = false;
  if (!logic_) return false;
  if (touchesIgnored()) return true;
  GameLogic& g = *logic_;
  if (g.statusShowGameGoal) {
    if (ui_ && ui_->targetDlg()) {
      // A tap on the banner ends it at once; the banner's own end then does nothing.
      if (ui_->endTargetDlgEarly()) {
        // Ending the banner by a tap opens the board at once, whereas onTargetDlgEnded waits 0.4
        // s. The false below means this touch is not followed further.
        g.statusShowGameGoal = false;
        g.doTeach();
      }
      return false;
    }
    // No banner yet: the opening scroll, which each touch speeds up.
  }
  // The tap is spent on moving the teaching on. It returns before aiming_ is set, so lifting the
  // finger fires nothing.
  if (g.teachText) {
    g.teachText = false;
    g.processTeach();
    return true;
  }
  aiming_ = true;
  // The guide line is traced from the ready bubble with its step count back at 0, so nothing of
  // the previous aim carries over.
  g.simStartPos = g.readyBubblePos;
  g.simCount = 0;
  g.simGuideLine(location);
  // The factor grows by 1 with each touch that gets this far, so repeated taps add up.
  g.bubbleMoveSpeedFactor += 1;
  g.bubbleMoveSpeedUp();
  return true;
}

void GameScene::onTouchMoved(engine::Vec2 location) {
  // The same conditions guard onTouchEnded. A touch accepted by onTouchBegan may therefore still
  // draw no new line and fire no shot while the goal or a teaching is on.
  if (!logic_ || logic_->statusShowGameGoal || logic_->teaching || touchesIgnored()) {
    return;
  }
  logic_->simGuideLine(location);
}

void GameScene::onTouchEnded(engine::Vec2 location) {
  // The mark is saved and cleared before the returns below, so an aim that is dropped cannot leak
  // into a later touch.
  const bool aimed = aiming_;
  aiming_ = false;
  if (!logic_ || logic_->statusShowGameGoal || logic_->teaching || touchesIgnored()) {
    return;
  }
  // Only a touch that aimed fires: the tap that closes a teaching has no path of its own.
  if (!aimed) return;
  logic_->hideGuideLine();
  // shootBubble may turn the shot down; the trace line is written only when it reports true.
  if (logic_->shootBubble(location)) engine::traceLine("shot");
}

void GameScene::onBackKey() {
  if (!keyboardEnabled_ || !ui_) return;
  ui_->showQuitDlg();
}

// ---------------- teaching ----------------

void GameScene::onTargetDlgEnded() {
  if (!logic_) return;
  // The teaching starts before the goal state ends, so for another 0.4 s statusShowGameGoal still
  // keeps moves and releases from reaching the guide line or the launcher.
  logic_->doTeach();
  std::weak_ptr<engine::Node> weak = shared_from_this();
  delayCall(
      0.4f,
      [weak, this] {
        // The weak pointer is tested first because the lambda also holds a plain `this`; logic_
        // may be read only once the layer is known to be alive.
        if (weak.lock() && logic_) logic_->statusShowGameGoal = false;
      },
      *this);
}

void GameScene::endTeachingByPress(bool booster) {
  if (!logic_) return;
  // teachText would make the next touch count as a teaching tap, and `teaching` holds back moves
  // and releases. Both are cleared before processTeach runs, and the booster gate is opened after
  // it.
  logic_->teachText = false;
  logic_->teaching = false;
  logic_->processTeach();
  if (booster) logic_->gate(teach::GatingOp::enableTouchForBoosterTeach);
}

void GameScene::continueTeach() {
  if (logic_) logic_->continueTeach();
}

void GameScene::applyInputGroup(teach::InputGroup group, bool on) {
  using teach::InputGroup;
  // The groups other than the board and the back key live in the HUD, so a change that comes
  // before ui_ exists is dropped. The back key is switched on this layer and needs no HUD.
  switch (group) {
    case InputGroup::Board:
      break;  // the board's own flag, read at each touch
    case InputGroup::BackKey:
      if (on) {
        enableKeyboard();
      } else {
        disableKeyboard();
      }
      break;
    case InputGroup::Boosters:
      if (!ui_) break;
      if (on) {
        ui_->enableBoosterTouch();
      } else {
        ui_->disableBoosterTouch();
      }
      break;
    case InputGroup::Skills:
      if (!ui_) break;
      if (on) {
        ui_->enableSkillTouch();
      } else {
        ui_->disableSkillTouch();
      }
      break;
    case InputGroup::Settings:
      if (!ui_) break;
      if (on) {
        ui_->enableSettingTouch();
      } else {
        ui_->disableSettingTouch();
      }
      break;
    case InputGroup::Launcher:
      if (!ui_) break;
      if (on) {
        ui_->enableLauncherTouch();
      } else {
        ui_->disableLauncherTouch();
      }
      break;
  }
}

// ---------------- leaving ----------------

void GameScene::gotoWorldScene() {
  SwitchScene("WorldScene");
}

void GameScene::restoreProgress() {
  // Names this scene as the origin before the switch, so the value is already set when the map
  // opens.
  if (gUser) gUser->from = kSceneName;
  SwitchScene("WorldScene");
}

void GameScene::toMap() {
  // The ad is requested before the scene switch; without host services the player goes straight to
  // the map.
  if (hasHostServices()) hostServices().ad.displayAdmobInterstitialAd(true);
  gotoWorldScene();
}

// ---------------- BoardScreen ----------------

engine::Vec2 GameScene::launcherSlotPosition(int slot) const {
  // Without a HUD every slot number gives the ready bubble's default position, so callers still
  // get a usable point.
  return ui_ ? ui_->launcherSlotPosition(slot)
             : engine::Vec2{GameConfig::ReadyBubblePosX, GameConfig::ReadyBubblePosY};
}

engine::Vec2 GameScene::goalImgScreenPosition() const {
  return ui_ ? ui_->goalImgWorldPos() : engine::Vec2{80, 1220};
}

void GameScene::setShootBubbleNum(int shots) {
  // Like the other forwards below, this drops the call when there is no HUD. The logic can
  // therefore report values while it loads its data, before ui_ has been created.
  if (ui_) ui_->setShootBubbleNum(shots);
}

void GameScene::warnMoveLeft(int shots) {
  if (ui_) ui_->warnMoveLeft(shots);
}

void GameScene::setGoalNum(int goalNum) {
  if (ui_) ui_->setGoalNum(goalNum);
}

void GameScene::showCombo(int combo) {
  if (ui_) ui_->showCombo(combo);
}

void GameScene::addOneBounceBubble() {
  if (ui_) ui_->addOneBounceBubble();
}

void GameScene::removeOneBounceBubble() {
  if (ui_) ui_->removeOneBounceBubble();
}

void GameScene::playGirlShot() {
  if (ui_) ui_->playGirlShot();
}

void GameScene::showTargetDlg(const std::string& gameMode) {
  if (ui_) ui_->showTargetDlg(gameMode);
}

void GameScene::showSpeedUp() {
  if (ui_) ui_->showSpeedUp();
}

void GameScene::hideSpeedUp() {
  if (ui_) ui_->hideSpeedUp();
}

void GameScene::showMultiRemoveWord(const std::string& word) {
  if (ui_) ui_->showMultiRemoveWord(word);
}

// ---------------- PlayScreen ----------------

void GameScene::setScore(long long score) {
  // The HUD takes an int, so the score has to stay within that range to be shown correctly.
  if (ui_) ui_->setScore(static_cast<int>(score));
}

void GameScene::setScoreBarPercent(double percent) {
  if (ui_) ui_->setScoreBarPercent(static_cast<float>(percent));
}

void GameScene::showStar(int star) {
  if (ui_) ui_->showStar(star);
}

void GameScene::updateSkillUI() {
  if (ui_) ui_->updateSkillUI();
}

void GameScene::fillSkill(int color) {
  if (ui_) ui_->fillSkill(color);
}

void GameScene::setInputGroup(teach::InputGroup group, bool on) {
  applyInputGroup(group, on);
}

void GameScene::playGirlWin() {
  if (ui_) ui_->playGirlWin();
}

void GameScene::playGirlFail() {
  if (ui_) ui_->playGirlFail();
}

void GameScene::startGirlAnim() {
  if (ui_) ui_->startGirlAnim();
}

void GameScene::showWinBanner() {
  if (ui_) ui_->showWinBanner();
}

void GameScene::addBlackMask() {
  if (ui_) ui_->addBlackMask();
}

void GameScene::removeBlackMask() {
  if (ui_) ui_->removeBlackMask();
}

void GameScene::showGameFailDlg() {
  if (ui_) ui_->showGameFailDlg();
}

void GameScene::showGameWinDlg() {
  if (ui_) ui_->showGameWinDlg();
}

void GameScene::setFailDlgDiamonds(int diamonds) {
  if (ui_) ui_->setFailDlgDiamonds(diamonds);
}

void GameScene::showBuyDiamondDlg() {
  if (!ui_) return;
  // The offer waits under the diamond shop and comes back as it was.
  ui_->addRestore("FailDlg");
  // The shop opens from the callback, once the fail dialog reports that it is hidden, so the two
  // do not overlap. ui_ is tested again because the callback may run later.
  ui_->hideGameFailDlg([this] {
    if (ui_) ui_->showBuyDiamondDlg();
  });
}

void GameScene::closeContinueDialog() {
  if (!ui_) return;
  ui_->hideGameFailDlg({});
  // Takes back the dialog's share of the nesting count; while dlgNest is above 0, touchesIgnored
  // keeps the board closed and the player could not use the new shots.
  ui_->removeDlgNest();
  ui_->removeBlackMask();
}

void GameScene::showBoosterUnlockDlg(const std::string& name) {
  if (ui_) ui_->showBoosterUnlockDlg(name);
}

void GameScene::showSharePanel(const ShareDecision& decision) {
  if (ui_) ui_->showSharePanel(decision);
}
