#include "Common/progress/User.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "Common/progress/GameSaver.h"
#include "Common/progress/ProgressMirror.h"
#include "Common/progress/SaveKeys.h"
#include "Conf/Achievements.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "engine/base/Clock.h"

namespace {

constexpr int kAchievementTypes = ::Achievements::TYPE_COUNT;
// One loading step per this many level records.
constexpr int kLevelsPerStep = 5;

const char* const kBoosterStocks[] = {"ThreeBall", "GuideLine", "ColorBall",
                                      "DragonEgg", "Add5Ball",  "GoldBall"};

template <typename Int>
std::optional<Int> wholeNumber(double value) {
  // Out of the field's range is as unreadable as no number at all.
  if (!std::isfinite(value) || value < static_cast<double>(std::numeric_limits<Int>::min()) ||
      value > static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::nullopt;
  }
  return static_cast<Int>(value);
}

}  // namespace

std::vector<int> catalogueAchievementLevels() {
  std::vector<int> counts;
  for (int g = 1; g <= Achievements::typeCount(); ++g)
    counts.push_back(Achievements::levelCount(g));
  return counts;
}

int boosterInitNum(const ConfigTable& config, const std::string& name) {
  const BoosterRecord* record = config.findBooster(name);
  return record ? record->InitNum : 0;
}

User::User(GameSaver& saver, LevelList& levels, const engine::Clock& clock,
           const ConfigTable& config, std::vector<int> achievementLevels)
    : saver_(saver),
      levels_(levels),
      clock_(clock),
      config_(config),
      achievementLevels_(std::move(achievementLevels)) {
  achievementLevels_.resize(kAchievementTypes, 0);
  for (int i = 1; i <= static_cast<int>(config_.MapLockInfo.size()); ++i)
    MapLockUnlocked[i] = false;
  for (int i = 1; i <= static_cast<int>(config_.RateLevels.size()); ++i) ShowRate[i] = true;
  for (int g = 1; g <= kAchievementTypes; ++g) Achievement[g] = 1;
  buildAchievementEntries();
  registerFields();
  saver_.bindFacebookId(&FacebookID);
}

User::~User() {
  // A newer record may already have bound its own id.
  if (saver_.boundFacebookId() == &FacebookID) saver_.bindFacebookId(nullptr);
}

