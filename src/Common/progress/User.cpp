/*
 * Keeps the player's record in memory in step with the save. A table of named fields is turned
 * into a map from key to member address, and saving, loading and uploading by key go through that
 * map. A start-up is a list of steps to run in order: the first-run steps write the values of a
 * new save, while the load steps read the stored ones and put defaults where a value is missing or
 * does not fit. Both append level records in ascending order, and their field writes are batched,
 * so a flush has to follow. Restoring from the score server works on the level records that a
 * start-up leaves.
 */
#include "Common/progress/User.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "Common/progress/GameSaver.h"
#include "Common/progress/ProgressMirror.h"
#include "Common/progress/SaveKeys.h"
#include "Common/progress/UserFields.h"
#include "Conf/Achievements.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "engine/base/Clock.h"

namespace {

// Inside User's methods the bare name Achievements means the member that holds the flags, so the
// global one is named in full here.
constexpr int kAchievementTypes = ::Achievements::TYPE_COUNT;
// One loading step per this many level records.
constexpr int kLevelsPerStep = 5;

// The values the remote configuration sets, written and read together by both start-ups.
constexpr std::initializer_list<const char*> kRemoteFields = {"ShowAdmobInterstitialAd",
                                                              "WinAdmobProbability",
                                                              "WinAdmobProbability1",
                                                              "WinAdmobProbability2",
                                                              "WinAdmobProbability3",
                                                              "FailAdmobProbability",
                                                              "ShowAddBubbleVideo",
                                                              "EnableCrossPromotion",
                                                              "EnterGamePromotion",
                                                              "EnterGamePromotionProbability",
                                                              "AdStartLevel",
                                                              "DisableGame",
                                                              "BeskDisable",
                                                              "NumberOfLotteryChancePerDay"};

// Cuts the fraction toward zero, so 3.7 gives 3 and -2.5 gives -2. NaN and the infinities give
// nothing. The range is tested before the cast because casting a double that does not fit is
// undefined behaviour.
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

// Groups are numbered from 1 but the result is indexed from 0: the level count of group g is at g
// - 1, which is how buildAchievementEntries() reads it.
std::vector<int> catalogueAchievementLevels() {
  std::vector<int> counts;
  for (int g = 1; g <= Achievements::typeCount(); ++g)
    counts.push_back(Achievements::levelCount(g));
  return counts;
}

// A booster that the configuration does not list starts with none.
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
  // Pads a short list with zeros and cuts a long one, so buildAchievementEntries() can index it by
  // every group. A padded group simply has no levels and gets no flags.
  achievementLevels_.resize(kAchievementTypes, 0);
  // The numbered families get their entries here, before registerFields(), which registers a key
  // for each entry it finds and would register none for an empty family.
  for (int i = 1; i <= static_cast<int>(config_.MapLockInfo.size()); ++i)
    MapLockUnlocked[i] = false;
  for (int i = 1; i <= static_cast<int>(config_.RateLevels.size()); ++i) ShowRate[i] = true;
  for (int g = 1; g <= kAchievementTypes; ++g) Achievement[g] = 1;
  buildAchievementEntries();
  registerFields();
  // Before any start-up the record holds what a new save would write.
  for (const UserField& f : userFields()) setField(f.key, f.newSave.of(*this, f.key));
  // The saver is given the address of the id and not its text, so the binding must not outlive
  // this record; the destructor takes it back.
  saver_.bindFacebookId(&FacebookID);
}

User::~User() {
  // A newer record may already have bound its own id.
  if (saver_.boundFacebookId() == &FacebookID) saver_.bindFacebookId(nullptr);
}

// Fills the key map with the addresses of this object's own members and of the entries in its
// numbered families. Those entries must therefore stay in place for as long as the record lives:
// erasing one would leave its key pointing at freed memory.
void User::registerFields() {
  for (const UserField& f : userFields()) {
    fields_[f.key] =
        std::visit([this](auto member) { return FieldRef(&(this->*member)); }, f.member);
  }
  for (const UserFieldFamily& family : userFieldFamilies()) {
    std::visit(
        [&](auto member) {
          for (auto& [i, field] : this->*member) fields_[family.key(i)] = FieldRef(&field);
        },
        family.member);
  }
}

// Looks in the registered fields first, then tries the key as an achievement flag. The flags are
// not registered because buildAchievementEntries() clears and remakes their entries, which would
// leave stored addresses dangling; they are looked up afresh on each call. A well-formed flag key
// for a group or level without an entry finds nothing.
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

