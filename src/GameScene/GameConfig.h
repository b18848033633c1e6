#pragma once

// Constants of the bubble board, read by name and never changed at run time. Lengths are
// design units (the 720 x 1280 surface, y up); speeds are per frame at 60 frames a second
// unless they say otherwise.
namespace GameConfig {

// Grid geometry.
inline constexpr int BubbleDiameter = 60;  // width of a cell
inline constexpr int BubbleRadius = 30;    // radius of a bubble; half-row shift of wide rows
inline constexpr int BubbleRowOffect = 6;  // overlap of two rows: rows stand 54 apart
inline constexpr int BubbleRowHeight = BubbleDiameter - BubbleRowOffect;  // 54
inline constexpr int MaxCol = 12;              // cells of a wide (odd) row; narrow rows hold 11
inline constexpr int MaxRow = 12;              // rows of the visible grid
inline constexpr int BubbleStartPos = 580;     // board-node y of row 12's centres
inline constexpr int BubbleTopLinePos = 1174;  // y of row 1's centres on a board at home
static_assert(BubbleTopLinePos == BubbleStartPos + (MaxRow - 1) * BubbleRowHeight);
inline constexpr int TouchBottom = 400;  // touches below this y neither aim nor shoot

// Speeds and the aiming line.
inline constexpr int BUBBLE_SHOOT_SPEED = 24;                // units a shot flies per frame
inline constexpr int GUIDELINE_SIM_SPEED = 30;               // step of the aim simulation
inline constexpr double GUIDE_LINE_POINT_SHOOT_SPEED = 1.5;  // units an aiming dot moves per frame
inline constexpr int GUIDE_LINE_GAP = 60;                    // units between aiming dots
inline constexpr int GuidelinePointNum = 50;                 // dots in each pool
inline constexpr int BubbleMoveBackSpeed = 200;              // units per second of a board scroll
inline constexpr int RewardShootSpeed = 800;                 // units per second of a reward ball
inline constexpr double MOVE_DISTANCE = 24.0;             // starting strength of the landing ripple
inline constexpr double MOVE_DISTANCE_PLUS = 8.0;         // ripple move, and strength lost per ring
inline constexpr double BUBBLE_REMOVE_DELAY_BASE = 0.01;  // seconds between pops of one match
inline constexpr double BubbleFriction = 0.2;             // friction of every bubble body

// Launcher.
// Level-layer centre of the launcher's ready slot, where every aim starts; the launcher
// layout stands its slot 1 here.
inline constexpr float ReadyBubblePosX = 360;
inline constexpr float ReadyBubblePosY = 250;
static_assert(ReadyBubblePosY < TouchBottom, "every touch that may aim points upwards");
inline constexpr int RandomBubbleFlag = 99;       // flag code of a random-colour bubble
inline constexpr double WaitBubble1Scale = 0.92;  // the next waiting bubble
inline constexpr double WaitBubble2Scale = 0.75;  // second waiting bubble of three-ball mode

// Scores, in points. Peg hits score base + count score x the hits the ball made before.
inline constexpr int HitPegScore = 50;
inline constexpr int HitPegCountScore = 10;
inline constexpr int HitGoldPegScore = 100;  // with the GoldBall start booster
inline constexpr int HitGoldPegCountScore = 20;
inline constexpr int SCORE_BAR_OFFSET = 1;  // factor on the star marks of the score bar
inline constexpr int StandardBubbleScore = 10;
inline constexpr int AnimalBubbleScore = 500;
inline constexpr int IronBubbleScore = 50;
inline constexpr int ThornBubbleScore = 80;
inline constexpr int IceBubbleScore = 30;
inline constexpr int SkillBubbleScore = 50;
inline constexpr int VaryBubbleScore = 30;
inline constexpr int AddBubbleScore = 20;  // also the skill-charge bubble
inline constexpr int DecBubbleScore = 20;
inline constexpr int CrystalBubbleScore = 30;
inline constexpr int ChainBubbleScore = 100;
inline constexpr int LockBubbleScore = 100;
inline constexpr int StarBubbleScore = 500;
inline constexpr int CloudBubbleScore = 50;
inline constexpr int SkillRemoveScore = 250;  // any bubble a skill removes, instead of its own
inline constexpr int CoolScore = 1000;        // a drop of 10-19 bubbles
inline constexpr int GreatScore = 3000;       // 20-29
inline constexpr int AmazingScore = 5000;     // 30 or more

// Physics routing tags.
inline constexpr int GENERAL_BUBBLE_TAG = 5;  // board and launcher bubbles
inline constexpr int DROP_BUBBLE_TAG = 6;     // falling and reward balls
inline constexpr int ABSTUCT_TAG = 10;        // the six bounce pegs are tagged 11 to 16
inline constexpr int BUCKET_TAG = 100;        // the bucket slots are tagged 101 to 105

// Z-orders of the level layer, all counted from the board node's.
inline constexpr int BubbleZOrder = 10;

}  // namespace GameConfig
