// Level set-up: the level state at a level start, the board and the launcher's first
// bubbles from the level's sheet row and layout, and the board table.
#include <algorithm>
#include <string>

#include "Common/progress/User.h"
#include "Common/run/Globals.h"
#include "Common/scenes/StageUtil.h"
#include "Common/ui/Res.h"
#include "GameScene/Board/AimDots.h"
#include "GameScene/Board/Bubble.h"
#include "GameScene/Board/Bucket.h"
#include "GameScene/GameConfig.h"
#include "GameScene/Logic/BoardScreen.h"
#include "GameScene/Logic/GameLogic.h"
#include "GameScene/Rules/BubbleCode.h"
#include "GameScene/Rules/ColorDraw.h"
#include "GameScene/Rules/LevelSetup.h"
#include "Lib/Log.h"
#include "engine/core/Director.h"
#include "engine/core/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

using board::GridCell;

// The time is reversed so that its fastest-changing digits lead: 1234567890 becomes 0987654321,
// cut to 098765, which gives 98765. With six digits at most, the conversion cannot overflow.
uint64_t levelSeed(long long epochSeconds) {
  std::string text = std::to_string(epochSeconds);
  std::reverse(text.begin(), text.end());
  text = text.substr(0, 6);
  // A negative time reverses to digits followed by the sign; the digits are the number.
  std::erase(text, '-');
  return text.empty() ? 0 : std::stoull(text);
}

GameLogic::GameLogic(engine::Node& scene, BoardScreen& screen,
                     std::weak_ptr<engine::PhysicsWorld> world)
    : scene(scene), screen(screen), physicsWorld(std::move(world)) {
  // Seeded once per object. initGameData does not seed again, so a further level on the same
  // object carries on the same random sequence.
  seed = levelSeed(engine::director().clock().epochSeconds());
  random.seed(seed);
}

GameLogic::~GameLogic() = default;

// Clears the state of the last level and then reads the new one. The result is false when the
// level has no layout. The bubbles themselves are built later, by createGameBubbles.
bool GameLogic::initGameData(int lv) {
  level = lv;
  // What the last level left on the layer goes with its state.
  if (bubbleNode) bubbleNode->removeFromParent();
  if (bucket) bucket->removeFromParent();
  // The braces hold copies of the references, so this loop can only detach the nodes. The members
  // are let go one by one below.
  for (auto& b : {readyBubble, shootBubbleList[0], shootBubbleList[1], shootingBubble}) {
    if (b) b->removeFromParent();
  }
  aimDots.reset();
  // The table is emptied together with the board node, so no cell keeps a bubble of the old level.
  bubbleTable.reset(0);
  bubbleNode.reset();
  lineSprite.reset();
  bucket.reset();
  readyBubble.reset();
  shootBubbleList = {};
  shootingBubble.reset();
  deathBubbleEmitter.reset();

  gameMode.clear();
  bubbleNum = 0;
  goalNumTotal = 0;
  goalNum = 0;
  star1Score = star2Score = star3Score = 0;
  boosterTable.clear();
  skillTable.clear();
  skillChargeNumTable.clear();
  bubbleSequnce.clear();
  lvMap.clear();
  lvTotalRowNum = currentRowTotal = 0;
  bubbleColorNum = 0;
  bubbleColorSet.clear();

  cloudBubbleList.clear();
  groupColor.clear();
  colorList = {board::NoColor, board::NoColor, board::NoColor};
  colorOffset = 1;
  collectableBubbleNum = 0;
  moveRow = 0;
  readyBubblePos = {};
  shootCount = 0;

  bubbleShot = false;
  canShootBubble = true;
  guideLineOk = false;
  changingBubble = changingColor = changingSkillBubble = false;
  initMoving = false;
  initMovingAction.reset();
  bubbleMoveSpeedFactor = 1;
  bubblesMoving = bubblesMovingUp = bubbleMatched = false;
  // These counts say what is still under way. A leftover from the last level would keep the new
  // board waiting for something that never ends.
  removeCount = bubbleHitMoveCount = droppingBubbleCount = collectingCount = 0;
  breakLock = false;
  breakLockGroup = -1;
  hitDeathBubble = false;
  levelComplete = gameWin = gameFail = winDropBubblesDone = purchaseTimeout = false;
  moveLeft10Displayed = moveLeft5Displayed = false;
  simCount = 0;
  showGuideLine = false;
  dropPassRunning = scrollAskedDuringDrop = false;

  score = showScore = 0;
  percent = showPercent = 0;
  star1Set = star2Set = star3Set = false;
  combo = 0;
  bounceBubbleCount = 0;
  bouncerScoreLabel.clear();
  bucketScoreLabel.clear();

  colorBallUsed = dragonEggUsed = guideLineUsed = threeBallUsed = false;
  skillUsed = btnSkillUsed = false;
  useSkillNum = 0;
  // The order matters: a bubble's colour less one is the index here.
  skillMap = {"Fire", "Flash", "Ice", "Wind"};

  statusShowGameGoal = true;
  teaching = true;
  teachText = false;
  toucheEnabled = true;
  lvStarNum = 0;

  guideLinePointRow = guideLinePointCol = 0;
  prevGuideLinePointRow = prevGuideLinePointCol = 0;
  shootBubbleBrokenCount = 0;
  bubbleMatchTable.clear();
  hitSkillBubbleTable.clear();

  // Reading comes after the resets because it fills the fields they have just emptied, and before
  // the rule set-up that follows.
  const bool playable = getDataFromLevelConfig(lv);
  initRulesAroundTheShot();
  takeLevelLife();
  if (gUser) gUser->LevelFirstPass = false;
  return playable;
}

