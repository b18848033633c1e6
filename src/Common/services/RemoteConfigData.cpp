/*
 * Reads a JSON text into typed values, then lists them as log lines or saves them to the player
 * record. parse goes key by key through small readers, so a wrong or absent value costs its own
 * key and the others still load. Numbers stay doubles until applyTo, which cuts them to int and
 * drops those that don't fit. parse has to come first: applyTo on a default-built value would save
 * the kept booleans as false.
 */
#include "Common/services/RemoteConfigData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "Common/progress/GameSaver.h"
#include "Common/progress/SaveValue.h"
#include "Common/progress/User.h"

namespace {

std::string trimmed(const std::string& s) {
  const char* blanks = " \t\r\n\v\f";
  auto first = s.find_first_not_of(blanks);
  // A text of blanks alone has no first character to keep; passing npos on to substr would throw.
  if (first == std::string::npos) return {};
  auto last = s.find_last_not_of(blanks);
  // last is the index of a kept character, hence the + 1: for "  true " first is 2, last is 5 and
  // the length is 4.
  return s.substr(first, last - first + 1);
}

// The value's text form: a text as it is, anything else as JSON writes it.
std::string textForm(const nlohmann::json& v) {
  // dump would put quotes round a string, so strings are taken out directly. A JSON true dumps as
  // true, which lets readBool compare both forms with one text.
  return v.is_string() ? v.get<std::string>() : v.dump();
}

// An absent key, 1, null and "True" all read as false.
bool readBool(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && trimmed(textForm(*it)) == "true";
}

// A boolean, null, array or object leaves n empty, the same result as an absent key.
std::optional<double> readNumber(const nlohmann::json& doc, const char* key) {
  auto it = doc.find(key);
  if (it == doc.end()) return std::nullopt;
  std::optional<double> n;
  if (it->is_number()) n = it->get<double>();
  if (it->is_string()) n = parseSavedNumber(it->get<std::string>());
  // NaN would pass both range comparisons in wholeNumber and reach a cast to int that has no
  // defined result, so it is stopped here along with the infinities.
  if (n && !std::isfinite(*n)) return std::nullopt;
  return n;
}

std::string show(bool b) {
  return b ? "true" : "false";
}
std::string show(const std::optional<double>& n) {
  return n ? SaveValue(*n).text() : "nil";
}

// The record keeps whole numbers; a number beyond their range is as good as none.
std::optional<int> wholeNumber(const std::optional<double>& n) {
  // The range is tested before the cast, since casting a double outside int is undefined. The cast
  // cuts towards zero: 12.9 becomes 12 and 0.75 becomes 0, while 3000000000 gives nothing.
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

}  // namespace

std::optional<RemoteConfigData> RemoteConfigData::parse(const std::string& text) {
  // With exceptions off, malformed text comes back as a discarded value. An array or a bare number
  // does parse, so the object test is needed as well.
  auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  RemoteConfigData d;
  d.ShowAdmobInterstitialAd = readBool(doc, "ShowAdmobInterstitialAd");
  d.WinAdmobProbability = readNumber(doc, "WinAdmobProbability");
  d.WinAdmobProbability1 = readNumber(doc, "WinAdmobProbability1");
  d.WinAdmobProbability2 = readNumber(doc, "WinAdmobProbability2");
  d.WinAdmobProbability3 = readNumber(doc, "WinAdmobProbability3");
  d.FailAdmobProbability = readNumber(doc, "FailAdmobProbability");
  d.ShowAdcolonyVideoAdWorld = readBool(doc, "ShowAdcolonyVideoAdWorld");
  d.ShowAdcolonyVideoAdLife = readBool(doc, "ShowAdcolonyVideoAdLife");
  d.AdcolonyVideoAdCDTime = readNumber(doc, "AdcolonyVideoAdCDTime");
  d.EnableCrossPromotion = readBool(doc, "EnableCrossPromotion");
  d.EnterGamePromotion = readBool(doc, "EnterGamePromotion");
  d.EnterGamePromotionProbability = readNumber(doc, "EnterGamePromotionProbability");
  d.AdStartLevel = readNumber(doc, "AdStartLevel");
  d.DisableGame = readBool(doc, "DisableGame");
  d.BeskDisable = readBool(doc, "BeskDisable");
  d.ShowAddBubbleVideo = readBool(doc, "ShowAddBubbleVideo");
  d.NumberOfLotteryChancePerDay = readNumber(doc, "NumberOfLotteryChancePerDay");
  return d;
}

std::vector<std::string> RemoteConfigData::logLines() const {
  const std::pair<const char*, std::string> values[] = {
      {"ShowAdmobInterstitialAd", show(ShowAdmobInterstitialAd)},
      {"WinAdmobProbability", show(WinAdmobProbability)},
      {"WinAdmobProbability1", show(WinAdmobProbability1)},
      {"WinAdmobProbability2", show(WinAdmobProbability2)},
      {"WinAdmobProbability3", show(WinAdmobProbability3)},
      {"FailAdmobProbability", show(FailAdmobProbability)},
      {"ShowAdcolonyVideoAdWorld", show(ShowAdcolonyVideoAdWorld)},
      {"ShowAdcolonyVideoAdLife", show(ShowAdcolonyVideoAdLife)},
      {"AdcolonyVideoAdCDTime", show(AdcolonyVideoAdCDTime)},
      {"EnableCrossPromotion", show(EnableCrossPromotion)},
      {"EnterGamePromotion", show(EnterGamePromotion)},
      {"EnterGamePromotionProbability", show(EnterGamePromotionProbability)},
      {"AdStartLevel", show(AdStartLevel)},
      {"DisableGame", show(DisableGame)},
      {"BeskDisable", show(BeskDisable)},
      {"ShowAddBubbleVideo", show(ShowAddBubbleVideo)},
      {"NumberOfLotteryChancePerDay", show(NumberOfLotteryChancePerDay)},
  };
  std::vector<std::string> lines;
  for (const auto& [key, value] : values) {
    lines.push_back(std::string("Remote Config -> ") + key + ": " + value);
  }
  return lines;
}

void RemoteConfigData::applyTo(User& user) const {
  auto number = [&user](const char* key, const std::optional<double>& n) {
    // The test is for presence, not value: 0 is saved like any other number.
    if (auto whole = wholeNumber(n)) user.saveInt(key, *whole);
  };
  // A boolean has no absent state, so a document without the key overwrites an earlier true with
  // false, unlike the numbers.
  user.saveBool("ShowAdmobInterstitialAd", ShowAdmobInterstitialAd);
  number("WinAdmobProbability", WinAdmobProbability);
  number("WinAdmobProbability1", WinAdmobProbability1);
  number("WinAdmobProbability2", WinAdmobProbability2);
  number("WinAdmobProbability3", WinAdmobProbability3);
  number("FailAdmobProbability", FailAdmobProbability);
  user.saveBool("ShowAddBubbleVideo", ShowAddBubbleVideo);
  user.saveBool("EnableCrossPromotion", EnableCrossPromotion);
  user.saveBool("EnterGamePromotion", EnterGamePromotion);
  number("EnterGamePromotionProbability", EnterGamePromotionProbability);
  number("AdStartLevel", AdStartLevel);
  user.saveBool("DisableGame", DisableGame);
  user.saveBool("BeskDisable", BeskDisable);
  number("NumberOfLotteryChancePerDay", NumberOfLotteryChancePerDay);
}