// int and int64_t fields share the kind Int; the difference in range is applied later, when
// fittedTo() converts the value for the actual field type.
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

// Gives the text that a save of the field's present value would have, and an empty string for an
// unknown key. As an empty text field gives the same, callers that must tell the two apart ask
// hasField() first.
std::string User::fieldText(const std::string& key) const {
  const auto ref = findField(key);
  if (!ref) return {};
  return std::visit([](auto* p) { return SaveValue(*p).text(); }, *ref);
}

namespace {

// The field's own type and range decide: a number goes into a number field whose range holds
// it (a whole-number field keeps its whole part), a boolean or a text only into a field of
// that kind.
template <typename T>
std::optional<T> fittedTo(const SaveValue& value) {
  const auto& v = value.variant();
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    if (auto* exact = std::get_if<T>(&v)) return *exact;
    return std::nullopt;
  } else {
    // Both number kinds are brought to double before the field's range is checked. A boolean or a
    // text leaves this empty and is refused, so true never becomes 1 and "5" never becomes 5.
    std::optional<double> number;
    if (auto* n = std::get_if<int64_t>(&v)) number = static_cast<double>(*n);
    if (auto* d = std::get_if<double>(&v)) number = *d;
    if (!number) return std::nullopt;
    if constexpr (std::is_same_v<T, double>) {
      return *number;
    } else {
      return wholeNumber<T>(*number);
    }
  }
}

}  // namespace

std::optional<SaveValue> User::fitted(const std::string& key, const SaveValue& value) const {
  const auto ref = findField(key);
  if (!ref) return std::nullopt;
  return std::visit(
      [&value](auto* field) -> std::optional<SaveValue> {
        if (auto v = fittedTo<std::remove_pointer_t<decltype(field)>>(value)) return SaveValue(*v);
        return std::nullopt;
      },
      *ref);
}

// Returns false and leaves the field as it was when the key is unknown or the value does not fit.
// Nothing is stored here; saveAndSet() does both.
bool User::setField(const std::string& key, const SaveValue& value) {
  const auto ref = findField(key);
  if (!ref) return false;
  return std::visit(
      [&value](auto* field) {
        auto v = fittedTo<std::remove_pointer_t<decltype(field)>>(value);
        if (v) *field = *v;
        return v.has_value();
      },
      *ref);
}

// A key without a field is still saved, with a warning, because there is no field type to check it
// against. For a known field the fitted value goes both to the store and to the member: 2.7 for an
// int field is stored as "2" and the member becomes 2.
void User::saveAndSet(const std::string& key, const SaveValue& value, SaveFlags flags) {
  if (!hasField(key)) {
    Log::w("User: %s is saved but is no field of the player record", key.c_str());
    saver_.save(key, value, flags);
    return;
  }
  // Checked before it is stored, so the store never holds what the field does not: a value
  // of another kind or out of range is refused, a fraction in a whole-number field is cut.
  const auto stored = fitted(key, value);
  if (!stored) {
    Log::w("User: %s is not saved: its field cannot hold \"%s\"", key.c_str(),
           value.text().c_str());
    return;
  }
  saver_.save(key, *stored, flags);
  // Cannot be refused, since the value has already been through the same conversion in fitted().
  setField(key, *stored);
}

// This and the three savers below only fix the kind of the value; saveAndSet() still fits it to
// the field, so saveFloat() on a whole-number field drops the fraction.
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

// Tells the caller whether the value that was read can stand. An unknown key answers true,
// although nothing is set, so that the stored value is not overwritten with a default; false means
// the field refused the value.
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

// The four readers share one pattern: a value that is missing, or that takeRead() refuses, is
// replaced by the fallback in the field and in the store, so the next start finds a usable value.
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
  // A readable flag decides alone, even when it says false. Only a flag that is stored and yet
  // does not read goes on to the probes.
  if (auto flag = saver_.readBool(kSaveDataExistKey)) return *flag;
  if (!saver_.isStored(kSaveDataExistKey)) return false;
  // Present but unreadable. Only a store that lost this one value still reads its other
  // keys; treating it as a first run would overwrite the player's whole progress.
  static const char* const kProbes[] = {"Level",   "Gold",       "Life",       "LifeTotal",
                                        "StarNum", "FirstEnter", "LastLoginTM"};
  for (const char* key : kProbes) {
    // One readable key is enough to count as a save. The flag is then written again, so that later
    // starts need no probing once it has been flushed.
    if (saver_.readString(key)) {
      Log::w("User: %s is unreadable but the save reads back; loading it", kSaveDataExistKey);
      saver_.saveBool(kSaveDataExistKey, true, SaveFlags::localBatch());
      return true;
    }
  }
  Log::w("User: %s and the whole save are unreadable; starting a new save", kSaveDataExistKey);
  return false;
}