// Moves the parsed set-up into the level state. An empty layout makes it return false, which
// initGameData passes on.
bool GameLogic::getDataFromLevelConfig(int lv) {
  // Damaged data has been logged and replaced there: the level plays with it left out.
  board::LevelSetup setup =
      board::readLevelSetup(levelData(), lv, gUser && gUser->Add5BallSelected);
  // The mode has to be stored before playMusic, which chooses the track by it.
  gameMode = setup.gameMode;
  playMusic();
  bubbleNum = setup.bubbleNum;
  skillTable = std::move(setup.skillTable);
  skillChargeNumTable = std::move(setup.skillChargeNumTable);
  boosterTable = std::move(setup.boosterTable);
  bubbleSequnce = std::move(setup.bubbleSequnce);
  goalNumTotal = setup.goalNumTotal;
  goalNum = 0;
  star1Score = setup.star1Score;
  star2Score = setup.star2Score;
  star3Score = setup.star3Score;
  lvMap = std::move(setup.lvMap);
  lvTotalRowNum = currentRowTotal = setup.lvTotalRowNum;
  bubbleColorNum = setup.bubbleColorNum;
  bubbleColorSet = setup.bubbleColorSet;
  return !lvMap.empty();
}

// Only these two modes start a track here; with any other text, the music is left as it is.
void GameLogic::playMusic() {
  if (gameMode == "pet") PlayMusic(Res::PetModeMusic, true);
  if (gameMode == "star") PlayMusic(Res::StarModeMusic, true);
}

// Bucket and pegs stand on the level layer, not on the board node, so they do not move when the
// board scrolls.
void GameLogic::createBucket() {
  bucket = Bucket::create(physicsWorld);
  bucket->setPosition(360, 130);
  scene.addChild(bucket, GameConfig::BubbleZOrder - 1);
  createBouncePegs();
}

// Draws from the level's random source, so an extra or missing call shifts the colours that come
// after it.
int GameLogic::getRandomColorFromRestColorSet() {
  return board::getRandomColorFromRestColorSet(bubbleColorSet, bubbleColorNum, colorList,
                                               colorOffset, random);
}

void GameLogic::updateNewColor(int colour) {
  board::updateNewColor(colorList, colorOffset, colour);
}

// Turns a code into a bubble, or null if the code names none. The bubble is not yet in the grid or
// the scene; the caller places it. Row and column -1 stand for a launcher ball.
GameLogic::BubbleRef GameLogic::makeBubble(long long code, int row, int col) {
  const auto info = board::decodeBubbleCode(code);
  if (!info) return nullptr;
  int colour = board::NoColor;
  if (info->drawnColor) {
    if (info->type == board::BubbleType::GROUP_VARY_BUBBLE) {
      // Bubbles of one group share a colour: the first one met draws it and the rest look it up.
      // Two bubbles of group 5 cost one draw, not two. The map is cleared at each level start.
      auto found = groupColor.find(info->group);
      if (found == groupColor.end()) {
        found = groupColor.emplace(info->group, getRandomColorFromRestColorSet()).first;
      }
      colour = found->second;
    } else {
      colour = getRandomColorFromRestColorSet();
    }
  }
  // Only board cells are listed; launcher balls come with row -1 and are left out.
  if (info->type == board::BubbleType::CLOUD_BUBBLE && row > 0)
    cloudBubbleList.push_back({row, col});
  return Bubble::create(*info, code, colour, row, col, bubbleColorNum, bubbleColorSet);
}

