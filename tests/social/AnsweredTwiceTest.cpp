// A Facebook host that answers twice: the same answer comes again a moment later. The host
// plays it for every callback query and for the login and logout statuses; the game takes
// the first and drops the second with a log line.
#include <optional>

#include "Social/FacebookSends.h"
#include "SocialFixture.h"
#include "host/GameEntry.h"
#include "host/HostTestSupport.h"
#include "host/SimulatedFacebookRequests.h"

namespace social_test {
namespace {

using Answer = host::SimulatedFacebook::Answer;

// Every answer the host gives, in the order it gives them.
class RecordingEntry final : public host::GameEntry {
 public:
  // The handle is part of the text, so a second answer sent to another handle would not compare
  // equal.
  void runCallback(int handle, const std::string& text) override {
    got.push_back("callback " + std::to_string(handle) + " " + text);
  }
  // The argument must be a JSON string; any other type makes get throw and fails the test.
  void runEntryPoint(const std::string& name, const nlohmann::json& argument) override {
    got.push_back(name + " " + argument.get<std::string>());
  }
  std::vector<std::string> got;
};

class AnsweredTwiceHostTest : public ::testing::Test {
 protected:
  // Gives the host a way to schedule work: it waits in the fake queue and gets this fixture's
  // entry when it runs. Nothing is answered until a test advances the queue.
  host::Later later() {
    return [this](double delay, std::function<void(host::GameEntry&)> work) {
      queue.defer()(delay, [this, work = std::move(work)] { work(entry); });
    };
  }
  hosttest::FakeQueue queue;
  RecordingEntry entry;
};

TEST_F(AnsweredTwiceHostTest, EveryQueryAndStatusComesTwiceUnchanged) {
  auto config = host::SimulatedFacebook::Config::defaults();
  config.loggedIn = true;
  // The friends' answer has a setting of its own; the other methods are looked up by name in the
  // answers map.
  config.friendsAnswer = Answer::Twice;
  for (const char* method : {"getInvitableFriends", "sendLife", "getAllRequests", "logout"}) {
    config.answers[method] = Answer::Twice;
  }
  host::SimulatedFacebook facebook(config, later());
  engine::Clock clock = engine::Clock::makeVirtual(1'767'225'600);
  host::SimulatedRequests requests(host::SimulatedRequests::Config::defaults(), facebook, clock,
                                   later());

  struct Case {
    const char* what;
    // Returns only whether the host took the call. The answer itself reaches the entry later,
    // through the queue.
    std::function<host::HostAnswer()> ask;
  };
  const Case cases[] = {
      {"friends", [&] { return facebook.friends(1); }},
      {"invitable friends", [&] { return facebook.invitableFriends(2); }},
      {"a gift", [&] { return facebook.sendLife("11", "plinkora_life", 3); }},
      {"the inbox", [&] { return requests.getAllRequests(4); }},
      {"a logout", [&] { return facebook.logout(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    entry.got.clear();
    ASSERT_TRUE(c.ask().ok);
    // A tenth past the delay, so only the first answer is due. With a delay of 1 s the checks fall
    // at 1.1 s and 2.1 s, one answer at each.
    queue.advance(config.delaySeconds + 0.1);
    ASSERT_EQ(entry.got.size(), 1u) << "the first answer at the usual time";
    queue.advance(config.delaySeconds);
    ASSERT_EQ(entry.got.size(), 2u);
    EXPECT_EQ(entry.got[1], entry.got[0]);
    // An empty answer would be recorded with a space at its end, and two empty ones would pass the
    // comparison above.
    EXPECT_FALSE(entry.got[0].ends_with(" ")) << "a real answer: " << entry.got[0];
  }
  EXPECT_FALSE(facebook.loggedIn());
  // Long enough for anything still waiting to run, so an empty queue means that nothing more was
  // scheduled.
  queue.advance(60);
  EXPECT_EQ(queue.size(), 0u) << "no third answer";
}

TEST_F(AnsweredTwiceHostTest, TwiceIsReadFromFacebookJsonAndASendGoesOutOnce) {
  const auto config = host::SimulatedFacebook::Config::parse(
      R"({"loggedIn": true, "answers": {"askForLife": "twice", "login": "twice"}})",
      host::SimulatedFacebook::Config::defaults());
  EXPECT_EQ(config.answerFor("askForLife"), Answer::Twice);
  EXPECT_EQ(config.answerFor("login"), Answer::Twice);
  host::SimulatedFacebook facebook(config, later());
  int sent = 0;
  // Counts what goes out to friends, apart from the answers that come back to the game.
  facebook.setSentHook([&sent](const host::SimulatedFacebook::Sent&) { ++sent; });
  // Two friends in one call make one send, not two. The queue isn't advanced: the send is counted
  // during the call, before any answer.
  EXPECT_TRUE(facebook.askForLife("11,12", "plinkora_life").ok);
  EXPECT_EQ(sent, 1) << "one request reaches the friends";
}

// Through the game's bridge and session: one login, one result, one set of friends.
class AnsweredTwiceTest : public SocialTest {};

TEST_F(AnsweredTwiceTest, ALoginAnsweredTwiceShowsOneResultAndLogsTheSecond) {
  hosttest::LogCapture log;
  start(R"({"answers": {"login": "twice"}, "friendsAnswer": "twice"})");
  ASSERT_TRUE(helper->doFacebookLogin());
  // Covers both login answers and both friends' answers, so the checks below see the state after
  // the repeats.
  run(5);
  EXPECT_EQ(dialog.statuses, std::vector<std::string>{"in"});
  EXPECT_TRUE(log.has("facebookCallback: login_success came again with nothing asked; dropped"));
  // Five and not ten: the repeated list must not be added to the first.
  EXPECT_EQ(user.friendsList.size(), 5u);
  EXPECT_TRUE(log.has("which is not waiting")) << "the friends' second answer is dropped";

  // A logout and a new login are asked: each status counts once more.
  helper->doFacebookLogout();
  // Lets the logout's answer arrive before the new login is asked, so the statuses come in the
  // order "out", "in".
  run(3);
  ASSERT_TRUE(helper->doFacebookLogin());
  run(3);
  EXPECT_EQ(dialog.statuses, (std::vector<std::string>{"in", "out", "in"}));
}

TEST_F(AnsweredTwiceTest, AGiftAnsweredTwiceReachesItsCallbackOnce) {
  hosttest::LogCapture log;
  start(R"({"loggedIn": true, "answers": {"sendLife": "twice"}})");
  int answers = 0;
  EXPECT_TRUE(FacebookSends::sendLife(*bridge, "11", "plinkora_life",
                                      [&answers](const std::string&) { ++answers; }));
  run(5);
  EXPECT_EQ(answers, 1);
  // The first answer uses up the callback. The second then finds its handle no longer waiting,
  // which is what the log line reports.
  EXPECT_EQ(bridge->pendingCallbacks(), 0u);
  EXPECT_TRUE(log.has("which is not waiting"));
}

}  // namespace
}  // namespace social_test
