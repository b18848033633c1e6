#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Clock;
}

class HostBridge;
class User;
struct ConfigTable;

// `PushServiceID`: the local notifications the game posts.
enum class PushServiceID { OneLife = 0, LivesFull = 1, EpisodeUnlock = 2 };

// Local notifications, Android only: a life back, lives full again, an episode lock
// ready. Scheduling an id again replaces the pending one; elsewhere nothing happens.
class PushService final {
 public:
  PushService(HostBridge& bridge, const User& user, const ConfigTable& config,
              const engine::Clock& clock);

  // Only with no unlimited lives and no life left.
  void setFirstLiveNotification();
  // Only below the life cap.
  void setLivesFullNotification();
  void setEpisodeUnlockNotification(const std::string& title, const std::string& message);
  void cancelFirstLifeNotification();
  void cancelLivesFullNotification();
  void cancelEpisodeUnlockNotification();
  void cancelNotification(int id);

  // After every change of the lives (the map's and the level's lives operation): at the
  // cap cancel ids 0 and 1; with no life schedule 0 then 1; otherwise schedule 1.
  void updateLifeNotifications();

  // Seconds until the next life comes back: a full period while no recovery runs
  // (LifeConsumeTime -1), never below 0 for a stale start.
  int64_t secondsToNextLife() const;
  // Seconds until the lives are full again.
  int64_t secondsToFullLives() const;

 private:
  void create(PushServiceID id, const std::string& title, const std::string& message, int64_t delay,
              const char* errorLine);

  HostBridge& bridge_;
  const User& user_;
  const ConfigTable& config_;
  const engine::Clock& clock_;
};