void User::registerFields() {
  auto add = [this](const std::string& key, auto* field) { fields_[key] = FieldRef(field); };
  add("Level", &Level);
  add("StarNum", &StarNum);
  add("FirstEnter", &FirstEnter);
  add("LastLevel", &LastLevel);
  add("MapX", &MapX);
  add("MapY", &MapY);
  for (auto& [i, open] : MapLockUnlocked) add(mapLockUnlockedKey(i), &open);
  add("UnlockStartTime", &UnlockStartTime);
  add("CurrentLock", &CurrentLock);
  add("ConnectedFacebook", &ConnectedFacebook);
  add("ProgressSynced", &ProgressSynced);
  add("Gold", &Gold);
  add("MoneyPayed", &MoneyPayed);
  add("OnSaleStartTM", &OnSaleStartTM);
  add("OnSaleWaitStartTM", &OnSaleWaitStartTM);
  add("OnSaleType", &OnSaleType);
  add("FreshManSalePurchased", &FreshManSalePurchased);
  add("FristTimeShowSuperSale", &FristTimeShowSuperSale);
  add("Life", &Life);
  add("LifeTotal", &LifeTotal);
  add("LifeConsumeTime", &LifeConsumeTime);
  add("UnlimitedLife", &UnlimitedLife);
  add("UnlimitedLifeStartTM", &UnlimitedLifeStartTM);
  add("UnlimitedLifeTM", &UnlimitedLifeTM);
  add("SendLifeCount", &SendLifeCount);
  add("ThreeBall", &ThreeBall);
  add("GuideLine", &GuideLine);
  add("ColorBall", &ColorBall);
  add("DragonEgg", &DragonEgg);
  add("Add5Ball", &Add5Ball);
  add("GoldBall", &GoldBall);
  add("ThreeBallUnlocked", &ThreeBallUnlocked);
  add("GuideLineUnlocked", &GuideLineUnlocked);
  add("ColorBallUnlocked", &ColorBallUnlocked);
  add("Add5BallUnlocked", &Add5BallUnlocked);
  add("GoldBallUnlocked", &GoldBallUnlocked);
  add("DragonEggUnlocked", &DragonEggUnlocked);
  add("IceUnlocked", &IceUnlocked);
  add("FireUnlocked", &FireUnlocked);
  add("WindUnlocked", &WindUnlocked);
  add("FlashUnlocked", &FlashUnlocked);
  for (auto& [g, level] : Achievement) add(achievementKey(g), &level);
  add("ShootBubbleNum", &ShootBubbleNum);
  add("UseSkillNum", &UseSkillNum);
  add("SaveBabyNum", &SaveBabyNum);
  add("Attendence", &Attendence);
  add("LoginStartTM", &LoginStartTM);
  add("LastLoginTM", &LastLoginTM);
  add("LoginCount", &LoginCount);
  add("Music", &Music);
  add("Sound", &Sound);
  add("Rated", &Rated);
  for (auto& [i, show] : ShowRate) add(showRateKey(i), &show);
  add("ShowAdmobInterstitialAd", &ShowAdmobInterstitialAd);
  add("WinAdmobProbability", &WinAdmobProbability);
  add("WinAdmobProbability1", &WinAdmobProbability1);
  add("WinAdmobProbability2", &WinAdmobProbability2);
  add("WinAdmobProbability3", &WinAdmobProbability3);
  add("FailAdmobProbability", &FailAdmobProbability);
  add("ShowAddBubbleVideo", &ShowAddBubbleVideo);
  add("EnableCrossPromotion", &EnableCrossPromotion);
  add("EnterGamePromotion", &EnterGamePromotion);
  add("EnterGamePromotionProbability", &EnterGamePromotionProbability);
  add("AdStartLevel", &AdStartLevel);
  add("DisableGame", &DisableGame);
  add("BeskDisable", &BeskDisable);
  add("NumberOfLotteryChancePerDay", &NumberOfLotteryChancePerDay);
  add("NumberOfLotteryUsedToday", &NumberOfLotteryUsedToday);
  add("LotteryRewardVideoPlayTM", &LotteryRewardVideoPlayTM);
  add("LifeUseupRewardVideoPlayTM", &LifeUseupRewardVideoPlayTM);
  add("OpenCrossPromotion", &OpenCrossPromotion);
  add("RewardCrossPromotion", &RewardCrossPromotion);
  add("RecNoGold", &RecNoGold);
  add("RecNoLife", &RecNoLife);
  add("RetryTime", &RetryTime);
  add("FaceBookLoginRewarded", &FaceBookLoginRewarded);
  add("LastShowWinSaleLevel", &LastShowWinSaleLevel);
  add("ShowWinSaleRate", &ShowWinSaleRate);
  add("WinSale1Bought", &WinSale1Bought);
  add("WinSale2Bought", &WinSale2Bought);
  add("WinSale3Bought", &WinSale3Bought);
  add("TeachAdd5BallDone", &TeachAdd5BallDone);
  add("TeachGoldBallDone", &TeachGoldBallDone);
  add("GuideAchievementDone", &GuideAchievementDone);
  add("LastIsland", &LastIsland);
  add("CurrentIsland", &CurrentIsland);
}

std::optional<User::FieldRef> User::findField(const std::string& key) const {
  if (auto it = fields_.find(key); it != fields_.end()) return it->second;
  const auto flag = achievementFlagOfKey(key);
  if (!flag) return std::nullopt;
  // The record's fields are its own to set, as those registered above are.
  auto& entries = const_cast<User*>(this)->Achievements;
  auto entry = entries.find({flag->type, flag->level});
  if (entry == entries.end()) return std::nullopt;
  return FieldRef(flag->achieved ? &entry->second.achieved : &entry->second.rewarded);
}

bool User::hasField(const std::string& key) const {
  return findField(key).has_value();
}

User::FieldKind User::fieldKind(const std::string& key) const {
  const auto ref = findField(key);
  if (!ref) return FieldKind::None;
  return std::visit(
      [](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t>) return FieldKind::Int;
        if constexpr (std::is_same_v<T, double>) return FieldKind::Float;
        if constexpr (std::is_same_v<T, std::string>) return FieldKind::Text;
      },
      *ref);
}