// Builds the board from lvMap, so the level data must have been read first. The grid and the board
// node are made anew here.
void GameLogic::createGameBubbles() {
  bubbleTable.reset(static_cast<int>(lvMap.size()));
  bubbleNode = engine::Node::create();
  scene.addChild(bubbleNode, GameConfig::BubbleZOrder);

  // Built from the last row up, each row from the left: the order of the colour draws.
  for (int row = static_cast<int>(lvMap.size()); row >= 1; --row) {
    const auto& cells = lvMap[static_cast<size_t>(row - 1)];
    // Cells beyond the width of the row are ignored, and a row with fewer cells leaves the rest
    // empty.
    const int width = std::min(static_cast<int>(cells.size()), board::getColNum(row));
    for (int col = 1; col <= width; ++col) {
      const long long code = cells[static_cast<size_t>(col - 1)];
      if (code == 0) continue;
      auto bubble = makeBubble(code, row, col);
      if (!bubble) continue;  // the set-up reading has emptied every such cell already
      bubble->setPosition(board::cellPosition({row, col}));
      bubbleNode->addChild(bubble, GameConfig::BubbleZOrder);
      setBubble({row, col}, bubble);
      ++collectableBubbleNum;
      // In star mode each bubble of the top row gets a star. The star is a child of the board
      // node, drawn behind its bubble, so it needs clearing through setStar when the bubble goes.
      if (gameMode == "star" && row == 1) {
        auto star = engine::Sprite::createWithSpriteFrameName("mubiao_xingxing.png");
        star->setPosition(bubble->getPosition());
        bubbleNode->addChild(star, GameConfig::BubbleZOrder - 1);
        star->runAction(engine::RepeatForever::create(engine::RotateBy::create(6, 360)));
        bubble->setStar(std::move(star));
      }
    }
  }

  lineSprite = engine::Sprite::createWithSpriteFrameName("dingbuxiantiao.png");
  lineSprite->setPosition(360, GameConfig::BubbleTopLinePos + GameConfig::BubbleRadius);
  // The line hangs on the board node and therefore scrolls with the top row.
  bubbleNode->addChild(lineSprite);
  // Set afresh after the board is filled, so nothing its draws left in the list carries over to
  // the launcher's draws.
  colorList = {-1, -1, -1};
}

// Hands out the level's fixed sequence first, then the random flag for good. With 3 entries, the
// fourth call is the first random one. Each call in the sequence uses up an entry, so it must be
// called once per ball made.
long long GameLogic::nextLauncherCode() {
  if (shootCount < static_cast<int>(bubbleSequnce.size())) {
    return bubbleSequnce[static_cast<size_t>(shootCount++)];
  }
  return GameConfig::RandomBubbleFlag;
}

namespace {

// A launcher code that names no bubble (damaged sheet row) is played as a random one.
GameLogic::BubbleRef launcherBubble(GameLogic& logic, long long code) {
  auto bubble = logic.makeBubble(code, -1, -1);
  if (!bubble) {
    Log::w("level %d: first-shot code %lld names no bubble; a random one is used", logic.level,
           code);
    bubble = logic.makeBubble(GameConfig::RandomBubbleFlag, -1, -1);
  }
  return bubble;
}

}  // namespace

// Replaces the reference without detaching a ball already there, so callers test that readyBubble
// is empty first.
void GameLogic::createShootBubble() {
  readyBubble = launcherBubble(*this, nextLauncherCode());
  readyBubblePos = screen.launcherSlotPosition(1);
  readyBubble->setPosition(readyBubblePos);
  scene.addChild(readyBubble, GameConfig::BubbleZOrder + 2);
}

// The new ball goes to the back of the queue: the second waiting slot in three-ball mode, the
// first one otherwise. As with the ready ball, the slot has to be empty.
void GameLogic::createWaitBubble() {
  auto bubble = launcherBubble(*this, nextLauncherCode());
  scene.addChild(bubble, GameConfig::BubbleZOrder + 2);
  if (threeBallUsed) {
    bubble->setPosition(screen.launcherSlotPosition(3));
    bubble->setScale(static_cast<float>(GameConfig::WaitBubble2Scale));
    shootBubbleList[1] = bubble;
  } else {
    bubble->setPosition(screen.launcherSlotPosition(2));
    bubble->setScale(static_cast<float>(GameConfig::WaitBubble1Scale));
    shootBubbleList[0] = bubble;
  }
}

Bubble* GameLogic::getBubble(int row, int col) const {
  return bubbleTable.get({row, col});
}

void GameLogic::setBubble(GridCell cell, BubbleRef bubble) {
  bubbleTable.put(cell, std::move(bubble));
  // This total only grows during a level: placing a bubble in a new lower row raises it, and
  // taking bubbles does not lower it.
  currentRowTotal = std::max(currentRowTotal, bubbleTable.rowCount());
}

// Empties the cell and hands its reference to the caller. A caller that ignores the result drops
// the grid's hold, so it needs another reference if it goes on using the bubble.
GameLogic::BubbleRef GameLogic::takeBubble(GridCell cell) {
  return bubbleTable.take(cell);
}

// The scroll height that turns board positions into level positions. Before a board exists it is
// zero, so the two agree.
float GameLogic::nodeOffset() const {
  return bubbleNode ? bubbleNode->getPositionY() : 0.0f;
}
