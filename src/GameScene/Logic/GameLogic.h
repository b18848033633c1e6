#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Conf/LevelData.h"
#include "GameScene/Lives/LevelLives.h"
#include "GameScene/Logic/BubbleTable.h"
#include "GameScene/Rules/AimGate.h"
#include "GameScene/Rules/BoardGeometry.h"
#include "GameScene/Rules/ColorDraw.h"
#include "GameScene/Rules/GameRules.h"
#include "GameScene/Rules/Matching.h"
#include "GameScene/Teach/InputGating.h"
#include "GameScene/Teach/LevelTeaching.h"
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

namespace engine {
class Action;
class Node;
class ParticleSystem;
class PhysicsWorld;
class Sprite;
}  // namespace engine

class AimDots;
class BoardScreen;
class BouncePegs;
class Bubble;
class Bucket;
class PlayScreen;

// The rules and the state of the level being played. The fields carry the names the
// rules give them, so a reader can lay the code beside the rules; the plain rule
// functions of GameScene/Rules read them through the views below, so the level state
// exists once, here.
//
// One turn, in the order of the files that hold it: set-up (GameLogicSetup), aim
// (GameLogicAim), fire and fly (GameLogicShot), land (GameLogicLanding), match and pop
// (GameLogicMatching), drop (GameLogicDropping), scroll and re-arm (GameLogicScrolling),
// and the launcher's moves (GameLogicLauncher). The rules around the shot have files of
// their own: skills (GameLogicSkills), win, fail and the reward phase (GameLogicWinFail),
// pegs and the bucket (GameLogicScoring), the end of a level (GameLogicLevelEnd) and the
// views of the rule test (GameLogicRuleHooks).
class GameLogic final {
 public:
  using BubbleRef = std::shared_ptr<Bubble>;

  // `create`: binds the level layer, its screen calls and the physics world the balls
  // fall in, and seeds the level's random source from the clock (seed rule of levelSeed).
  GameLogic(engine::Node& scene, BoardScreen& screen, std::weak_ptr<engine::PhysicsWorld> world);
  ~GameLogic();
  GameLogic(const GameLogic&) = delete;
  GameLogic& operator=(const GameLogic&) = delete;

  // ---------------- set-up (GameLogicSetup.cpp) ----------------
  // Resets the level state and reads the level's data; false for a level that cannot be
  // played (no layout, no colours), which is logged.
  bool initGameData(int level);
  bool getDataFromLevelConfig(int level);
  void playMusic();
  void createBucket();
  void createGameBubbles();
  void createShootBubble();
  void createWaitBubble();
  void updateNewColor(int colour);
  // Nothing darkens board bubbles, so giving them their standard shading back after each
  // shot, and the long line's highlighting, change nothing shown.
  void resetHighLightBubbles() {}
  void highLightBubbles() {}
  // A new bubble of the code: drawn colours come from the level's random source, a cloud
  // registers its cell, a group code takes its group's colour. Null for a code that names
  // no bubble.
  BubbleRef makeBubble(long long code, int row, int col);
  // The launcher's next code: the level's first-shot list while it lasts, then random.
  long long nextLauncherCode();
  // The random-colour rule of a new bubble, over the current colour set.
  int getRandomColorFromRestColorSet();

  // ---------------- grid (GameLogicSetup.cpp) ----------------
  Bubble* getBubble(int row, int col) const;
  Bubble* getBubble(board::GridCell cell) const { return getBubble(cell.row, cell.col); }
  // Puts a bubble into a cell, adding rows down to it.
  void setBubble(board::GridCell cell, BubbleRef bubble);
  // Empties a cell and gives back what it held.
  BubbleRef takeBubble(board::GridCell cell);
  // The board as the plain rules read it: the table itself.
  const board::BoardView& boardView() const { return bubbleTable; }
  float nodeOffset() const;

  // ---------------- aim (GameLogicAim.cpp) ----------------
  void createGuideLinePoints();
  void updateGuideLinePoints(std::optional<int> colour = std::nullopt);
  void setSuperGuideLine();
  void setColorBubble();
  // Simulates the path toward the touch (screen coordinates), lays the dots and fixes the
  // landing cell; false when the aim is refused.
  bool simGuideLine(engine::Vec2 touch);
  void updateGuideLinePointPosition();
  void hideGuideLine();
  board::AimGate aimGate(float touchY) const;

  // ---------------- shot (GameLogicShot.cpp) ----------------
  bool shootBubble(engine::Vec2 touch);
  void decreaseBubble();
  void updateShootBubblePosition();
  void updateGameLogic(float dt = 0);
  void purchaseContinueCreateWaitBubble();

