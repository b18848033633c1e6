#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Conf/DesignSize.h"
#include "Lib/Log.h"

namespace engine {
class Random;
class Settings;
}  // namespace engine

// One booster or skill: its texts, pictures, shop prices and unlock level.
struct BoosterRecord {
  std::string Name;                  // display name
  std::string Desc;                  // one line for the shops
  std::string Type;                  // "Skill" for the four skills, "Booster" otherwise
  std::string Icon;                  // sprite frame
  std::string Icon_Gray;             // greyed tray picture (start boosters only)
  int Price = 0;                     // diamonds per unit (per fill for a skill)
  std::array<int, 4> BuyCount{};     // units in each pack of the booster shop
  std::array<int, 4> BuyDiscount{};  // whole percentages off each pack
  int UnlockLevel = 0;               // the first win of this level unlocks the name
  int InitNum = 0;                   // stock of a fresh save
};

// One diamond pack of the shop.
struct ShopRecord {
  int DiamondNum = 0;
  double Price = 0;       // money added to MoneyPayed
  std::string ShowPrice;  // text on the pack's button
};

// One timed-sale kind.
struct SuperSaleRecord {
  int DiamondNum = 0;
  double Price = 0;
  std::string ShowPrice;
  std::string Discount;  // shown unchanged on the sale dialog
};

// One field of the prize wheel: odd places minutes of unlimited lives, even places diamonds.
struct LotteryGiftRecord {
  int Num = 0;
  int Probability = 0;  // whole percent; the eight add up to 100
  std::string Icon;
};

struct MapLockRecord {
  int Level = 0;  // the last level before the lock
};

struct OpenGraphObjectRecord {
  std::string OBJECT_ID;
};

struct GraphTeachRecord {
  std::string Text;
  std::string PicName;    // picture file
  bool Continue = false;  // a text teaching of the same level follows
};

struct TextTeachRecord {
  std::string Text;
  std::string PicName;  // sprite frame of the pointing arrow
};

struct StartBoosterTeachRecord {
  std::string Text;
};

struct StoryPage {
  std::string Char;  // "Cat", "Princess" or "Dragon"
  std::string Text;
};

using StoryRecord = std::vector<StoryPage>;

// The game's static configuration. Every field keeps the name the rest of the game knows
// it by; the defaults are the shipped values. Built once at start-up by buildConfig and
// read-only afterwards.
struct ConfigTable {
  // Save key: every saved value is enciphered with it, so it must never change between
  // versions. Read from the settings file ("saveKey"); this is the default.
  std::string TEA_KEY = "Pk7!mRw2#Lt9qZx4";

  // Development switches (all off when shipped). LOG_LEVEL: 4 verbose .. 0 error.
  int LOG_LEVEL = Log::kDefaultLevel;
  bool TEST_MODE = false;
  bool FREE_PURCHASE = false;
  bool SHOW_ALL_BOOSTER = false;
  bool NO_LIFE = false;
  bool TMP_CHANGE_ACTIVE = false;
  bool BOSS_KEY = false;
  bool BOSS_KEY1 = false;
  bool UNLIMITED_DIAMOND = false;
  bool PhysicsWorldDEBUGDRAW_ALL = false;
  bool RESTORE_DATA = false;

  // Feature switches and thresholds (times in seconds).
  bool SILENCE = false;
  bool SHOW_STORY = true;
  bool DISPLAY_AD = true;
  bool SHOW_START_CROSS_PROMOTION = false;
  int VIDEO_AD_START_LEVEL = 18;
  int LOTTERY_START_LEVEL = 15;
  int LOTTERY_REWARD_VIDEO_AD_CDTM = 600;
  int LIFEUSEUP_REWARD_VIDEO_AD_CDTM = 1800;
  int ONSALE_START_LEVEL = 15;
  int ONSALE_TM = 21600;
  int ONSALE_WAIT_TM = 86400;  // 86400 x k, k drawn from 1..3 once when the table is built
  std::string TargetAccount = "Quorvel";

  // Player values and limits.
  int USER_INIT_GOLD = 30;
  int USER_INIT_LEVEL = 1;
  int USER_INIT_LIFE = 5;
  int USER_INIT_LIFE_TOTAL = 5;
  int LIFE_TOTAL = 5;
  int LEVEL_TOTAL = 195;