std::string User::fieldText(const std::string& key) const {
  const auto ref = findField(key);
  if (!ref) return {};
  return std::visit([](auto* p) { return SaveValue(*p).text(); }, *ref);
}

bool User::setField(const std::string& key, const SaveValue& value) {
  const auto ref = findField(key);
  if (!ref) return false;
  return std::visit(
      [&value](auto* field) {
        using T = std::remove_pointer_t<decltype(field)>;
        const auto& v = value.variant();
        if constexpr (std::is_same_v<T, bool>) {
          if (auto* b = std::get_if<bool>(&v)) return *field = *b, true;
        } else if constexpr (std::is_same_v<T, std::string>) {
          if (auto* s = std::get_if<std::string>(&v)) return *field = *s, true;
        } else {
          std::optional<double> number;
          if (auto* n = std::get_if<int64_t>(&v)) number = static_cast<double>(*n);
          if (auto* d = std::get_if<double>(&v)) number = *d;
          if (!number) return false;
          if constexpr (std::is_same_v<T, double>) {
            *field = *number;
            return true;
          } else {
            auto whole = wholeNumber<T>(*number);
            if (whole) *field = *whole;
            return whole.has_value();
          }
        }
        return false;
      },
      *ref);
}

void User::saveAndSet(const std::string& key, const SaveValue& value, SaveFlags flags) {
  saver_.save(key, value, flags);
  if (!hasField(key)) {
    Log::w("User: %s is saved but is no field of the player record", key.c_str());
  } else if (!setField(key, value)) {
    Log::w("User: %s is saved as \"%s\", which its field cannot hold", key.c_str(),
           value.text().c_str());
  }
}

void User::saveBool(const std::string& key, bool value, SaveFlags flags) {
  saveAndSet(key, value, flags);
}

void User::saveInt(const std::string& key, int64_t value, SaveFlags flags) {
  saveAndSet(key, value, flags);
}

void User::saveFloat(const std::string& key, double value, SaveFlags flags) {
  saveAndSet(key, value, flags);
}

void User::saveString(const std::string& key, const std::string& value, SaveFlags flags) {
  saveAndSet(key, value, flags);
}

bool User::takeRead(const std::string& key, const SaveValue& read) {
  if (!hasField(key)) {
    Log::w("User: %s is read but is no field of the player record", key.c_str());
    return true;
  }
  return setField(key, read);
}

void User::takeDefault(const std::string& key, const SaveValue& fallback) {
  // Missing, unreadable or out of the field's range: the default, written back unflushed.
  setField(key, fallback);
  saver_.save(key, fallback, SaveFlags::localBatch());
}

void User::readBool(const std::string& key, bool fallback) {
  auto read = saver_.readBool(key);
  if (!read || !takeRead(key, *read)) takeDefault(key, fallback);
}

void User::readInt(const std::string& key, int64_t fallback) {
  auto read = saver_.readInt(key);
  if (!read || !takeRead(key, *read)) takeDefault(key, fallback);
}

void User::readFloat(const std::string& key, double fallback) {
  auto read = saver_.readFloat(key);
  if (!read || !takeRead(key, *read)) takeDefault(key, fallback);
}

void User::readString(const std::string& key, const std::string& fallback) {
  auto read = saver_.readString(key);
  if (!read || !takeRead(key, *read)) takeDefault(key, fallback);
}

// ---------------------------------------------------------------------------------------
// Start-up

bool User::saveDataExists() {
  if (auto flag = saver_.readBool(kSaveDataExistKey)) return *flag;
  if (!saver_.isStored(kSaveDataExistKey)) return false;
  // Present but unreadable. Only a store that lost this one value still reads its other
  // keys; treating it as a first run would overwrite the player's whole progress.
  static const char* const kProbes[] = {"Level",   "Gold",       "Life",       "LifeTotal",
                                        "StarNum", "FirstEnter", "LastLoginTM"};
  for (const char* key : kProbes) {
    if (saver_.readString(key)) {
      Log::w("User: %s is unreadable but the save reads back; loading it", kSaveDataExistKey);
      saver_.saveBool(kSaveDataExistKey, true, SaveFlags::localBatch());
      return true;
    }
  }
  Log::w("User: %s and the whole save are unreadable; starting a new save", kSaveDataExistKey);
  return false;
}