  // ---------------- landing (GameLogicLanding.cpp) ----------------
  void attachShootBubble();
  bool findHitDeathBubble(board::GridCell cell);
  bool findHitCloudBubble(board::GridCell cell);
  bool findHitSkillBubble(board::GridCell cell);
  bool checkThornNearby(board::GridCell cell);
  void resetBubbleStatus();
  void addCombo();
  void doBubbleHitMove(board::GridCell cell, double distance);
  // Ends a bubble's ripple at once (it comes loose or leaves the board).
  void stopRipple(Bubble& bubble);
  std::optional<int> getRandomColor();

  // ---------------- matching (GameLogicMatching.cpp) ----------------
  void findMatchedBubbles(board::GridCell cell, int colour);
  void findColorBubbleMatchedBubbles(board::GridCell cell, int colour);
  void removeMatchedBubbles();
  void removeBubble(Bubble& bubble, bool forced);
  // `scheduled`: the bubble's own timed removal, which it was marked `removed` for; any
  // other cause leaves a bubble so marked to that removal.
  void doRemoveBubble(Bubble* bubble, bool forced, bool counted, bool scheduled = false);
  // A counted removal is over (or was refused): one pending removal less; the last one
  // runs the drop pass.
  void releaseRemoval();
  void directRemove(Bubble* bubble);
  void removeNearbyCrystals(board::GridCell cell, int colour);
  void removeChain();
  void checkBubbleNum();
  // The launcher after a minus or plus bubble: as many bubbles as the shots left ask for.
  void trimLauncher();
  void refillLauncher();
  // A popped bubble leaves the board node once its pop has shown.
  void retireBubble(Bubble& bubble);
  void removeAllBubbles();
  bool hasBubbleNearBy(board::GridCell cell) const;
  void showBubbleScore(engine::Vec2 boardPoint, int points);
  void collectAnimal(float x, float y);
  void collectStar(float x, float y);
  void setGoalNum();

  // ---------------- dropping (GameLogicDropping.cpp) ----------------
  void dropUnconnectedBubbles();
  void showBubbleRemoveEffect(Bubble& bubble);
  // A ball is let go: it falls from where it stands with a random sideways kick.
  void dropBall(Bubble& bubble);
  // Every group of question marks takes a new colour of the board's, another than its own
  // while there is one; with a single colour left, that one.
  void redrawGroupColors();

  // ---------------- launcher (GameLogicLauncher.cpp) ----------------
  void launchBubble();
  void threeBubbleLaunch();
  void changeToThreeBallSwitchMode();
  bool bubbleSwitchable() const;
  void switchBubble();
  void switchThreeBubble();
  bool isColorInSet(int colour) const;
  void updateShootBubbleColor();
  void updateVaryBubbleColor();
  // One launcher move: to a slot at a scale over 0.2 s; its end clears changingBubble.
  void moveLauncherBubble(Bubble& bubble, engine::Vec2 to, float scale);
  void finishLauncherMove();
  // A launcher bubble replaced by a new random one at the slot.
  void replaceLauncherBubble(BubbleRef& bubble, int slot, float scale);
  // The cover of a question mark fades in, the colour changes under it, it fades out.
  void coverAndRecolor(Bubble& bubble, int colour);

  // ---------------- scrolling (GameLogicScrolling.cpp) ----------------
  float getTopBubbleY() const;
  std::optional<int> getTotalRowNum() const;
  void initMoveBubblesUp();
  void bubbleMoveSpeedUp();
  void bubblesUp();
  void moveBubbles();

  // ---------------- skills, rainbow ball, phoenix (GameLogicSkills.cpp) ----------------
  // The state of the rules around the shot at a level start: the skill buttons of the
  // level from its sheet row (all empty), no pegs up, no ball falling, no timer running.
  void initRulesAroundTheShot();
  void changeShootBubbleToSkillBubble(int tag);
  void fireRemove(board::GridCell cell, engine::Vec2 centre);
  void fireRemoveBubble(board::GridCell cell, engine::Vec2 centre, int layer);
  void windRemove(board::GridCell cell);
  void iceRemove(board::GridCell cell);
  void flashRemove(board::GridCell cell);
  void skillRemoveBubble(board::GridCell cell);

  // ---------------- win, fail, reward phase (GameLogicWinFail.cpp) ----------------
  void dropAllBubbles();
  void shootRestBubbles();
  void shootRestBubblesTick();
  void stopShootRestBubbles();
  void purchaseContinue();

