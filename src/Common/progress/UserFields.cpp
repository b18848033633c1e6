/*
 * Holds the fixed tables that tie each saved key to a User member, a first-save value and a
 * fallback for loading. Values are either constants or small rule functions, which FieldValue::of
 * calls with the record and the key at the moment a value is needed. Single fields and numbered
 * families have separate tables, each with its own lookup that returns a pointer to the row or
 * null. The tables are built on first use and never change, so those row pointers stay valid.
 */
#include "Common/progress/UserFields.h"

#include "Common/progress/SaveKeys.h"
#include "Common/progress/User.h"
#include "Conf/Config.h"
#include "engine/base/Clock.h"

namespace {

// Values the run decides.
SaveValue initLevel(const User& u, const std::string&) {
  return u.config().USER_INIT_LEVEL;
}
// Applies to a first save only: the Gold row falls back to 0, so an existing save that lost its
// key does not get the starting amount again.
SaveValue initGold(const User& u, const std::string&) {
  return u.config().USER_INIT_GOLD;
}
SaveValue initLife(const User& u, const std::string&) {
  return u.config().USER_INIT_LIFE;
}
SaveValue initLifeTotal(const User& u, const std::string&) {
  return u.config().USER_INIT_LIFE_TOTAL;
}
// The cast makes the result a double, the kind of the MapX member. The row uses this rule for both
// columns, so a missing position returns to the configured start.
SaveValue initMapX(const User& u, const std::string&) {
  return static_cast<double>(u.config().INIT_MAP_X);
}
SaveValue initMapY(const User& u, const std::string&) {
  return static_cast<double>(u.config().INIT_MAP_Y);
}
// Being a rule and not a constant, this reads the clock each time a value is asked for, not once
// when the table is built.
SaveValue now(const User& u, const std::string&) {
  return u.clock().epochSeconds();
}
// A booster's first stock is InitNum of its record.
SaveValue boosterStock(const User& u, const std::string& key) {
  // The key doubles as the booster's name, which lets six rows share this rule. A booster without
  // a record starts at 0.
  return boosterInitNum(u.config(), key);
}
// An older save without the flag has the egg open once the player is past its level.
SaveValue dragonEggOpen(const User& u, const std::string&) {
  const BoosterRecord* egg = u.config().findBooster("DragonEgg");
  // Level must already hold its loaded value when this runs. With an UnlockLevel of 10 the test is
  // Level > 11, so the egg is open from level 12; without a record it is Level > 1, open from
  // level 2.
  return u.Level > (egg ? egg->UnlockLevel : 0) + 1;
}

// Typed int64_t to match the time fields that use it; the int fields CurrentLock and OnSaleType
// write a plain -1 instead.
const int64_t kNone = -1;  // a moment or a choice not made yet

}  // namespace