template <typename T>
void User::writeNew(const std::string& key, T& field, T value) {
  field = value;
  saver_.save(key, SaveValue(value), SaveFlags::localBatch());
}

void User::appendLevelSteps(std::vector<std::function<void()>>& steps, bool firstRun) {
  // One step after every fifth level; a remainder joins the step that follows.
  for (int first = 1; first + kLevelsPerStep - 1 <= config_.LEVEL_TOTAL; first += kLevelsPerStep) {
    const int last = first + kLevelsPerStep - 1;
    steps.push_back([this, first, last, firstRun] {
      if (firstRun) {
        if (first == 1) beginFirstRun();
        createLevelRecords(first, last);
      } else {
        loadLevelRecords(first, last);
      }
    });
  }
}

void User::beginFirstRun() {
  StarNum = 0;
  Level = 1;
  levels_.clear();
}

void User::createLevelRecords(int first, int last) {
  for (int i = first; i <= last; ++i) {
    LevelRecord r;
    // A test build opens every level but the first; the map opens level 1 itself.
    r.locked = !(config_.TEST_MODE && i >= 2);
    levels_.push_back(r);
  }
}

void User::loadLevelRecords(int first, int last) {
  for (int i = first; i <= last; ++i) {
    LevelRecord r = readLevelRecord(saver_, i);
    levels_.push_back(r);
    StarNum += r.star;
  }
}

int User::levelRemainderStart() const {
  return config_.LEVEL_TOTAL - config_.LEVEL_TOTAL % kLevelsPerStep + 1;
}

std::vector<std::function<void()>> User::firstRunSteps(int& currentLevel) {
  std::vector<std::function<void()>> steps;
  appendLevelSteps(steps, /*firstRun=*/true);
  const bool noFullStep = steps.empty();
  steps.push_back([this, noFullStep] {
    if (noFullStep) beginFirstRun();
    createLevelRecords(levelRemainderStart(), config_.LEVEL_TOTAL);
    firstRunStepPlayer();
  });
  steps.push_back([this] { firstRunStepEconomy(); });
  steps.push_back([this] { firstRunStepTeach(); });
  steps.push_back([this] { firstRunStepUnlocks(); });
  steps.push_back([this] { firstRunStepSkills(); });
  steps.push_back([this] { firstRunStepAchievements(); });
  steps.push_back([this, &currentLevel] { firstRunStepLast(currentLevel); });
  return steps;
}

void User::resetMapLockSlots() {
  mapLock.clear();
  for (int i = 1; i <= static_cast<int>(config_.MapLockInfo.size()); ++i) mapLock[i] = {};
}

void User::firstRunStepPlayer() {
  resetMapLockSlots();
  for (auto& [i, open] : MapLockUnlocked) writeNew(mapLockUnlockedKey(i), open, false);
  writeNew("ProgressSynced", ProgressSynced, false);
  writeNew("MapX", MapX, static_cast<double>(config_.INIT_MAP_X));
  writeNew("MapY", MapY, static_cast<double>(config_.INIT_MAP_Y));
  writeNew("Gold", Gold, config_.USER_INIT_GOLD);
  writeNew("StarNum", StarNum, 0);
  writeNew("ConnectedFacebook", ConnectedFacebook, false);
  writeNew("Level", Level, config_.USER_INIT_LEVEL);
  writeNew("Life", Life, config_.USER_INIT_LIFE);
  writeNew("LifeTotal", LifeTotal, config_.USER_INIT_LIFE_TOTAL);
  writeNew("FirstEnter", FirstEnter, true);
  writeNew("LifeConsumeTime", LifeConsumeTime, int64_t{-1});
  writeNew("UnlimitedLife", UnlimitedLife, false);
  writeNew("UnlimitedLifeStartTM", UnlimitedLifeStartTM, int64_t{-1});
  writeNew("UnlimitedLifeTM", UnlimitedLifeTM, int64_t{-1});
  writeNew("FaceBookLoginRewarded", FaceBookLoginRewarded, false);
  writeNew("RetryTime", RetryTime, 0);
  writeNew("LastLevel", LastLevel, 1);
  writeNew("LastIsland", LastIsland, 1);
  writeNew("RecNoGold", RecNoGold, false);
  writeNew("RecNoLife", RecNoLife, false);
  CurrentIsland = 1;
}

