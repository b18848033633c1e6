/*
 * Turns the player's life count and recovery start into delays in seconds and hands them to the
 * Android host as notifications. The life setters first check that a reminder makes sense, then
 * work out the delay and pass through create, as the episode one does with a configured delay.
 * updateLifeNotifications chooses among these by the current lives, so it has to run after they
 * were changed. No result is kept here: the record, configuration and clock are read anew on each
 * call.
 */
#include "Common/services/PushService.h"

#include <algorithm>
#include <limits>

#include "Common/progress/User.h"
#include "Common/services/HostBridge.h"
#include "Conf/Config.h"
#include "Lib/Log.h"
#include "engine/base/Clock.h"

namespace {

constexpr const char* kTitle = "Plinkora";
constexpr const char* kOneLifeMessage = "You have one life restored! Come and play!";
constexpr const char* kLivesFullMessage = "Lives Refilled! Play Plinkora Now!";

// The host takes a 32-bit int, so a longer delay is held at 2147483647 instead of wrapping to a
// negative one.
int clampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max()));
}

}  // namespace

PushService::PushService(HostBridge& bridge, const User& user, const ConfigTable& config,
                         const engine::Clock& clock)
    : bridge_(bridge), user_(user), config_(config), clock_(clock) {}

// With a period of 600 and a recovery begun 200 s ago, 400 is left; begun 700 s ago gives -100,
// raised to 0.
int64_t PushService::secondsToNextLife() const {
  const int64_t period = config_.LIFE_RECOVER_TM;
  if (user_.LifeConsumeTime < 0) return period;
  const int64_t left = period - (clock_.epochSeconds() - user_.LifeConsumeTime);
  return std::max<int64_t>(left, 0);
}

// The next life counts by its running timer, the ones after it by full periods. Cap 5, life 2,
// period 600 and 400 s left give (5 - 2 - 1) * 600 + 400 = 1600.
int64_t PushService::secondsToFullLives() const {
  const int64_t missingAfterNext = std::max(config_.LIFE_TOTAL - user_.Life - 1, 0);
  return missingAfterNext * config_.LIFE_RECOVER_TM + secondsToNextLife();
}

void PushService::create(PushServiceID id, const std::string& title, const std::string& message,
                         int64_t delay, const char* errorLine) {
  if (!bridge_.isAndroid()) return;
  // The signature has to match the array in order and type: int id, two strings, int delay, no
  // result.
  auto r = bridge_.callStaticMethod(
      "createNotification",
      nlohmann::json::array({static_cast<int>(id), title, message, clampToInt(delay)}),
      "(ILjava/lang/String;Ljava/lang/String;I)V");
  if (!r.ok) Log::e("%s", errorLine);
}

void PushService::setFirstLiveNotification() {
  if (user_.UnlimitedLife || user_.Life != 0) return;
  create(PushServiceID::OneLife, kTitle, kOneLifeMessage, secondsToNextLife(),
         "PushService:setFirstLiveNotification error");
}

void PushService::setLivesFullNotification() {
  if (user_.Life >= config_.LIFE_TOTAL) return;
  Log::d("PushService setLivesFullNotification: User.Life: %d Config.LIFE_TOTAL: %d", user_.Life,
         config_.LIFE_TOTAL);
  create(PushServiceID::LivesFull, kTitle, kLivesFullMessage, secondsToFullLives(),
         "PushService:setLivesFullNotification error");
}

void PushService::setEpisodeUnlockNotification(const std::string& title,
                                               const std::string& message) {
  create(PushServiceID::EpisodeUnlock, title, message, config_.EpisodeUnlockTM,
         "PushService:setEpisodeUnlockNotification error");
}

void PushService::cancelNotification(int id) {
  if (!bridge_.isAndroid()) return;
  auto r = bridge_.callStaticMethod("cancelNotification", nlohmann::json::array({id}), "(I)V");
  if (!r.ok) Log::e("PushService:cancelNotification error");
}

void PushService::cancelFirstLifeNotification() {
  cancelNotification(static_cast<int>(PushServiceID::OneLife));
}
void PushService::cancelLivesFullNotification() {
  cancelNotification(static_cast<int>(PushServiceID::LivesFull));
}
void PushService::cancelEpisodeUnlockNotification() {
  cancelNotification(static_cast<int>(PushServiceID::EpisodeUnlock));
}

void PushService::updateLifeNotifications() {
  if (user_.Life >= user_.LifeTotal) {
    cancelFirstLifeNotification();
    cancelLivesFullNotification();
  } else if (user_.Life <= 0) {
    setFirstLiveNotification();
    setLivesFullNotification();
  } else {
    setLivesFullNotification();
  }
}
