/*
 * Drives the Facebook send operations against a simulated host and checks both ends of each: the
 * result of the call and the text its callback gets, then what the host recorded in its log file
 * and passed to the sent hook. A test starts the host from a JSON account, makes its calls, then
 * advances time with run so that answers can arrive. The tables go through refused calls, faulty
 * answers and answers that come late or out of order. Tests that go through several accounts tear
 * the fixture down and start it again for each one.
 */
#include <optional>

#include "Social/FacebookSends.h"
#include "Social/FriendRecords.h"
#include "SocialFixture.h"

namespace social_test {
namespace {

using Sent = host::SimulatedFacebook::Sent;

// Each line of the log is one JSON object. If the file can't be opened, the loop ends at once and
// the result is empty, which is how the tests see that nothing was sent.
std::vector<nlohmann::json> sendsLog(const std::string& dataDir) {
  std::vector<nlohmann::json> out;
  std::ifstream in(dataDir + "/facebook-sends.log");
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

class FacebookSendsTest : public SocialTest {
 protected:
  void startWith(const std::string& json, host::Platform platform = host::Platform::Android) {
    start(json, platform);
    // The hook is set on the host that start has just set up, so it has to be set again after each
    // start. It appends to hooked, which a restart doesn't clear.
    desktop->facebook().setSentHook([this](const Sent& s) { hooked.push_back(s); });
  }
  // The text a callback received, or nothing while none came.
  FacebookSends::Answer keep(std::optional<std::string>& into) {
    // The callback keeps a reference, so the optional must outlive any run in which an answer can
    // still come. An empty answer gives an engaged optional holding "", distinct from nullopt for
    // no answer.
    return [&into](const std::string& text) { into = text; };
  }
  std::vector<Sent> hooked;
};

TEST_F(FacebookSendsTest, EverySendIsLoggedAndReachesTheHook) {
  startWith(R"({"loggedIn": true})");
  std::optional<std::string> lifeAnswer, unlockAnswer;
  EXPECT_TRUE(FacebookSends::inviteFriends(*bridge, {"21", "22"}));
  EXPECT_TRUE(FacebookSends::askForLife(*bridge, {"11", "12", "13"}, "plinkora_life"));
  EXPECT_TRUE(FacebookSends::askForUnlock(*bridge, {"14"}, "plinkora_episode_key_15"));
  EXPECT_TRUE(FacebookSends::sendLife(*bridge, FacebookSends::joinIdsEachPrefixed({"11", "12"}),
                                      "plinkora_life", keep(lifeAnswer)));
  EXPECT_TRUE(FacebookSends::sendUnlock(*bridge, "13", "plinkora_episode_key_15", "Ilse Varga",
                                        keep(unlockAnswer)));
  helper->beatShare("Mara Quill", "I beat Mara Quill's high score", "facebook/friend-1.png");
  run(1.5);
  EXPECT_EQ(lifeAnswer, "success");
  EXPECT_EQ(unlockAnswer, "success");

  struct Row {
    const char* kind;
    std::vector<std::string> ids;
    const char* objectId;
  };
  // Rows stand in call order, since log and hook entries are matched to them by index.
  const Row expected[] = {
      {"inviteFriends", {"21", "22"}, ""},
      {"askForLife", {"11", "12", "13"}, "plinkora_life"},
      {"askForUnlock", {"14"}, "plinkora_episode_key_15"},
      {"sendLife", {"11", "12"}, "plinkora_life"},
      {"sendUnlock", {"13"}, "plinkora_episode_key_15"},
      {"beatShare", {}, ""},
  };
  const auto log = sendsLog(dataDir);
  ASSERT_EQ(log.size(), std::size(expected));
  ASSERT_EQ(hooked.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].kind);
    EXPECT_EQ(log[i]["kind"], expected[i].kind);
    EXPECT_EQ(log[i]["ids"].get<std::vector<std::string>>(), expected[i].ids);
    // Kinds logged without an objectId read as "", which is what their rows expect.
    EXPECT_EQ(log[i].value("objectId", std::string()), expected[i].objectId);
    EXPECT_EQ(log[i]["time"], 1'767'225'600);  // stamped when sent, before the run
    EXPECT_EQ(hooked[i].kind, expected[i].kind);
    EXPECT_EQ(hooked[i].ids, expected[i].ids);
  }
  EXPECT_EQ(hooked[4].name, "Ilse Varga");
  EXPECT_EQ(log[5]["description"], "I beat Mara Quill's high score");
  EXPECT_EQ(log[5]["link"],
            "https://play.google.com/store/apps/details?id=com.quorvel.game.plinkora");
}

// A picker's Send with nothing ticked, or a send to all with no friend, asks the host nothing.
TEST_F(FacebookSendsTest, NoHostCallWithAnEmptyIdList) {
  startWith(R"({"loggedIn": true})");
  std::optional<std::string> answer;
  EXPECT_FALSE(FacebookSends::inviteFriends(*bridge, {}));
  EXPECT_FALSE(FacebookSends::askForLife(*bridge, {}, "plinkora_life"));
  EXPECT_FALSE(FacebookSends::askForUnlock(*bridge, {}, "plinkora_episode_key_15"));
  // Separators alone name no friend: ",," splits into empty parts only, so it is refused just like
  // "".
  for (const char* idText : {"", ",", ",,"}) {
    EXPECT_FALSE(FacebookSends::sendLife(*bridge, idText, "plinkora_life", keep(answer)));
    EXPECT_FALSE(FacebookSends::sendUnlock(*bridge, idText, "k", "n", keep(answer)));
  }
  run(2);
  for (const char* m : {"inviteFriends", "askForLife", "askForUnlock", "sendLife", "sendUnlock"}) {
    EXPECT_EQ(counting.calls[m], 0) << m;
  }
  EXPECT_EQ(answer, std::nullopt);
  // A refused send must not leave its callback registered with the bridge.
  EXPECT_EQ(bridge->pendingCallbacks(), 0u);
  EXPECT_TRUE(sendsLog(dataDir).empty());
}

TEST_F(FacebookSendsTest, OffAndroidNothingIsAsked) {
  startWith(R"({"loggedIn": true})", host::Platform::IPhone);
  std::optional<std::string> answer;
  // The ids are not empty here, so the platform alone accounts for the refusals.
  EXPECT_FALSE(FacebookSends::askForLife(*bridge, {"11"}, "plinkora_life"));
  EXPECT_FALSE(FacebookSends::getInvitableFriends(*bridge, keep(answer)));
  EXPECT_FALSE(FacebookSends::sendLife(*bridge, "11", "plinkora_life", keep(answer)));
  EXPECT_TRUE(counting.calls.empty());
}

// Each operation has a fault of its own in facebook.json.
TEST_F(FacebookSendsTest, AGiftAnswersAsItsFaultSays) {
  // The three outcomes vary separately: "error" is an accepted call with an answer but no send,
  // while "late" is sent at once though no text comes within the 2 s.
  struct Case {
    const char* answer;
    bool callOk;
    std::optional<std::string> text;  // what the callback got within 2 s
    bool sent;
  };
  const Case cases[] = {
      {"normal", true, "success", true},    {"empty", true, "", false},
      {"error", true, "error", false},      {"never", true, std::nullopt, false},
      {"fail", false, std::nullopt, false}, {"late", true, std::nullopt, true},
  };
  // One place for the answers: a late one may arrive after its case's checks.
  std::optional<std::string> answer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TearDown();
    hooked.clear();
    answer.reset();
    startWith(std::string(R"({"loggedIn": true, "answers": {"sendLife": ")") + c.answer + "\"}}");
    EXPECT_EQ(FacebookSends::sendLife(*bridge, "11", "plinkora_life", keep(answer)), c.callOk);
    run(2);
    EXPECT_EQ(answer, c.text);
    EXPECT_EQ(hooked.size(), c.sent ? 1u : 0u);
    // The count is per case, so each restart must begin with an empty log: "normal" leaves entries
    // behind, yet "empty" expects 0.
    EXPECT_EQ(sendsLog(dataDir).size(), c.sent ? 1u : 0u);
    // The other operations are untouched by this one's fault.
    EXPECT_TRUE(FacebookSends::askForLife(*bridge, {"12"}, "plinkora_life"));
  }
  // The late answer still comes, after the late delay.
  run(35);
  // "late" has to stay the last case, as the next TearDown would end its host before the answer.
  // Its pass reset the optional, so this "success" can only be the late one.
  EXPECT_EQ(answer, "success");
}

TEST_F(FacebookSendsTest, InvitableFriendsAnswerByTheirFault) {
  struct Case {
    const char* json;
    std::optional<int> records;  // friend records with an id in the answer within 2 s
  };
  // A logged-out account still answers, with no usable record. The malformed answer costs one of
  // the default six friends and the other five are kept.
  const Case cases[] = {
      {R"({"loggedIn": true})", 6},
      {R"({"loggedIn": true, "invitable": [{"id": "7", "name": "Pia"}]})", 1},
      {R"({"loggedIn": true, "invitable": []})", 0},
      {R"({"loggedIn": false})", 0},
      {R"({"loggedIn": true, "answers": {"getInvitableFriends": "malformed"}})", 5},
      {R"({"loggedIn": true, "answers": {"getInvitableFriends": "never"}})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    TearDown();
    startWith(c.json);
    std::optional<std::string> answer;
    EXPECT_TRUE(FacebookSends::getInvitableFriends(*bridge, keep(answer)));
    run(2);
    // Stops here on a mismatch, so that *c.records below is read only when it holds a number.
    ASSERT_EQ(answer.has_value(), c.records.has_value());
    if (answer) {
      EXPECT_EQ(static_cast<int>(parseFriendRecords(*answer).friends.size()), *c.records);
    }
  }
}

TEST_F(FacebookSendsTest, OutOfOrderAnswersComeNewestFirst) {
  startWith(R"({"loggedIn": true, "answers": {"getInvitableFriends": "outOfOrder"}})");
  std::vector<int> order;
  for (int i = 1; i <= 3; ++i) {
    // i is captured by value so that each callback keeps its own call number: the third call
    // answering first puts 3 at the front.
    FacebookSends::getInvitableFriends(*bridge,
                                       [&order, i](const std::string&) { order.push_back(i); });
  }
  run(40);
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace social_test