void User::firstRunStepEconomy() {
  writeNew("MoneyPayed", MoneyPayed, 0.0);
  writeNew("WinSale1Bought", WinSale1Bought, false);
  writeNew("WinSale2Bought", WinSale2Bought, false);
  writeNew("WinSale3Bought", WinSale3Bought, false);
  writeNew("LastShowWinSaleLevel", LastShowWinSaleLevel, -1);
  writeNew("ShowWinSaleRate", ShowWinSaleRate, 5);
  writeNew("Music", Music, true);
  writeNew("Sound", Sound, true);
  for (const char* name : kBoosterStocks) {
    int& stock = *std::get<int*>(*findField(name));
    writeNew(name, stock, boosterInitNum(config_, name));
  }
}

void User::firstRunStepTeach() {
  writeNew("TeachAdd5BallDone", TeachAdd5BallDone, false);
  writeNew("TeachGoldBallDone", TeachGoldBallDone, false);
  writeNew("GuideAchievementDone", GuideAchievementDone, false);
}

void User::firstRunStepUnlocks() {
  writeNew("ThreeBallUnlocked", ThreeBallUnlocked, false);
  writeNew("GuideLineUnlocked", GuideLineUnlocked, false);
  writeNew("ColorBallUnlocked", ColorBallUnlocked, false);
  writeNew("Add5BallUnlocked", Add5BallUnlocked, false);
  writeNew("GoldBallUnlocked", GoldBallUnlocked, false);
  writeNew("DragonEggUnlocked", DragonEggUnlocked, false);
  writeNew("SendLifeCount", SendLifeCount, 0);
  writeNew("ShootBubbleNum", ShootBubbleNum, 0);
  writeNew("UseSkillNum", UseSkillNum, 0);
  writeNew("SaveBabyNum", SaveBabyNum, 0);
}

void User::firstRunStepSkills() {
  writeNew("IceUnlocked", IceUnlocked, false);
  writeNew("FireUnlocked", FireUnlocked, false);
  writeNew("WindUnlocked", WindUnlocked, false);
  writeNew("FlashUnlocked", FlashUnlocked, false);
  for (auto& [g, level] : Achievement) writeNew(achievementKey(g), level, 1);
  writeNew("LoginCount", LoginCount, 0);
}

void User::buildAchievementEntries() {
  Achievements.clear();
  for (int g = 1; g <= kAchievementTypes; ++g) {
    for (int s = 1; s <= achievementLevels_[g - 1]; ++s) Achievements[{g, s}] = {};
  }
}

void User::firstRunStepAchievements() {
  buildAchievementEntries();
  for (const auto& [gs, entry] : Achievements) {
    saver_.saveBool(achievementAchievedKey(gs.first, gs.second), false, SaveFlags::localBatch());
    saver_.saveBool(achievementRewardedKey(gs.first, gs.second), false, SaveFlags::localBatch());
  }
}