  // Prices in diamonds.
  int BUY_ONE_LIFE_PRICE = 2;
  int PURCHASE_CONTINUE_PRICE = 12;
  int PURCHASE_CONTINUE_DISCOUNT_PRICE = 10;
  int UnlockPrice = 15;

  // Timers (seconds).
  int LIFE_RECOVER_TM = 1800;
  int EPISODE_UNLOCK_TM = 86400;
  int EpisodeUnlockTM = 86400;

  // Drawing orders and the dim mask.
  int UI_ZORDER = 100;
  int GAME_UI_Z = 100;
  int UI_BLACK_MASK_Z = 120;
  int DLG_Z = 200;
  int SETTING_Z = 5;
  int BLACK_MASK_ALPHA = 120;  // 0..255

  // World map geometry (points).
  int MAP_MAX_FRAME = 14;
  int FIRST_MAP_HEIGHT = 620;
  int COMMON_MAP_HEIGHT = 720;
  int MAP_PRELOAD_FRAME = 2;
  int MAP_WIDTH = 720;
  int MAP_HEIGHT = 8800;
  int INIT_MAP_X = 0;
  int INIT_MAP_Y = 0;
  int DESIGN_HEIGHT = static_cast<int>(kDesignHeight);

  // Level screen.
  int GRAVITY = -1000;  // points per second squared
  int EDGEBOX_TAG = 3;
  int GAP_NODE_TAG = 20;  // the bucket rims': a tag no contact rule claims
  int RANK_DLG_OFFSET = -225;

  // Coarse ranges of the bubble flag code.
  int BUBBLE_START = 1;
  int BUBBLE_END = 299;
  int ICE_BUBBLE_START = 1001;
  int ICE_BUBBLE_END = 1299;

  // Data records.
  std::map<std::string, BoosterRecord> Booster;      // the six boosters and the four skills
  std::map<std::string, ShopRecord> Shop;            // "Diamond1".."Diamond6"
  std::map<std::string, SuperSaleRecord> SuperSale;  // "Sale1".."Sale4"
  int OnSaleType = 4;
  std::vector<LotteryGiftRecord> LotteryGift;                // exactly 8, wheel order
  std::vector<MapLockRecord> MapLockInfo;                    // map order
  std::vector<OpenGraphObjectRecord> UnlockOpenGraphObject;  // parallel to MapLockInfo
  std::string LifeGraphObjectID;
  std::map<std::string, GraphTeachRecord> GraphTeach;  // keyed by the level as text
  std::map<std::string, TextTeachRecord> TextTeach;
  std::map<std::string, StartBoosterTeachRecord> StartBoosterTeach;
  std::map<int, bool> HardLevels;  // hard levels only
  std::vector<int> RateLevels;
  int StartBoosterNum = 2;
  int StartBoosterTrayNum = 2;
  std::string UnlockIn;
  std::vector<StoryRecord> Story;

  // The record of a booster or skill name, or nullptr.
  const BoosterRecord* findBooster(const std::string& name) const;
  // Tutorial records of a level; nullptr when the level has none.
  const GraphTeachRecord* graphTeachFor(int level) const;
  const TextTeachRecord* textTeachFor(int level) const;
  const StartBoosterTeachRecord* startBoosterTeachFor(int level) const;
  bool isHardLevel(int level) const;
};

// The shipped table with every data record filled in; ONSALE_WAIT_TM is 86400 (k = 1).
ConfigTable makeDefaultConfig();

// Builds the run's table: the shipped values, the save key from the settings and the
// one draw of ONSALE_WAIT_TM. Called once at start-up, before any game code reads Config.
void buildConfig(const engine::Settings& settings, engine::Random& random);

// The run's table (shipped values until buildConfig runs). Read it from code that runs
// after start-up began, never from another static initialiser.
extern const ConfigTable& Config;

// Diamond price of pack `pack` (0..3) of a booster: floor(Price x BuyCount x (1 - discount)).
int boosterPackPrice(const BoosterRecord& booster, int pack);

// Tests change switches through this guard; the previous table comes back when it ends.
class ScopedConfigOverride final {
 public:
  explicit ScopedConfigOverride(const ConfigTable& replacement);
  ~ScopedConfigOverride();
  ScopedConfigOverride(const ScopedConfigOverride&) = delete;
  ScopedConfigOverride& operator=(const ScopedConfigOverride&) = delete;

 private:
  ConfigTable saved_;
};
