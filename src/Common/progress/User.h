#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Common/progress/AchievementEntry.h"
#include "Common/progress/LevelRecord.h"
#include "Common/progress/SaveFlags.h"
#include "Common/progress/SaveValue.h"
#include "Conf/Config.h"

namespace engine {
class Clock;
class Node;
}  // namespace engine

class GameSaver;

// The number of levels of each achievement type of the catalogue, type 1 first.
std::vector<int> catalogueAchievementLevels();

// The one player record of the run. Every saved field is stored under a key equal to its
// name; the transient fields beside them are never saved. A field changes together with a
// save of its key: through the save operations here, or by setting it and saving the key
// through GameSaver directly.
class User final {
 public:
  // `achievementLevels[g - 1]` is the number of levels of achievement type g (8 types);
  // by default the catalogue's.
  User(GameSaver& saver, LevelList& levels, const engine::Clock& clock,
       const ConfigTable& config = Config,
       std::vector<int> achievementLevels = catalogueAchievementLevels());
  ~User();
  User(const User&) = delete;
  User& operator=(const User&) = delete;

  // ---- Saved fields (first-run value / default of a missing or unreadable key) ----
  // Progress and map.
  int Level = 1;                        // 1 / 1
  int StarNum = 0;                      // 0 / 0; rebuilt from the level records at every load
  bool FirstEnter = true;               // true / false
  int LastLevel = 1;                    // 1 / 1
  double MapX = 0;                      // INIT_MAP_X / the same
  double MapY = 0;                      // INIT_MAP_Y / the same
  std::map<int, bool> MapLockUnlocked;  // "MapLock<i>Unlocked", i from 1; false / false
  int64_t UnlockStartTime = -1;         // -1 / -1
  int CurrentLock = -1;                 // -1 / -1
  // Facebook.
  bool ConnectedFacebook = false;  // false / false
  bool ProgressSynced = false;     // false / true
  // Diamonds and sales.
  int Gold = 30;                       // USER_INIT_GOLD / 0
  double MoneyPayed = 0;               // 0 / 0
  int64_t OnSaleStartTM = -1;          // -1 / -1
  int64_t OnSaleWaitStartTM = -1;      // -1 / -1
  int OnSaleType = -1;                 // -1 / -1
  bool FreshManSalePurchased = false;  // false / false
  bool FristTimeShowSuperSale = true;  // true / false
  // Lives.
  int Life = 5;                       // USER_INIT_LIFE / 0
  int LifeTotal = 5;                  // USER_INIT_LIFE_TOTAL / 5
  int64_t LifeConsumeTime = -1;       // -1 / -1
  bool UnlimitedLife = false;         // false / false
  int64_t UnlimitedLifeStartTM = -1;  // -1 / -1
  int64_t UnlimitedLifeTM = -1;       // -1 / -1
  int SendLifeCount = 0;              // 0 / 0
  // Booster stocks: InitNum / 0, the dragon egg InitNum / 1.
  int ThreeBall = 0, GuideLine = 0, ColorBall = 0, DragonEgg = 0, Add5Ball = 0, GoldBall = 0;
  // Unlock flags: false / true; the dragon egg's default depends on Level.
  bool ThreeBallUnlocked = false, GuideLineUnlocked = false, ColorBallUnlocked = false,
       Add5BallUnlocked = false, GoldBallUnlocked = false, DragonEggUnlocked = false;
  bool IceUnlocked = false, FireUnlocked = false, WindUnlocked = false, FlashUnlocked = false;
  // Achievements and starts.
  std::map<int, int> Achievement;  // "Achievement<g>", g = 1..8: 1 / 1
  int ShootBubbleNum = 0;          // 0 / 0
  int UseSkillNum = 0;             // 0 / 0
  int SaveBabyNum = 0;             // 0 / 0
  int Attendence = 1;              // 1 / 1
  int64_t LoginStartTM = 0;        // now / now
  int64_t LastLoginTM = 0;         // now / now
  int LoginCount = 0;              // 0 / 999
  // Settings and rating.
  bool Music = true;             // true / true
  bool Sound = true;             // true / true
  bool Rated = false;            // false / false
  std::map<int, bool> ShowRate;  // "ShowRate<i>", i from 1: true / true
  // Remote configuration (first run and missing alike).
  bool ShowAdmobInterstitialAd = true;
  int WinAdmobProbability = 30;
  int WinAdmobProbability1 = 30;
  int WinAdmobProbability2 = 50;
  int WinAdmobProbability3 = 100;
  int FailAdmobProbability = 70;
  bool ShowAddBubbleVideo = true;
  bool EnableCrossPromotion = false;
  bool EnterGamePromotion = false;
  int EnterGamePromotionProbability = 0;
  int AdStartLevel = 7;
  bool DisableGame = false;
  bool BeskDisable = false;
  int NumberOfLotteryChancePerDay = 5;
  // Ads, prize wheel, promotion and one-time events.
  std::string NumberOfLotteryUsedToday;     // "" / ""
  int64_t LotteryRewardVideoPlayTM = -1;    // -1 / -1
  int64_t LifeUseupRewardVideoPlayTM = -1;  // -1 / -1
  bool OpenCrossPromotion = false;          // false / false
  bool RewardCrossPromotion = false;        // false / false
  bool RecNoGold = false;                   // false / false
  bool RecNoLife = false;                   // false / false
  // Kept for the whole-record upload or for nothing at all.
  int RetryTime = 0;                                                            // 0 / 0
  bool FaceBookLoginRewarded = false;                                           // false / true
  int LastShowWinSaleLevel = -1;                                                // -1 / -1
  int ShowWinSaleRate = 5;                                                      // 5 / 20
  bool WinSale1Bought = false, WinSale2Bought = false, WinSale3Bought = false;  // false / true
  bool TeachAdd5BallDone = false, TeachGoldBallDone = false;                    // false / true
  bool GuideAchievementDone = false;                                            // false / false
  int LastIsland = 1;                                                           // 1 / 1
  int CurrentIsland = 1;  // not written by a first run / 1