// Resolves each name in the order given, as a family or as a single field. A family name such as
// "ShowRate*" expands to one visit per entry the record holds, so a family without entries is
// passed over silently.
void User::forEachKey(std::initializer_list<const char*> names,
                      const std::function<void(const std::string& key, const FieldValue& newSave,
                                               const FieldValue& fallback)>& visit) {
  for (const char* name : names) {
    if (const UserFieldFamily* family = findUserFieldFamily(name)) {
      // The numbers are collected first, so the callbacks, which write to the fields, run after
      // the loop over the family has ended.
      std::vector<int> numbers;
      std::visit(
          [&](auto member) {
            for (const auto& [i, field] : this->*member) numbers.push_back(i);
          },
          family->member);
      for (int i : numbers) visit(family->key(i), family->newSave, family->fallback);
    } else if (const UserField* field = findUserField(name)) {
      visit(field->key, field->newSave, field->fallback);
    } else {
      Log::e("User: %s is in a start-up order but not in the field table", name);
    }
  }
}

// Each field is set before the next value is worked out, and newSave.of() is given the record
// itself, so the order of the names matters where a value depends on another field.
void User::writeNewFields(std::initializer_list<const char*> keys) {
  forEachKey(keys, [this](const std::string& key, const FieldValue& newSave, const FieldValue&) {
    const SaveValue value = newSave.of(*this, key);
    setField(key, value);
    saver_.save(key, value, SaveFlags::localBatch());
  });
}

void User::readFields(std::initializer_list<const char*> keys) {
  forEachKey(keys, [this](const std::string& key, const FieldValue&, const FieldValue& fallback) {
    std::optional<SaveValue> read;
    // The field's kind picks the reader, and takeRead() then checks the result against the exact
    // type. What fails either step ends in the default, worked out at that moment from the fields
    // read so far.
    switch (fieldKind(key)) {
      case FieldKind::Bool:
        if (auto b = saver_.readBool(key)) read = *b;
        break;
      case FieldKind::Int:
      case FieldKind::Float:
        if (auto n = saver_.readInt(key)) read = *n;
        break;
      case FieldKind::Text:
        if (auto t = saver_.readString(key)) read = *t;
        break;
      case FieldKind::None:
        break;
    }
    if (!read || !takeRead(key, *read)) takeDefault(key, fallback.of(*this, key));
  });
}