void User::firstRunStepLast(int& currentLevel) {
  const int64_t now = clock_.epochSeconds();
  writeNew("Rated", Rated, false);
  for (auto& [i, show] : ShowRate) writeNew(showRateKey(i), show, true);
  writeNew("LoginStartTM", LoginStartTM, now);
  writeNew("LastLoginTM", LastLoginTM, now);
  writeNew("Attendence", Attendence, 1);
  writeNew("OnSaleStartTM", OnSaleStartTM, int64_t{-1});
  writeNew("OnSaleWaitStartTM", OnSaleWaitStartTM, int64_t{-1});
  writeNew("OnSaleType", OnSaleType, -1);
  writeNew("FreshManSalePurchased", FreshManSalePurchased, false);
  writeNew("FristTimeShowSuperSale", FristTimeShowSuperSale, true);
  writeNew("ShowAdmobInterstitialAd", ShowAdmobInterstitialAd, true);
  writeNew("WinAdmobProbability", WinAdmobProbability, 30);
  writeNew("WinAdmobProbability1", WinAdmobProbability1, 30);
  writeNew("WinAdmobProbability2", WinAdmobProbability2, 50);
  writeNew("WinAdmobProbability3", WinAdmobProbability3, 100);
  writeNew("FailAdmobProbability", FailAdmobProbability, 70);
  writeNew("ShowAddBubbleVideo", ShowAddBubbleVideo, true);
  writeNew("EnableCrossPromotion", EnableCrossPromotion, false);
  writeNew("EnterGamePromotion", EnterGamePromotion, false);
  writeNew("EnterGamePromotionProbability", EnterGamePromotionProbability, 0);
  writeNew("AdStartLevel", AdStartLevel, 7);
  writeNew("DisableGame", DisableGame, false);
  writeNew("BeskDisable", BeskDisable, false);
  writeNew("NumberOfLotteryChancePerDay", NumberOfLotteryChancePerDay, 5);
  writeNew("OpenCrossPromotion", OpenCrossPromotion, false);
  writeNew("RewardCrossPromotion", RewardCrossPromotion, false);
  writeNew("NumberOfLotteryUsedToday", NumberOfLotteryUsedToday, std::string());
  writeNew("LotteryRewardVideoPlayTM", LotteryRewardVideoPlayTM, int64_t{-1});
  writeNew("LifeUseupRewardVideoPlayTM", LifeUseupRewardVideoPlayTM, int64_t{-1});
  writeNew("UnlockStartTime", UnlockStartTime, int64_t{-1});
  writeNew("CurrentLock", CurrentLock, -1);
  saver_.saveBool(kSaveDataExistKey, true, SaveFlags::localBatch());
  currentLevel = 1;
}

std::vector<std::function<void()>> User::loadSteps(int& currentLevel) {
  std::vector<std::function<void()>> steps;
  steps.push_back([this, &currentLevel] {
    levels_.clear();
    readBool("ProgressSynced", true);
    readInt("Gold", 0);
    readInt("StarNum", 0);
    readInt("Level", 1);
    currentLevel = Level;
    readInt("Life", 0);
    readInt("LifeTotal", 5);
    readInt("LifeConsumeTime", -1);
    readBool("FirstEnter", false);
    readFloat("MapX", config_.INIT_MAP_X);
    readFloat("MapY", config_.INIT_MAP_Y);
    readInt("LastLevel", 1);
    readInt("LastIsland", 1);
    readBool("ConnectedFacebook", false);
  });
  steps.push_back([this] {
    for (int g = 1; g <= kAchievementTypes; ++g) readInt(achievementKey(g), 1);
    buildAchievementEntries();
    for (const auto& [gs, entry] : Achievements) {
      readBool(achievementAchievedKey(gs.first, gs.second), false);
      readBool(achievementRewardedKey(gs.first, gs.second), false);
    }
  });
  steps.push_back([this] {
    for (auto& [i, show] : ShowRate) readBool(showRateKey(i), true);
    readInt("SendLifeCount", 0);
    readInt("UseSkillNum", 0);
    readInt("ShootBubbleNum", 0);
    readInt("SaveBabyNum", 0);
    readBool("ThreeBallUnlocked", true);
    readBool("GuideLineUnlocked", true);
    readBool("ColorBallUnlocked", true);
    readBool("Add5BallUnlocked", true);
    readBool("GoldBallUnlocked", true);
    const BoosterRecord* egg = config_.findBooster("DragonEgg");
    const int eggLevel = egg ? egg->UnlockLevel : 0;
    readBool("DragonEggUnlocked", Level > eggLevel + 1);
  });
  steps.push_back([this] {
    const int64_t now = clock_.epochSeconds();
    readBool("IceUnlocked", true);
    readBool("FireUnlocked", true);
    readBool("WindUnlocked", true);
    readBool("FlashUnlocked", true);
    for (const char* name : kBoosterStocks) readInt(name, std::string(name) == "DragonEgg" ? 1 : 0);
    readInt("LoginStartTM", now);
    readInt("LastLoginTM", now);
    readInt("Attendence", 1);
    readInt("OnSaleStartTM", -1);
    readInt("OnSaleWaitStartTM", -1);
    readInt("OnSaleType", -1);
    readBool("Music", true);
    readBool("Sound", true);
    readBool("Rated", false);
    readBool("WinSale1Bought", true);
    readBool("WinSale2Bought", true);
    readBool("WinSale3Bought", true);
    readInt("LastShowWinSaleLevel", -1);
    readInt("ShowWinSaleRate", 20);
  });
  steps.push_back([this] {
    readInt("MoneyPayed", 0);
    readInt("CurrentIsland", 1);
    readBool("UnlimitedLife", false);
    readInt("UnlimitedLifeStartTM", -1);
    readInt("UnlimitedLifeTM", -1);
    readBool("RecNoGold", false);
    readBool("RecNoLife", false);
    readBool("FaceBookLoginRewarded", true);
    readInt("RetryTime", 0);
    // Rebuilt from the level records below; the stored total is never trusted.
    StarNum = 0;
  });
  appendLevelSteps(steps, /*firstRun=*/false);
  steps.push_back([this] {
    loadLevelRecords(levelRemainderStart(), config_.LEVEL_TOTAL);
    resetMapLockSlots();
    for (auto& [i, open] : MapLockUnlocked) readBool(mapLockUnlockedKey(i), false);
    readBool("TeachAdd5BallDone", true);
    readBool("TeachGoldBallDone", true);
    readBool("GuideAchievementDone", false);
  });
  steps.push_back([this] {
    readBool("FreshManSalePurchased", false);
    readBool("FristTimeShowSuperSale", false);
    readBool("ShowAdmobInterstitialAd", true);
    readInt("WinAdmobProbability", 30);
    readInt("WinAdmobProbability1", 30);
    readInt("WinAdmobProbability2", 50);
    readInt("WinAdmobProbability3", 100);
    readInt("FailAdmobProbability", 70);
    readBool("ShowAddBubbleVideo", true);
    readBool("EnableCrossPromotion", false);
    readBool("EnterGamePromotion", false);
    readInt("EnterGamePromotionProbability", 0);
    readInt("AdStartLevel", 7);
    readBool("DisableGame", false);
    readBool("BeskDisable", false);
    readInt("NumberOfLotteryChancePerDay", 5);
    readBool("OpenCrossPromotion", false);
    readBool("RewardCrossPromotion", false);
    readString("NumberOfLotteryUsedToday", "");
    readInt("LotteryRewardVideoPlayTM", -1);
    readInt("LifeUseupRewardVideoPlayTM", -1);
    readInt("UnlockStartTime", -1);
    readInt("CurrentLock", -1);
    readInt("LoginCount", 999);
  });
  return steps;
}