  // Per achievement type g and level s: achieved and rewarded as saved, progress in memory.
  std::map<std::pair<int, int>, AchievementEntry> Achievements;

  // ---- Transient fields (never saved) ----
  struct FriendInfo {
    std::string name;
    std::string url;
  };
  std::string FacebookID;  // empty while unknown: then no save is mirrored
  std::string ImageUrl;
  std::map<std::string, FriendInfo> friendsList;  // Facebook id -> name and picture
  int numberOfFriends = 0;
  bool loginFromRankDialog = false;
  bool paying = false;
  std::string purchasingBooster;
  std::string from;  // "MainScene", "GameScene" or "WorldScene"
  bool IsRetry = false;
  bool MoveMade = false;
  bool LevelFirstPass = false;
  bool moveForward = false;
  bool ShowEpisodeLockDlg = false;
  bool ShowCrossPromotionDialog = false;
  bool TeachBuyFireSKill = false;
  bool Add5BallSelected = false;
  bool GoldBallSelected = false;
  // The player's place among the friends on the level entered, and the friend standing at
  // that level (set by the level entry dialog); none when unknown.
  struct EnterFriend {
    std::string id;
    std::string name;
    std::string url;
  };
  std::optional<int> myEnterRanking;
  std::optional<EnterFriend> myEnterFriend;
  std::set<std::string> RequestIdOidSet;
  // One slot per episode lock (1 ..), emptied by each start-up procedure; the map node puts
  // the lock's button and particle node in it. Not owned: the map node keeps them.
  struct MapLockNodes {
    std::weak_ptr<engine::Node> lock;
    std::weak_ptr<engine::Node> particleNode;
  };
  std::map<int, MapLockNodes> mapLock;
  // The player's flag on the map and the node holding the player's picture (the map node's).
  std::weak_ptr<engine::Node> userFlag;
  std::weak_ptr<engine::Node> userFlagImageNode;

  // ---- Save operations: save under the key through GameSaver, then set the field ----
  void saveBool(const std::string& key, bool value, SaveFlags flags = {});
  void saveInt(const std::string& key, int64_t value, SaveFlags flags = {});
  void saveFloat(const std::string& key, double value, SaveFlags flags = {});
  void saveString(const std::string& key, const std::string& value, SaveFlags flags = {});