// With 12 levels this adds two steps, for 1 to 5 and 6 to 10, and leaves 11 and 12 to the caller's
// next step. With fewer than five levels it adds none. The steps capture this, so the record must
// outlive them.
void User::appendLevelSteps(std::vector<std::function<void()>>& steps, bool firstRun) {
  // One step after every fifth level; a remainder joins the step that follows.
  for (int first = 1; first + kLevelsPerStep - 1 <= config_.LEVEL_TOTAL; first += kLevelsPerStep) {
    const int last = first + kLevelsPerStep - 1;
    steps.push_back([this, first, last, firstRun] {
      if (firstRun) {
        // The reset belongs to the step with level 1, before any record is appended; in a later
        // step it would throw away the levels already made.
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

// Records are appended, so a level's number is its position in the list, counted from 1. The
// ranges must come in ascending order with no gap or overlap. A range whose first is above its
// last adds nothing.
void User::createLevelRecords(int first, int last) {
  for (int i = first; i <= last; ++i) {
    LevelRecord r;
    // A test build opens every level but the first; the map opens level 1 itself.
    r.locked = !(config_.TEST_MODE && i >= 2);
    levels_.push_back(r);
  }
}

// Adds each level's stars to StarNum, so the total must have been set to zero before the first
// range and each level must be loaded once.
void User::loadLevelRecords(int first, int last) {
  for (int i = first; i <= last; ++i) {
    LevelRecord r = readLevelRecord(saver_, i);
    levels_.push_back(r);
    StarNum += r.star;
  }
}

// The first level after the last full group of five: 12 - 2 + 1 = 11 for a total of 12. For a
// total of 10 it is 11, one past the end, so the remainder range is empty.
int User::levelRemainderStart() const {
  return config_.LEVEL_TOTAL - config_.LEVEL_TOTAL % kLevelsPerStep + 1;
}

// Returns the steps without running them. The last one writes to currentLevel through the
// reference, so that variable, like the record, must live until the list has been run.
std::vector<std::function<void()>> User::firstRunSteps(int& currentLevel) {
  std::vector<std::function<void()>> steps;
  appendLevelSteps(steps, /*firstRun=*/true);
  // Has to be taken before the next push. It is true for a total under five, when no level step
  // exists to call beginFirstRun() and the remainder step must do it.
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

// Leaves exactly one default entry for each configured lock, numbered from 1, whatever was there
// before.
void User::resetMapLockSlots() {
  mapLock.clear();
  for (int i = 1; i <= static_cast<int>(config_.MapLockInfo.size()); ++i) mapLock[i] = {};
}

// Goes through the field table for the values, which must therefore contain CurrentIsland: its
// entry is used at the end without a check.
void User::firstRunStepPlayer() {
  resetMapLockSlots();
  writeNewFields({"MapLock*Unlocked",
                  "ProgressSynced",
                  "MapX",
                  "MapY",
                  "Gold",
                  "StarNum",
                  "ConnectedFacebook",
                  "Level",
                  "Life",
                  "LifeTotal",
                  "FirstEnter",
                  "LifeConsumeTime",
                  "UnlimitedLife",
                  "UnlimitedLifeStartTM",
                  "UnlimitedLifeTM",
                  "FaceBookLoginRewarded",
                  "RetryTime",
                  "LastLevel",
                  "LastIsland",
                  "RecNoGold",
                  "RecNoLife"});
  // Set, never written by a new save.
  setField("CurrentIsland", findUserField("CurrentIsland")->newSave.of(*this, "CurrentIsland"));
}

void User::firstRunStepEconomy() {
  writeNewFields({"MoneyPayed", "WinSale1Bought", "WinSale2Bought", "WinSale3Bought",
                  "LastShowWinSaleLevel", "ShowWinSaleRate", "Music", "Sound", "ThreeBall",
                  "GuideLine", "ColorBall", "DragonEgg", "Add5Ball", "GoldBall"});
}

void User::firstRunStepTeach() {
  writeNewFields({"TeachAdd5BallDone", "TeachGoldBallDone", "GuideAchievementDone"});
}

void User::firstRunStepUnlocks() {
  writeNewFields({"ThreeBallUnlocked", "GuideLineUnlocked", "ColorBallUnlocked", "Add5BallUnlocked",
                  "GoldBallUnlocked", "DragonEggUnlocked", "SendLifeCount", "ShootBubbleNum",
                  "UseSkillNum", "SaveBabyNum"});
}

void User::firstRunStepSkills() {
  writeNewFields({"IceUnlocked", "FireUnlocked", "WindUnlocked", "FlashUnlocked", "Achievement*",
                  "LoginCount"});
}

void User::buildAchievementEntries() {
  Achievements.clear();
  for (int g = 1; g <= kAchievementTypes; ++g) {
    // achievementLevels_ holds at least one count per group since the constructor resized it. For
    // counts of 2, 0 and 3 the groups 1 and 3 get entries and group 2 gets none.
    for (int s = 1; s <= achievementLevels_[g - 1]; ++s) Achievements[{g, s}] = {};
  }
}

// The entries are remade with default values in memory, so only the store still needs its two
// flags for each level.
void User::firstRunStepAchievements() {
  buildAchievementEntries();
  for (const auto& [gs, entry] : Achievements) {
    saver_.saveBool(achievementAchievedKey(gs.first, gs.second), false, SaveFlags::localBatch());
    saver_.saveBool(achievementRewardedKey(gs.first, gs.second), false, SaveFlags::localBatch());
  }
}

void User::firstRunStepLast(int& currentLevel) {
  writeNewFields({"Rated", "ShowRate*", "LoginStartTM", "LastLoginTM", "Attendence",
                  "OnSaleStartTM", "OnSaleWaitStartTM", "OnSaleType", "FreshManSalePurchased",
                  "FristTimeShowSuperSale"});
  writeNewFields(kRemoteFields);
  writeNewFields({"OpenCrossPromotion", "RewardCrossPromotion", "NumberOfLotteryUsedToday",
                  "LotteryRewardVideoPlayTM", "LifeUseupRewardVideoPlayTM", "UnlockStartTime",
                  "CurrentLock"});
  // Comes after all the other writes, because saveDataExists() takes this flag as the sign of a
  // save. A first run broken off before this step has not set it.
  saver_.saveBool(kSaveDataExistKey, true, SaveFlags::localBatch());
  currentLevel = 1;
}

// Lists the load in an order that later steps depend on: Level before the defaults derived from
// it, achievement entries before their flags, and the zeroed star total before the level records.
// Both the record and currentLevel must outlive the list.
std::vector<std::function<void()>> User::loadSteps(int& currentLevel) {
  std::vector<std::function<void()>> steps;
  steps.push_back([this, &currentLevel] {
    // The level steps append, so records left from an earlier start-up would shift every level's
    // position.
    levels_.clear();
    readFields({"ProgressSynced", "Gold", "StarNum", "Level"});
    currentLevel = Level;
    readFields({"Life", "LifeTotal", "LifeConsumeTime", "FirstEnter", "MapX", "MapY", "LastLevel",
                "LastIsland", "ConnectedFacebook"});
  });
  steps.push_back([this] {
    readFields({"Achievement*"});
    // The entries must exist before their flags are read, as findField() looks the flags up in
    // them. Without an entry takeRead() would log the key and drop the value.
    buildAchievementEntries();
    for (const auto& [gs, entry] : Achievements) {
      readBool(achievementAchievedKey(gs.first, gs.second), false);
      readBool(achievementRewardedKey(gs.first, gs.second), false);
    }
  });
  steps.push_back([this] {
    // DragonEggUnlocked's default depends on the Level read in the first step.
    readFields({"ShowRate*", "SendLifeCount", "UseSkillNum", "ShootBubbleNum", "SaveBabyNum",
                "ThreeBallUnlocked", "GuideLineUnlocked", "ColorBallUnlocked", "Add5BallUnlocked",
                "GoldBallUnlocked", "DragonEggUnlocked"});
  });
  steps.push_back([this] {
    readFields({"IceUnlocked",
                "FireUnlocked",
                "WindUnlocked",
                "FlashUnlocked",
                "ThreeBall",
                "GuideLine",
                "ColorBall",
                "DragonEgg",
                "Add5Ball",
                "GoldBall",
                "LoginStartTM",
                "LastLoginTM",
                "Attendence",
                "OnSaleStartTM",
                "OnSaleWaitStartTM",
                "OnSaleType",
                "Music",
                "Sound",
                "Rated",
                "WinSale1Bought",
                "WinSale2Bought",
                "WinSale3Bought",
                "LastShowWinSaleLevel",
                "ShowWinSaleRate"});
  });
  steps.push_back([this] {
    readFields({"MoneyPayed", "CurrentIsland", "UnlimitedLife", "UnlimitedLifeStartTM",
                "UnlimitedLifeTM", "RecNoGold", "RecNoLife", "FaceBookLoginRewarded", "RetryTime"});
    // Rebuilt from the level records below; the stored total is never trusted.
    StarNum = 0;
  });
  appendLevelSteps(steps, /*firstRun=*/false);
  steps.push_back([this] {
    // Takes the levels left over after the groups of five, which also completes the star total. It
    // does nothing when the total divides evenly.
    loadLevelRecords(levelRemainderStart(), config_.LEVEL_TOTAL);
    resetMapLockSlots();
    readFields(
        {"MapLock*Unlocked", "TeachAdd5BallDone", "TeachGoldBallDone", "GuideAchievementDone"});
  });
  steps.push_back([this] {
    readFields({"FreshManSalePurchased", "FristTimeShowSuperSale"});
    readFields(kRemoteFields);
    readFields({"OpenCrossPromotion", "RewardCrossPromotion", "NumberOfLotteryUsedToday",
                "LotteryRewardVideoPlayTM", "LifeUseupRewardVideoPlayTM", "UnlockStartTime",
                "CurrentLock", "LoginCount"});
  });
  return steps;
}

// Runs the whole list at once, in order; loadSave() does the same with the load steps.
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
  // With restoring switched off nothing happens at all, and onRestored is not called either.
  if (!config_.RESTORE_DATA) return;
  // Stars and scores are gathered here first, because how many levels they apply to depends on
  // Level, which may itself be among the restored keys.
  std::map<int, int> stars;
  std::map<int, int> highScores;
  int applied = 0;
  for (const auto& [key, text] : record) {
    // Only the keys that the whole-record upload sends, each parsed by its own type.
    if (auto level = levelOfKey(key, "Star")) {
      // The range test asks whether wholeNumber() holds a value, not what the value is, so a count
      // of 0 passes.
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
      // Saved without the mirror, like the level values above, so what came from the server is not
      // sent straight back key by key.
      saveAndSet(key, *value, SaveFlags::localOnly());
      ++applied;
      continue;
    }
    Log::w("User: restored key %s with \"%s\" is skipped", key.c_str(), text.c_str());
  }
  // Read after the loop, so a restored Level counts. Taking the smaller of the two keeps the index
  // inside the list when Level is beyond the last record.
  const int top = std::min(Level, levels_.size());
  // An empty record leaves the present stars and scores alone. Otherwise a reached level that the
  // record does not mention gets 0 stars and a high score of -1.
  if (!record.empty()) {
    for (int i = 1; i <= top; ++i) {
      auto star = stars.find(i);
      auto score = highScores.find(i);
      levels_.at(i).star = star == stars.end() ? 0 : star->second;
      levels_.at(i).highScore = score == highScores.end() ? -1 : score->second;
    }
  }
  // With Level 7 and enough records, levels 1 to 6 become unlocked and passed; level 7 is only
  // unlocked just below, as it is still to be played.
  for (int i = 1; i < top; ++i) {
    saveLevelLocked(saver_, levels_, i, false, SaveFlags::localOnly());
    saveLevelPassed(saver_, levels_, i, true, SaveFlags::localOnly());
  }
  if (levels_.has(Level)) saveLevelLocked(saver_, levels_, Level, false, SaveFlags::localOnly());
  // The lower bound of 1 keeps the index valid if Level is negative: for -3 the loop starts at 1
  // and not at -2.
  for (int i = std::max(Level + 1, 1); i <= levels_.size(); ++i) levels_.at(i).locked = true;
  saveBool("FirstEnter", false, SaveFlags::localOnly());
  saver_.flush();
  Log::i("User: restored %d keys from the score server", applied);
  if (onRestored) onRestored();
}

// Takes "L12Star" apart as 'L', "12" and "Star" and gives 12. Anything else gives nothing,
// including a level above the configured total, so a restore cannot store keys for levels that do
// not exist here.
std::optional<int> User::levelOfKey(const std::string& key, const std::string& field) const {
  // Demands at least one character between the 'L' and the field name, which also keeps the
  // subtractions below from wrapping around.
  if (key.size() <= 1 + field.size() || key[0] != 'L') return std::nullopt;
  if (key.compare(key.size() - field.size(), field.size(), field) != 0) return std::nullopt;
  const std::string digits = key.substr(1, key.size() - 1 - field.size());
  // At most four digits, so std::stoi cannot overflow, and no leading zero, so "L07Star" is not
  // taken for level 7.
  if (digits.empty() || digits.size() > 4 || digits[0] == '0') return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const int level = std::stoi(digits);
  if (level > config_.LEVEL_TOTAL) return std::nullopt;
  return level;
}

// Reads a server text strictly by the kind of the field and gives nothing for an unknown key. A
// narrower field's own range is not checked here; saveAndSet() does that when the value is stored.
std::optional<SaveValue> User::parseFieldText(const std::string& key,
                                              const std::string& text) const {
  switch (fieldKind(key)) {
    case FieldKind::Bool:
      if (text == "true") return SaveValue(true);
      if (text == "false") return SaveValue(false);
      return std::nullopt;
    case FieldKind::Int: {
      auto n = parseSavedNumber(text);
      // A fraction is refused here, unlike in saveAndSet(), which would cut it: "2.5" for a
      // whole-number field is not a value that the upload writes.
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

// Builds one JSON object in which every value is a text, numbers and booleans included, in the
// form that restoreData() parses.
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
  // Only levels up to the current one are sent, limited to the records that exist. A Level of 0 or
  // less sends none.
  const int top = std::min(Level, levels_.size());
  for (int i = 1; i <= top; ++i) {
    record[levelStarKey(i)] = SaveValue(levels_.at(i).star).text();
    record[levelHighScoreKey(i)] = SaveValue(levels_.at(i).highScore).text();
  }
  return record.dump();
}

// Does nothing without a Facebook id, under which the record is filed, or without a mirror to send
// it through.
void User::uploadData() {
  if (FacebookID.empty()) return;
  ProgressMirror* mirror = saver_.mirror();
  if (!mirror) return;
  mirror->saveAllData(FacebookID, uploadRecord());
}
