/*
 * Asks the simulated Facebook for its inbox and scores through the bridge, and sends it requests
 * and deletions the same way. Each test starts the host from a JSON setup. A query passes a
 * callback handle, then steps the virtual clock and the scheduler so that a delayed answer can
 * arrive.
 */
#include "Social/RequestRecords.h"
#include "SocialFixture.h"

namespace social_test {
namespace {

constexpr const char* kString = "Ljava/lang/String;";

// The simulated Facebook's inbox and replies, asked through the bridge as the game asks.
class SimulatedRequestsTest : public SocialTest {
 protected:
  // The callback text of a query, or nothing when no answer came within `seconds`.
  std::optional<std::string> query(const char* method, double seconds = 2) {
    // Stays unset when the call is refused or no answer comes in time, which is different from an
    // answer with empty text.
    std::optional<std::string> got;
    const int handle = bridge->makeCallback([&got](const std::string& text) { got = text; });
    if (!bridge->callStaticMethod(method, nlohmann::json::array({handle}), "(I)V").ok) return got;
    run(seconds);
    return got;
  }
  std::vector<RequestRecord> inbox() {
    // No answer and an empty inbox both give no rows here. The query also moves the clock on by
    // about 2 s.
    auto text = query("getAllRequests");
    return sortRequests(text.value_or(""), clock.epochSeconds(), {}).rows;
  }
  void call(const char* method, nlohmann::json args, const std::string& signature) {
    ASSERT_TRUE(bridge->callStaticMethod(method, std::move(args), signature).ok) << method;
  }
};

TEST_F(SimulatedRequestsTest, TheInboxIsStampedWithTheClockAndLosesWhatIsDeleted) {
  start(R"({"loggedIn": true, "requests": [
      {"from": "100000000000011", "action": "askfor", "object": "life", "ageSeconds": 60},
      {"from": "100000000000012", "action": "send", "object": "plinkora_episode_key_45",
       "ageSeconds": 604800}]})");
  const std::string text = query("getAllRequests").value_or("");
  const auto all = sortRequests(text, clock.epochSeconds(), {});
  ASSERT_EQ(all.rows.size(), 1u);
  EXPECT_EQ(all.rows[0].from_name, "Mara Quill");
  EXPECT_EQ(all.rows[0].object_id, "plinkora_life");
  EXPECT_EQ(all.rows[0].created_time, 1'767'225'600 - 60);
  ASSERT_EQ(all.toDelete.size(), 1u);  // a week old when the run began

  call("deleteRequest", nlohmann::json::array({all.toDelete[0]}),
       std::string("(") + kString + ")V");
  call("deleteRequest", nlohmann::json::array({all.rows[0].request_id}),
       std::string("(") + kString + ")V");
  // Holds only if an answer came and was empty; an unset result would fail.
  EXPECT_EQ(query("getAllRequests"), "");
}

TEST_F(SimulatedRequestsTest, FriendsAskedForLivesOrHelpAnswerSomeSecondsLater) {
  start(R"({"loggedIn": true, "requests": [], "replySeconds": 5})");
  call("askForLife", nlohmann::json::array({"100000000000011,100000000000012", "plinkora_life"}),
       std::string("(") + kString + kString + ")V");
  call("askForUnlock", nlohmann::json::array({"100000000000013", "plinkora_episode_key_45"}),
       std::string("(") + kString + kString + ")V");
  // inbox() adds its own 2 s, so the first look ends near 4 s, short of the 5 s delay; the next
  // run passes it.
  run(2);
  EXPECT_TRUE(inbox().empty());
  run(4);
  const auto rows = inbox();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(requestKind(rows[0], "plinkora_life"), RequestKind::GiveLife);
  EXPECT_EQ(rows[1].from_id, "100000000000012");
  EXPECT_EQ(requestKind(rows[2], "plinkora_life"), RequestKind::GiveHelp);
  EXPECT_EQ(rows[2].object_id, "plinkora_episode_key_45");
}

TEST_F(SimulatedRequestsTest, TheInboxAnswersWithTheFaultOfItsMethod) {
  struct Case {
    const char* answer;
    std::optional<std::string> text;
  };
  // The stamp is the clock's start less 60 s. Nothing sets the clock back between cases, so this
  // text fits only while "normal" comes first.
  const std::string one = "100000000000011#Mara Quill#req-1#plinkora_life#askfor#1767225540";
  for (const Case& c : std::vector<Case>{{"normal", one},
                                         {"empty", ""},
                                         {"error", "error"},
                                         {"never", std::nullopt},
                                         {"fail", std::nullopt}}) {
    SCOPED_TRACE(c.answer);
    // Releases the helper before the host whose bridge it was built on; start() alone would
    // replace the host first.
    TearDown();
    start(std::string(R"({"loggedIn": true, "requests": [{"from": "100000000000011",
        "action": "askfor", "object": "life", "ageSeconds": 60}],
        "answers": {"getAllRequests": ")") +
          c.answer + "\"}}");
    EXPECT_EQ(query("getAllRequests"), c.text);
  }
}

TEST_F(SimulatedRequestsTest, ScoresListThePlayerAmongFriendsBestFirst) {
  start(R"({"loggedIn": true, "account": {"level": 5},
            "friends": [{"id": "21", "name": "Ada", "picture": "a.png", "level": 9},
                        {"id": "22", "name": "Bo", "picture": "b.png", "level": 2}]})");
  // Rows are name, id, level and picture, with $ between them; the account's level 5 falls between
  // 9 and 2.
  EXPECT_EQ(query("getScores"),
            "Ada#21#9#a.png$You#100000000000001#5#facebook/you.png$Bo#22#2#b.png");
}

TEST_F(SimulatedRequestsTest, LoggedOutTheHostCannotAnswerYet) {
  start("");
  EXPECT_EQ(query("getAllRequests"), "");
  EXPECT_EQ(query("getScores"), "");
}

}  // namespace
}  // namespace social_test