  // ---------------- pegs and bucket (GameLogicScoring.cpp) ----------------
  void createBouncePegs();
  // The running popups of a peg and a bucket slot (one per tag), at level-layer points.
  void showBouncerScore(engine::Vec2 at, int points, int pegTag);
  void showBucketScore(engine::Vec2 at, int points, int slotTag);
  void addOneBounceBubble();
  void removeOneBounceBubble();
  // A falling ball that can no longer reach a slot counts as landed, with no points.
  void updateFallingBalls();

  // ---------------- end of a level (GameLogicLevelEnd.cpp) ----------------
  void doGameWin();
  void unlockBooster();
  void facebookShareProcess();
  void startLifeTimer();
  void updateLife(float dt);
  // The one change of lives of the level (clamped, notifications after); saves nothing.
  void addUserLife(int n);
  // Leaving before the first shot (not through the retry dialog): the life the start took
  // comes back, saved without the mirror. Nothing when the start took none.
  void giveBackLifeOnExit();
  void onExit();
  // The host of the HUD calls around the shot; a host that draws nothing sets none.
  void setPlayScreen(PlayScreen* screen) { playScreen = screen; }
  PlayScreen& play() const;

  // ---------------- teaching and input gating (GameLogicTeach.cpp) ----------------
  // Every switch of the six input groups goes through here (the gating table of
  // InputGating); the board group is `toucheEnabled`.
  void gate(teach::GatingOp op);
  bool isTouchEnabled() const { return toucheEnabled; }
  // The level screen hands over its HUD for the teaching, once the HUD exists.
  void createTeaching(teach::TeachView& view);
  void doTeach();
  void doTextTeach(bool showArrow, engine::Vec2 position, const std::string& direction);
  void continueTeach();
  void processTeach();

  // ---------------- rules around the shot (GameLogicRuleHooks.cpp) ----------------
  void addScore(int points);
  void checkGameWin();
  void checkGameFinish();
  void levelWin();
  void levelFail();
  void chargeSkill(int colour);
  void fillSkill(const std::string& skillName);
  void processSkillBubble(board::GridCell cell);
  void explodeSkillBubbles();
  void processColorBubble(board::GridCell cell);
  void dragonEggRemove(board::GridCell cell);
  void updateScore();
  void updateSkill();
  void takeLevelLife();
  // A falling ball lands in a bucket slot (tag 101..105) or hits a peg (tag 11..16).
  void processBubbleInBucket(engine::Node& ball, engine::Node& slot);
  void processBubbleHitAddScorePeg(engine::Node& ball, engine::Node& peg);
  board::GameRuleView ruleState() const;
  bool hasBubble() const;

  // ================= the level state =================
  engine::Node& scene;
  BoardScreen& screen;
  std::weak_ptr<engine::PhysicsWorld> physicsWorld;
  // The level's one source of chance: seeded once by `create`, it draws every colour,
  // kick and choice of the board.
  engine::Random random;
  uint64_t seed = 0;
  int level = 0;

  // Level data.
  std::string gameMode;
  int bubbleNum = 0;
  int goalNumTotal = 0;
  int goalNum = 0;
  long long star1Score = 0;
  long long star2Score = 0;
  long long star3Score = 0;
  std::vector<std::string> boosterTable;
  std::vector<long long> skillTable;
  std::vector<long long> skillChargeNumTable;
  std::vector<long long> bubbleSequnce;
  LevelGrid lvMap;
  int lvTotalRowNum = 0;
  int currentRowTotal = 0;
  int bubbleColorNum = 0;
  std::set<int> bubbleColorSet;

  // Board.
  BubbleTable bubbleTable;
  std::shared_ptr<engine::Node> bubbleNode;
  std::shared_ptr<engine::Sprite> lineSprite;
  std::shared_ptr<Bucket> bucket;
  std::vector<board::GridCell> cloudBubbleList;
  std::map<int, int> groupColor;
  board::ColorList colorList{board::NoColor, board::NoColor, board::NoColor};
  int colorOffset = 1;
  int collectableBubbleNum = 0;
  int moveRow = 0;

  // Launcher.
  BubbleRef readyBubble;
  engine::Vec2 readyBubblePos;
  std::array<BubbleRef, 2> shootBubbleList;  // [0] the next, [1] the one after (three-ball)
  int shootCount = 0;