  // ---- Read operations: the stored value, or the default, written back (no mirror, no
  // flush). Used by the loading of an existing save.
  void readBool(const std::string& key, bool fallback);
  void readInt(const std::string& key, int64_t fallback);
  void readFloat(const std::string& key, double fallback);
  void readString(const std::string& key, const std::string& fallback);

  // The field saved under `key`, as its saved text; empty when no field has that name.
  std::string fieldText(const std::string& key) const;
  bool hasField(const std::string& key) const;
  enum class FieldKind { None, Bool, Int, Float, Text };
  FieldKind fieldKind(const std::string& key) const;

  // ---- Start-up ----
  // Decides by "SAVE_DATA_EXIST": true = load the existing save, false = first run. A key
  // that is present but unreadable keeps an existing save whose other keys still read.
  bool saveDataExists();
  // One function per loading step; the splash runs one per frame. Both set
  // `currentLevel` (gCurrentLevel) as they go.
  std::vector<std::function<void()>> firstRunSteps(int& currentLevel);
  std::vector<std::function<void()>> loadSteps(int& currentLevel);
  // All steps at once.
  void createNewSave(int& currentLevel);
  void loadSave(int& currentLevel);

  // ---- The score server ----
  // Applies a record fetched from the score server; does nothing while RESTORE_DATA is
  // off. `onRestored` redraws the running screen from the restored values.
  void restoreData(const std::map<std::string, std::string>& record,
                   const std::function<void()>& onRestored = {});
  // The whole record as the score server keeps it: a JSON object of texts.
  std::string uploadRecord() const;
  // Sends uploadRecord() to the mirror; nothing without a Facebook id.
  void uploadData();

  const ConfigTable& config() const { return config_; }
  GameSaver& saver() { return saver_; }
  LevelList& levels() { return levels_; }
  const LevelList& levels() const { return levels_; }
  const std::vector<int>& achievementLevels() const { return achievementLevels_; }

 private:
  using FieldRef = std::variant<bool*, int*, int64_t*, double*, std::string*>;
  void registerFields();
  // Achievement flags are looked up in `Achievements` when asked: the start-up empties and
  // refills it, so the record holds no pointer into it.
  std::optional<FieldRef> findField(const std::string& key) const;
  // False when the field cannot hold the value (another kind, out of range).
  bool setField(const std::string& key, const SaveValue& value);
  void saveAndSet(const std::string& key, const SaveValue& value, SaveFlags flags);
  // False when the read value does not fit the field.
  bool takeRead(const std::string& key, const SaveValue& read);
  void takeDefault(const std::string& key, const SaveValue& fallback);
  template <typename T>
  void writeNew(const std::string& key, T& field, T value);

  void appendLevelSteps(std::vector<std::function<void()>>& steps, bool firstRun);
  void beginFirstRun();
  void createLevelRecords(int first, int last);
  void loadLevelRecords(int first, int last);
  int levelRemainderStart() const;
  void resetMapLockSlots();
  void firstRunStepPlayer();
  void firstRunStepEconomy();
  void firstRunStepTeach();
  void firstRunStepUnlocks();
  void firstRunStepSkills();
  void firstRunStepAchievements();
  // One empty entry for every type and level of the catalogue.
  void buildAchievementEntries();
  void firstRunStepLast(int& currentLevel);

  // The level of a key "L<i><field>" within the level total.
  std::optional<int> levelOfKey(const std::string& key, const std::string& field) const;
  // A restored text parsed by the type of the field it names; nothing when it does not fit.
  std::optional<SaveValue> parseFieldText(const std::string& key, const std::string& text) const;

  GameSaver& saver_;
  LevelList& levels_;
  const engine::Clock& clock_;
  const ConfigTable& config_;
  std::vector<int> achievementLevels_;
  std::map<std::string, FieldRef> fields_;
};

// The first-run value of a booster's stock: InitNum of its record, 0 without one.
int boosterInitNum(const ConfigTable& config, const std::string& name);