// The two value columns differ on purpose in many rows: a new save starts locked or at zero, while
// a key missing from an existing save is taken as already open, done or counted. ThreeBallUnlocked
// is false for a new player but true as a fallback, and LoginCount goes from 0 to 999. Each
// constant should suit its member's type, since the member pointer decides the kind of the field.
// A rule placed in the last column is evaluated during loading and may depend on fields read
// earlier.
const std::vector<UserField>& userFields() {
  // key, field, new save, default of a missing value
  static const std::vector<UserField> table = {
      // Progress and map.
      {"Level", &User::Level, initLevel, 1},
      {"StarNum", &User::StarNum, 0, 0},
      {"FirstEnter", &User::FirstEnter, true, false},
      {"LastLevel", &User::LastLevel, 1, 1},
      {"MapX", &User::MapX, initMapX, initMapX},
      {"MapY", &User::MapY, initMapY, initMapY},
      {"UnlockStartTime", &User::UnlockStartTime, kNone, kNone},
      {"CurrentLock", &User::CurrentLock, -1, -1},
      // Facebook.
      {"ConnectedFacebook", &User::ConnectedFacebook, false, false},
      {"ProgressSynced", &User::ProgressSynced, false, true},
      // Diamonds and sales.
      {"Gold", &User::Gold, initGold, 0},
      {"MoneyPayed", &User::MoneyPayed, 0.0, 0.0},
      {"OnSaleStartTM", &User::OnSaleStartTM, kNone, kNone},
      {"OnSaleWaitStartTM", &User::OnSaleWaitStartTM, kNone, kNone},
      {"OnSaleType", &User::OnSaleType, -1, -1},
      {"FreshManSalePurchased", &User::FreshManSalePurchased, false, false},
      {"FristTimeShowSuperSale", &User::FristTimeShowSuperSale, true, false},
      // Lives.
      {"Life", &User::Life, initLife, 0},
      {"LifeTotal", &User::LifeTotal, initLifeTotal, 5},
      {"LifeConsumeTime", &User::LifeConsumeTime, kNone, kNone},
      {"UnlimitedLife", &User::UnlimitedLife, false, false},
      {"UnlimitedLifeStartTM", &User::UnlimitedLifeStartTM, kNone, kNone},
      {"UnlimitedLifeTM", &User::UnlimitedLifeTM, kNone, kNone},
      {"SendLifeCount", &User::SendLifeCount, 0, 0},
      // Booster stocks.
      {"ThreeBall", &User::ThreeBall, boosterStock, 0},
      {"GuideLine", &User::GuideLine, boosterStock, 0},
      {"ColorBall", &User::ColorBall, boosterStock, 0},
      {"DragonEgg", &User::DragonEgg, boosterStock, 1},
      {"Add5Ball", &User::Add5Ball, boosterStock, 0},
      {"GoldBall", &User::GoldBall, boosterStock, 0},
      // Unlocks: an older save without the flag has the booster or skill open.
      {"ThreeBallUnlocked", &User::ThreeBallUnlocked, false, true},
      {"GuideLineUnlocked", &User::GuideLineUnlocked, false, true},
      {"ColorBallUnlocked", &User::ColorBallUnlocked, false, true},
      {"Add5BallUnlocked", &User::Add5BallUnlocked, false, true},
      {"GoldBallUnlocked", &User::GoldBallUnlocked, false, true},
      {"DragonEggUnlocked", &User::DragonEggUnlocked, false, dragonEggOpen},
      {"IceUnlocked", &User::IceUnlocked, false, true},
      {"FireUnlocked", &User::FireUnlocked, false, true},
      {"WindUnlocked", &User::WindUnlocked, false, true},
      {"FlashUnlocked", &User::FlashUnlocked, false, true},
      // Achievements and starts.
      {"ShootBubbleNum", &User::ShootBubbleNum, 0, 0},
      {"UseSkillNum", &User::UseSkillNum, 0, 0},
      {"SaveBabyNum", &User::SaveBabyNum, 0, 0},
      {"Attendence", &User::Attendence, 1, 1},
      {"LoginStartTM", &User::LoginStartTM, now, now},
      {"LastLoginTM", &User::LastLoginTM, now, now},
      {"LoginCount", &User::LoginCount, 0, 999},
      // Settings and rating.
      {"Music", &User::Music, true, true},
      {"Sound", &User::Sound, true, true},
      {"Rated", &User::Rated, false, false},
      // Remote configuration.
      {"ShowAdmobInterstitialAd", &User::ShowAdmobInterstitialAd, true, true},
      {"WinAdmobProbability", &User::WinAdmobProbability, 30, 30},
      {"WinAdmobProbability1", &User::WinAdmobProbability1, 30, 30},
      {"WinAdmobProbability2", &User::WinAdmobProbability2, 50, 50},
      {"WinAdmobProbability3", &User::WinAdmobProbability3, 100, 100},
      {"FailAdmobProbability", &User::FailAdmobProbability, 70, 70},
      {"ShowAddBubbleVideo", &User::ShowAddBubbleVideo, true, true},
      {"EnableCrossPromotion", &User::EnableCrossPromotion, false, false},
      {"EnterGamePromotion", &User::EnterGamePromotion, false, false},
      {"EnterGamePromotionProbability", &User::EnterGamePromotionProbability, 0, 0},
      {"AdStartLevel", &User::AdStartLevel, 7, 7},
      {"DisableGame", &User::DisableGame, false, false},
      {"BeskDisable", &User::BeskDisable, false, false},
      {"NumberOfLotteryChancePerDay", &User::NumberOfLotteryChancePerDay, 5, 5},
      // Ads, prize wheel, promotion and one-time events.
      {"NumberOfLotteryUsedToday", &User::NumberOfLotteryUsedToday, "", ""},
      {"LotteryRewardVideoPlayTM", &User::LotteryRewardVideoPlayTM, kNone, kNone},
      {"LifeUseupRewardVideoPlayTM", &User::LifeUseupRewardVideoPlayTM, kNone, kNone},
      {"OpenCrossPromotion", &User::OpenCrossPromotion, false, false},
      {"RewardCrossPromotion", &User::RewardCrossPromotion, false, false},
      {"RecNoGold", &User::RecNoGold, false, false},
      {"RecNoLife", &User::RecNoLife, false, false},
      // Kept for the whole-record upload or for nothing at all.
      {"RetryTime", &User::RetryTime, 0, 0},
      {"FaceBookLoginRewarded", &User::FaceBookLoginRewarded, false, true},
      {"LastShowWinSaleLevel", &User::LastShowWinSaleLevel, -1, -1},
      {"ShowWinSaleRate", &User::ShowWinSaleRate, 5, 20},
      {"WinSale1Bought", &User::WinSale1Bought, false, true},
      {"WinSale2Bought", &User::WinSale2Bought, false, true},
      {"WinSale3Bought", &User::WinSale3Bought, false, true},
      {"TeachAdd5BallDone", &User::TeachAdd5BallDone, false, true},
      {"TeachGoldBallDone", &User::TeachGoldBallDone, false, true},
      {"GuideAchievementDone", &User::GuideAchievementDone, false, false},
      {"LastIsland", &User::LastIsland, 1, 1},
      // A new save sets it without writing it.
      {"CurrentIsland", &User::CurrentIsland, 1, 1},
  };
  return table;
}