void User::createNewSave(int& currentLevel) {
  for (auto& step : firstRunSteps(currentLevel)) step();
}

void User::loadSave(int& currentLevel) {
  for (auto& step : loadSteps(currentLevel)) step();
}

// ---------------------------------------------------------------------------------------
// The score server

void User::restoreData(const std::map<std::string, std::string>& record,
                       const std::function<void()>& onRestored) {
  if (!config_.RESTORE_DATA) return;
  std::map<int, int> stars;
  std::map<int, int> highScores;
  int applied = 0;
  for (const auto& [key, text] : record) {
    // Only the keys that the whole-record upload sends, each parsed by its own type.
    if (auto level = levelOfKey(key, "Star")) {
      if (auto n = parseSavedNumber(text); n && wholeNumber<int>(*n)) {
        stars[*level] = static_cast<int>(*n);
        saver_.saveInt(key, static_cast<int>(*n), SaveFlags::localOnly());
        ++applied;
        continue;
      }
    } else if (auto level2 = levelOfKey(key, "HighScore")) {
      if (auto n = parseSavedNumber(text); n && wholeNumber<int>(*n)) {
        highScores[*level2] = static_cast<int>(*n);
        saver_.saveInt(key, static_cast<int>(*n), SaveFlags::localOnly());
        ++applied;
        continue;
      }
    } else if (auto value = parseFieldText(key, text)) {
      saveAndSet(key, *value, SaveFlags::localOnly());
      ++applied;
      continue;
    }
    Log::w("User: restored key %s with \"%s\" is skipped", key.c_str(), text.c_str());
  }
  const int top = std::min(Level, levels_.size());
  if (!record.empty()) {
    for (int i = 1; i <= top; ++i) {
      auto star = stars.find(i);
      auto score = highScores.find(i);
      levels_.at(i).star = star == stars.end() ? 0 : star->second;
      levels_.at(i).highScore = score == highScores.end() ? -1 : score->second;
    }
  }
  for (int i = 1; i < top; ++i) {
    saveLevelLocked(saver_, levels_, i, false, SaveFlags::localOnly());
    saveLevelPassed(saver_, levels_, i, true, SaveFlags::localOnly());
  }
  if (levels_.has(Level)) saveLevelLocked(saver_, levels_, Level, false, SaveFlags::localOnly());
  for (int i = std::max(Level + 1, 1); i <= levels_.size(); ++i) levels_.at(i).locked = true;
  saveBool("FirstEnter", false, SaveFlags::localOnly());
  saver_.flush();
  Log::i("User: restored %d keys from the score server", applied);
  if (onRestored) onRestored();
}

