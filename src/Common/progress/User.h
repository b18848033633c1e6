#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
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

class FieldValue;
class GameSaver;

// The number of levels of each achievement type of the catalogue, type 1 first.
std::vector<int> catalogueAchievementLevels();

// The one player record of the run. Every saved field is stored under a key equal to its
// name, as the field table (UserFields.h) lists it; the transient fields beside them are
// never saved. A field changes together with a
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

  // ---- Saved fields: their keys, new-save values and defaults are the field table's
  // (Common/progress/UserFields.cpp); the constructor gives each its new-save value. ----
  // Progress and map.
  int Level{};
  int StarNum{};  // rebuilt from the level records at every load
  bool FirstEnter{};
  int LastLevel{};
  double MapX{};
  double MapY{};
  std::map<int, bool> MapLockUnlocked;  // "MapLock<i>Unlocked", one per episode lock, i from 1
  int64_t UnlockStartTime{};
  int CurrentLock{};
  // Facebook.
  bool ConnectedFacebook{};
  bool ProgressSynced{};
  // Diamonds and sales.
  int Gold{};
  double MoneyPayed{};
  int64_t OnSaleStartTM{};
  int64_t OnSaleWaitStartTM{};
  int OnSaleType{};
  bool FreshManSalePurchased{};
  bool FristTimeShowSuperSale{};
  // Lives.
  int Life{};
  int LifeTotal{};
  int64_t LifeConsumeTime{};
  bool UnlimitedLife{};
  int64_t UnlimitedLifeStartTM{};
  int64_t UnlimitedLifeTM{};
  int SendLifeCount{};
  // Booster stocks.
  int ThreeBall{}, GuideLine{}, ColorBall{}, DragonEgg{}, Add5Ball{}, GoldBall{};
  // Unlock flags.
  bool ThreeBallUnlocked{}, GuideLineUnlocked{}, ColorBallUnlocked{}, Add5BallUnlocked{},
      GoldBallUnlocked{}, DragonEggUnlocked{};
  bool IceUnlocked{}, FireUnlocked{}, WindUnlocked{}, FlashUnlocked{};
  // Achievements and starts.
  std::map<int, int> Achievement;  // "Achievement<g>", g = 1..8: the level reached
  int ShootBubbleNum{};
  int UseSkillNum{};
  int SaveBabyNum{};
  int Attendence{};
  int64_t LoginStartTM{};
  int64_t LastLoginTM{};
  int LoginCount{};
  // Settings and rating.
  bool Music{};
  bool Sound{};
  bool Rated{};
  std::map<int, bool> ShowRate;  // "ShowRate<i>", one per rating level, i from 1
  // Remote configuration.
  bool ShowAdmobInterstitialAd{};
  int WinAdmobProbability{};
  int WinAdmobProbability1{};
  int WinAdmobProbability2{};
  int WinAdmobProbability3{};
  int FailAdmobProbability{};
  bool ShowAddBubbleVideo{};
  bool EnableCrossPromotion{};
  bool EnterGamePromotion{};
  int EnterGamePromotionProbability{};
  int AdStartLevel{};
  bool DisableGame{};
  bool BeskDisable{};
  int NumberOfLotteryChancePerDay{};
  // Ads, prize wheel, promotion and one-time events.
  std::string NumberOfLotteryUsedToday;
  int64_t LotteryRewardVideoPlayTM{};
  int64_t LifeUseupRewardVideoPlayTM{};
  bool OpenCrossPromotion{};
  bool RewardCrossPromotion{};
  bool RecNoGold{};
  bool RecNoLife{};
  // Kept for the whole-record upload or for nothing at all.
  int RetryTime{};
  bool FaceBookLoginRewarded{};
  int LastShowWinSaleLevel{};
  int ShowWinSaleRate{};
  bool WinSale1Bought{}, WinSale2Bought{}, WinSale3Bought{};
  bool TeachAdd5BallDone{}, TeachGoldBallDone{};
  bool GuideAchievementDone{};
  int LastIsland{};
  int CurrentIsland{};  // not written by a new save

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
  const engine::Clock& clock() const { return clock_; }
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
  // The value as the field holds it (its kind, in its range), or nothing when it cannot;
  // setField is false and leaves the field alone then.
  std::optional<SaveValue> fitted(const std::string& key, const SaveValue& value) const;
  bool setField(const std::string& key, const SaveValue& value);
  void saveAndSet(const std::string& key, const SaveValue& value, SaveFlags flags);
  // False when the read value does not fit the field.
  bool takeRead(const std::string& key, const SaveValue& read);
  void takeDefault(const std::string& key, const SaveValue& fallback);
  // The start-up orders: each key (or family) of the field table in turn, with its new-save
  // value or its stored value (the table's default when missing).
  void forEachKey(std::initializer_list<const char*> names,
                  const std::function<void(const std::string& key, const FieldValue& newSave,
                                           const FieldValue& fallback)>& visit);
  void writeNewFields(std::initializer_list<const char*> keys);
  void readFields(std::initializer_list<const char*> keys);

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