  // Flow of a shot.
  bool bubbleShot = false;
  bool canShootBubble = true;
  bool guideLineOk = false;
  bool changingBubble = false;
  bool changingColor = false;
  bool changingSkillBubble = false;
  bool initMoving = false;
  std::shared_ptr<engine::Action> initMovingAction;
  engine::Vec2 initMoveEnd;            // where the opening scroll ends
  std::function<void()> initMoveDone;  // its end, run once however often it is sped up
  double bubbleMoveSpeedFactor = 1;
  bool bubblesMoving = false;
  bool bubblesMovingUp = false;
  bool bubbleMatched = false;
  int removeCount = 0;
  int bubbleHitMoveCount = 0;
  int droppingBubbleCount = 0;
  int collectingCount = 0;
  bool breakLock = false;
  int breakLockGroup = -1;
  bool hitDeathBubble = false;
  std::shared_ptr<engine::ParticleSystem> deathBubbleEmitter;
  bool levelComplete = false;
  bool gameWin = false;
  bool gameFail = false;
  bool winDropBubblesDone = false;
  bool purchaseTimeout = false;
  bool moveLeft10Displayed = false;
  bool moveLeft5Displayed = false;
  int simCount = 0;
  bool showGuideLine = false;
  // A drop pass is running: a scroll asked for meanwhile waits for its end.
  bool dropPassRunning = false;
  bool scrollAskedDuringDrop = false;

  // Score.
  long long score = 0;
  long long showScore = 0;
  double percent = 0;
  double showPercent = 0;
  bool star1Set = false;
  bool star2Set = false;
  bool star3Set = false;
  int combo = 0;
  int bounceBubbleCount = 0;
  std::map<int, std::shared_ptr<engine::Node>> bouncerScoreLabel;
  std::map<int, std::shared_ptr<engine::Node>> bucketScoreLabel;

  // Boosters and skills.
  bool colorBallUsed = false;
  bool dragonEggUsed = false;
  bool guideLineUsed = false;
  bool threeBallUsed = false;
  bool skillUsed = false;
  bool btnSkillUsed = false;
  int useSkillNum = 0;
  std::array<std::string, 4> skillMap{"Fire", "Flash", "Ice", "Wind"};

  // Skill buttons, by colour index - 1 (Fire, Flash, Ice, Wind): the HUD shows them.
  struct SkillButton {
    bool offered = false;  // the level offers the skill (`charged` has a value)
    bool charged = false;
    int currBubbleCount = 0;
    int need = 0;  // charge count from the level sheet
  };
  std::array<SkillButton, 4> skillBtnTable;

  // Pegs, balls and the end of the level.
  std::shared_ptr<BouncePegs> bouncePegs;
  std::vector<std::weak_ptr<Bubble>> fallingBalls;
  bool shootRestBubblesScheduler = false;  // the 0.01 s reward timer runs
  bool updateLifeSchedulerEntry = false;   // the 1 s life timer runs
  bool levelEndBooked = false;             // doGameWin has run: it runs once
  std::unique_ptr<LevelLives> levelLives;
  PlayScreen* playScreen = nullptr;

  // Teaching and input.
  teach::InputGates inputGates;
  std::unique_ptr<teach::LevelTeaching> levelTeaching;
  bool statusShowGameGoal = true;
  bool teaching = true;
  bool teachText = false;
  bool toucheEnabled = true;

  int lvStarNum = 0;
  // Written by the HUD's score bar and the booster buttons; not reset by initGameData.
  double p1 = 0;
  double p2 = 0;
  double p3 = 0;
  bool teachBoosterUsed = false;

  // Aim.
  engine::Vec2 simStartPos;
  float simMoveX = 0;  // the aim's offsets from the start to the touch in the game rectangle
  float simMoveY = 0;
  engine::Vec2 simShootVec;
  int brokenLineCount = 0;
  engine::Vec2 brokenPoint;
  int guideLinePointRow = 0;  // the hit cell; 0 when the path reached the top line
  int guideLinePointCol = 0;
  int prevGuideLinePointRow = 0;  // the landing cell of the next shot
  int prevGuideLinePointCol = 0;
  std::unique_ptr<AimDots> aimDots;

  // Flight.
  BubbleRef shootingBubble;
  int shootBubbleBrokenCount = 0;
  engine::Vec2 shootLandingPoint;  // the landed shot's board-node point: the ripple's centre

  // Matching and landing scans.
  std::vector<board::MatchEntry> bubbleMatchTable;
  std::vector<board::GridCell> hitSkillBubbleTable;
};

// The seed rule: the number written by the first six characters of the reversed decimal
// text of the time in epoch seconds (its last six digits, in reverse order).
uint64_t levelSeed(long long epochSeconds);
