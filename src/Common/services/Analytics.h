#pragma once

#include <nlohmann/json.hpp>
#include <string>

class HostBridge;
class User;

// Every analytics event of the game: on Android through the host activity, on iOS through
// the iOS analytics helper, each on the platforms it belongs to. Fire-and-forget: a failed
// Android call logs "call callback error", a failed iOS call resumes the frame loop.
class Analytics final {
 public:
  Analytics(HostBridge& bridge, User& user);

  // Named events (RecEvent, Android).
  void recInvite();
  void crossPromotionClick();
  void crossPromotionDownload();

  // A text key and an integer (RecEvent1, Android).
  void recValueEvent(const std::string& key, int value);
  // "lv<N>_star" with the stars of a first pass.
  void recFirstPassStars(int level, int stars);
  // "<N>_star" with the total stars, on the first pass of a multiple of 15.
  void recStarsCollected(int level, int starNum);
  // "lv<N>_step" with the shots left when the level is won.
  void recShotsLeft(int level, int shots);

  // One-time events, guarded by RecNoGold / RecNoLife (saved on every platform).
  void recordNoGoldLevel();
  void recordNoLifeLevel();

  // Level events: Android, and on iPhone the iOS helper.
  void recStartLevel(int level);
  void recFinishLevel(int level);
  void recFailLevel(int level);
  // Android only.
  void recPlayerLevel(int level);

  // Diamond spending (recBuy).
  void recBuy(const std::string& item, int amount, int price);  // Android only
  void recPaidContinue(int price);                              // also iPhone, iPad
  void recLifeRefill(int price);                                // also iPhone, iPad, Mac
  void recSkillCharge(const std::string& skill, int price);
  void recBoosterPack(const std::string& booster, int quantity, int unitPrice);
  void recEpisodeUnlock(int price);

 private:
  void android(const char* method, const char* signature, nlohmann::json arguments);

  HostBridge& bridge_;
  User& user_;
};