// The starred name is only a label for the family; real keys come from the key function, so number
// 3 of "Achievement*" is saved as "Achievement3". Rows carry no upper bound, and one pair of
// values serves every number.
const std::vector<UserFieldFamily>& userFieldFamilies() {
  static const std::vector<UserFieldFamily> table = {
      {"MapLock*Unlocked", &mapLockUnlockedKey, &User::MapLockUnlocked, false, false},
      {"Achievement*", &achievementKey, &User::Achievement, 1, 1},
      {"ShowRate*", &showRateKey, &User::ShowRate, true, true},
  };
  return table;
}

// The index is built once, on the first call. Numbered keys such as "ShowRate2" have no row here
// and give nullptr.
const UserField* findUserField(const std::string& key) {
  static const std::map<std::string, const UserField*> index = [] {
    std::map<std::string, const UserField*> byKey;
    // Iterating by reference matters: the stored address must be that of the table's own row, not
    // of a loop copy. If a key were listed twice, the later row would win.
    for (const UserField& f : userFields()) byKey[f.key] = &f;
    return byKey;
  }();
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

// Expects the starred label, compared as text: "ShowRate*" matches, "ShowRate2" gives nullptr. A
// linear scan is enough for three rows.
const UserFieldFamily* findUserFieldFamily(const std::string& name) {
  for (const UserFieldFamily& f : userFieldFamilies()) {
    if (name == f.name) return &f;
  }
  return nullptr;
}
