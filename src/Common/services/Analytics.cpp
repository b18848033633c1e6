/*
 * Turns game events into host calls. Events pass through android(), which does nothing on other
 * platforms, so callers can report without a platform test. Level, continue and life refill events
 * add an iOS helper call behind a test of their own. The signature sent with a call must match its
 * argument array in number, order and type.
 */
#include "Common/services/Analytics.h"

#include "Common/progress/User.h"
#include "Common/services/HostBridge.h"
#include "Common/services/IosAnalytics.h"
#include "Lib/Log.h"

namespace {

constexpr const char* kText3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kTextInt = "(Ljava/lang/String;I)V";
constexpr const char* kTextIntInt = "(Ljava/lang/String;II)V";
constexpr const char* kInt = "(I)V";

}  // namespace

Analytics::Analytics(HostBridge& bridge, User& user) : bridge_(bridge), user_(user) {}

void Analytics::android(const char* method, const char* signature, nlohmann::json arguments) {
  if (!bridge_.isAndroid()) return;
  if (!bridge_.callStaticMethod(method, std::move(arguments), signature).ok) {
    Log::e("call callback error");
  }
}

void Analytics::recInvite() {
  android("RecEvent", kText3, nlohmann::json::array({"Invite", "From", "not used"}));
}

void Analytics::crossPromotionClick() {
  android("RecEvent", kText3, nlohmann::json::array({"CrossPromotion", "Click", "1"}));
}

void Analytics::crossPromotionDownload() {
  android("RecEvent", kText3, nlohmann::json::array({"CrossPromotion", "Download", "1"}));
}

void Analytics::recValueEvent(const std::string& key, int value) {
  android("RecEvent1", kTextInt, nlohmann::json::array({key, value}));
}

void Analytics::recFirstPassStars(int level, int stars) {
  recValueEvent("lv" + std::to_string(level) + "_star", stars);
}

// Without the "lv" prefix, level 30 gives "30_star", distinct from the "lv30_star" of
// recFirstPassStars(). The multiple of 15 is not tested here; the caller decides when to report.
void Analytics::recStarsCollected(int level, int starNum) {
  recValueEvent(std::to_string(level) + "_star", starNum);
}

void Analytics::recShotsLeft(int level, int shots) {
  recValueEvent("lv" + std::to_string(level) + "_step", shots);
}

void Analytics::recordNoGoldLevel() {
  // A player who has paid leaves before the flag is set.
  if (user_.RecNoGold || user_.MoneyPayed != 0) return;
  // Saved before sending, so a failed host call is not tried again.
  user_.saveBool("RecNoGold", true);
  recValueEvent("NoGoldLevel", user_.Level);
}

// Unlike recordNoGoldLevel(), this counts paying players too.
void Analytics::recordNoLifeLevel() {
  if (user_.RecNoLife) return;
  user_.saveBool("RecNoLife", true);
  recValueEvent("NoLifeLevel", user_.Level);
}

void Analytics::recStartLevel(int level) {
  android("recStartLevel", kInt, nlohmann::json::array({level}));
  if (bridge_.isIPhone()) recIosStartLevel(bridge_, level);
}

void Analytics::recFinishLevel(int level) {
  android("recFinishLevel", kInt, nlohmann::json::array({level}));
  if (bridge_.isIPhone()) recIosFinishLevel(bridge_, level);
}

void Analytics::recFailLevel(int level) {
  android("recFailLevel", kInt, nlohmann::json::array({level}));
  if (bridge_.isIPhone()) recIosFailLevel(bridge_, level);
}

void Analytics::recPlayerLevel(int level) {
  android("recPlayerLevel", kInt, nlohmann::json::array({level}));
}

void Analytics::recBuy(const std::string& item, int amount, int price) {
  android("recBuy", kTextIntInt, nlohmann::json::array({item, amount, price}));
}

// The item name differs by platform: "Purchase10BubbleContinue" on Android, "AddMoveContinue" on
// iPhone and iPad.
void Analytics::recPaidContinue(int price) {
  recBuy("Purchase10BubbleContinue", 1, price);
  if (bridge_.isIOS()) recIosBuy(bridge_, "AddMoveContinue", 1, price);
}

void Analytics::recLifeRefill(int price) {
  recBuy("FullLife", 1, price);
  if (bridge_.hasIOSClasses()) recIosBuy(bridge_, "FullLife", 1, price);
}

void Analytics::recSkillCharge(const std::string& skill, int price) {
  recBuy(skill, 1, price);
}

// The price sent is per unit: 3 boosters at 20 go out as quantity 3 and price 20, not 60.
void Analytics::recBoosterPack(const std::string& booster, int quantity, int unitPrice) {
  recBuy(booster, quantity, unitPrice);
}

void Analytics::recEpisodeUnlock(int price) {
  recBuy("Unlock", 1, price);
}
