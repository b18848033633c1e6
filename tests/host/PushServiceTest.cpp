/*
 * Checks which notifications PushService schedules or cancels through the Android host, and with
 * what delays and texts. A test sets the user's lives and the time recovery began, calls the
 * service, and reads the recorded native calls. Id 0 announces the next life, id 1 full lives and
 * id 2 a new episode; off Android nothing is sent.
 */
#include <gtest/gtest.h>

#include "Common/services/HostBridge.h"
#include "Common/services/PushService.h"
#include "HostTestSupport.h"

namespace hosttest {
namespace {

struct Note {
  int id;
  int delay;
  bool operator==(const Note&) const = default;
};

// Lets the test framework print a failed comparison as {id, delay}.
std::ostream& operator<<(std::ostream& os, const Note& n) {
  return os << "{" << n.id << ", " << n.delay << "}";
}

class PushServiceTest : public ::testing::Test {
 protected:
  std::vector<Note> created() const {
    std::vector<Note> out;
    for (const auto& c : native.calls) {
      if (c.method == "createNotification") {
        // Arguments are id, title, text and delay in that order, so positions 0 and 3 are the ones
        // kept.
        out.push_back({c.arguments.at(0).get<int>(), c.arguments.at(3).get<int>()});
      }
    }
    return out;
  }
  std::vector<int> cancelled() const {
    std::vector<int> out;
    for (const auto& c : native.calls) {
      if (c.method == "cancelNotification") out.push_back(c.arguments.at(0).get<int>());
    }
    return out;
  }
  // The same clock the service uses, so the expected delays are exact.
  int64_t now() const { return f.clock.epochSeconds(); }

  UserFixture f;
  RecordingHost native;
  HostBridge bridge{host::Platform::Android, &native};
  PushService push{bridge, f.user, f.config, f.clock};
};

TEST_F(PushServiceTest, LifeNotificationsAfterAChangeOfTheLives) {
  struct Case {
    const char* name;
    int life;
    bool unlimited;
    int64_t consumedAgo;  // -1: no recovery running
    std::vector<Note> created;
    std::vector<int> cancelled;
  };
  // A life takes 1800 seconds and five are full. Started 100 seconds ago, the next life is due in
  // 1700; with none left, four more follow, so full is 1700 + 7200 = 8900. The next-life notice is
  // for a player with no lives and no unlimited period.
  const Case cases[] = {
      {"last life taken", 0, false, 100, {{0, 1700}, {1, 1700 + 4 * 1800}}, {}},
      {"three left", 3, false, 100, {{1, 1700 + 1800}}, {}},
      {"full", 5, false, 100, {}, {0, 1}},
      {"unlimited with none left", 0, true, 100, {{1, 1700 + 4 * 1800}}, {}},
      // No recovery running: a full period, not a delay from an epoch of -1.
      {"no recovery recorded", 2, false, -1, {{1, 2 * 1800 + 1800}}, {}},
      // A stale start: the next life is due now, never in the past.
      {"stale start", 0, false, 5000, {{0, 0}, {1, 4 * 1800}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Calls pile up in the host, so the earlier rows have to be removed first.
    native.calls.clear();
    f.user.Life = c.life;
    f.user.UnlimitedLife = c.unlimited;
    f.user.LifeConsumeTime = c.consumedAgo < 0 ? -1 : now() - c.consumedAgo;
    push.updateLifeNotifications();
    EXPECT_EQ(created(), c.created);
    EXPECT_EQ(cancelled(), c.cancelled);
  }
}

TEST_F(PushServiceTest, NotificationsCarryTheirTexts) {
  f.user.Life = 0;
  // Recovery starts now, so the first life takes the whole 1800 seconds and all five take 9000.
  f.user.LifeConsumeTime = now();
  LogCapture log;
  push.setFirstLiveNotification();
  push.setLivesFullNotification();
  push.setEpisodeUnlockNotification("New Episode Unlocked!", "Continue the rescue!");
  push.cancelEpisodeUnlockNotification();
  ASSERT_EQ(native.calls.size(), 4u);
  // The JNI signature for an int, two strings and an int, returning nothing.
  const std::string sig = "(ILjava/lang/String;Ljava/lang/String;I)V";
  EXPECT_EQ(native.calls[0].signature, sig);
  EXPECT_EQ(
      native.calls[0].arguments,
      nlohmann::json::array({0, "Plinkora", "You have one life restored! Come and play!", 1800}));
  EXPECT_EQ(native.calls[1].arguments,
            nlohmann::json::array({1, "Plinkora", "Lives Refilled! Play Plinkora Now!", 9000}));
  // 86400 seconds is one day.
  EXPECT_EQ(native.calls[2].arguments,
            nlohmann::json::array({2, "New Episode Unlocked!", "Continue the rescue!", 86400}));
  EXPECT_EQ(native.calls[3].arguments, nlohmann::json::array({2}));
  EXPECT_EQ(native.calls[3].signature, "(I)V");
  EXPECT_TRUE(log.has("PushService setLivesFullNotification: User.Life: 0 Config.LIFE_TOTAL: 5"));
}

TEST_F(PushServiceTest, AFailedCallLogsItsOwnLine) {
  // Both native calls fail, yet each service call must return normally so that the next one can
  // log its own line.
  native.failing = {"AppActivity.createNotification", "AppActivity.cancelNotification"};
  f.user.Life = 0;
  LogCapture log;
  push.setFirstLiveNotification();
  push.setLivesFullNotification();
  push.setEpisodeUnlockNotification("a", "b");
  push.cancelFirstLifeNotification();
  for (const char* line :
       {"PushService:setFirstLiveNotification error", "PushService:setLivesFullNotification error",
        "PushService:setEpisodeUnlockNotification error", "PushService:cancelNotification error"}) {
    EXPECT_TRUE(log.has(line)) << line;
  }
}

TEST(PushServiceIos, NothingIsScheduledOffAndroid) {
  UserFixture f;
  RecordingHost native;
  HostBridge bridge(host::Platform::IPhone, &native);
  PushService push(bridge, f.user, f.config, f.clock);
  // With no lives left, Android would schedule both life notices here.
  f.user.Life = 0;
  push.updateLifeNotifications();
  push.setEpisodeUnlockNotification("a", "b");
  push.cancelEpisodeUnlockNotification();
  EXPECT_TRUE(native.calls.empty());
}

}  // namespace
}  // namespace hosttest