std::optional<int> User::levelOfKey(const std::string& key, const std::string& field) const {
  if (key.size() <= 1 + field.size() || key[0] != 'L') return std::nullopt;
  if (key.compare(key.size() - field.size(), field.size(), field) != 0) return std::nullopt;
  const std::string digits = key.substr(1, key.size() - 1 - field.size());
  if (digits.empty() || digits.size() > 4 || digits[0] == '0') return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const int level = std::stoi(digits);
  if (level > config_.LEVEL_TOTAL) return std::nullopt;
  return level;
}

std::optional<SaveValue> User::parseFieldText(const std::string& key,
                                              const std::string& text) const {
  switch (fieldKind(key)) {
    case FieldKind::Bool:
      if (text == "true") return SaveValue(true);
      if (text == "false") return SaveValue(false);
      return std::nullopt;
    case FieldKind::Int: {
      auto n = parseSavedNumber(text);
      if (!n || !wholeNumber<int64_t>(*n) || *n != std::trunc(*n)) return std::nullopt;
      return SaveValue(static_cast<int64_t>(*n));
    }
    case FieldKind::Float: {
      auto n = parseSavedNumber(text);
      if (!n) return std::nullopt;
      return SaveValue(*n);
    }
    case FieldKind::Text:
      return SaveValue(text);
    case FieldKind::None:
      break;
  }
  return std::nullopt;
}

std::string User::uploadRecord() const {
  static const char* const kKeys[] = {
      "ProgressSynced",
      "Level",
      "Gold",
      "FirstEnter",
      "Life",
      "LifeTotal",
      "LifeConsumeTime",
      "MapX",
      "MapY",
      "LastLevel",
      "MoneyPayed",
      "RetryTime",
      "ThreeBall",
      "GuideLine",
      "ColorBall",
      "DragonEgg",
      "Add5Ball",
      "GoldBall",
      "Add10Ball",
      "OnSaleStartTM",
      "OnSaleWaitStartTM",
      "OnSaleType",
      "Music",
      "Sound",
      "Rated",
      "ShowRate1",
      "ShowRate2",
      "LastShowWinSaleLevel",
      "ShowWinSaleRate",
      "FreshManSalePurchased",
      "FristTimeShowSuperSale",
      "UnlimitedLife",
      "UnlimitedLifeStartTM",
      "UnlimitedLifeTM",
      "RecNoGold",
      "RecNoLife",
      "FaceBookLoginRewarded",
      "RewardCrossPromotion",
      "ThreeBallUnlocked",
      "GuideLineUnlocked",
      "ColorBallUnlocked",
      "Add5BallUnlocked",
      "GoldBallUnlocked",
      "IceUnlocked",
      "FireUnlocked",
      "WindUnlocked",
      "FlashUnlocked",
  };
  nlohmann::json record = nlohmann::json::object();
  for (const char* key : kKeys) {
    // A key without a field (Add10Ball) goes as a missing value.
    record[key] = hasField(key) ? fieldText(key) : SaveValue().text();
  }
  const int top = std::min(Level, levels_.size());
  for (int i = 1; i <= top; ++i) {
    record[levelStarKey(i)] = SaveValue(levels_.at(i).star).text();
    record[levelHighScoreKey(i)] = SaveValue(levels_.at(i).highScore).text();
  }
  return record.dump();
}

void User::uploadData() {
  if (FacebookID.empty()) return;
  ProgressMirror* mirror = saver_.mirror();
  if (!mirror) return;
  mirror->saveAllData(FacebookID, uploadRecord());
}
