/*
 * Runs the score-server client against a fake server on real sockets and checks both the requests
 * that go out and what their answers change in the user's state and store. A test starts requests,
 * pumps the client with settle() or the director's tick until pending() falls to zero, then reads
 * the requests the fake recorded. Answers take effect during that pumping, so an expectation
 * placed before it would still see the old state. In the fixture the client is also the saver's
 * mirror, so a plain save can send a request of its own once the user has an id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Common/services/MyServer.h"
#include "HostTestSupport.h"
#include "engine/settings/Settings.h"
#include "support/FakeScoreServer.h"

namespace hosttest {
namespace {

using support::closedPort;
using support::FakeScoreServer;
using Fault = FakeScoreServer::Fault;

// Polls until every answer has been delivered (real sockets: a few milliseconds).
void settle(MyServer& server) {
  // The ten-second cap turns an answer that is lost into a failed expectation instead of a test
  // run that hangs.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server.pending() > 0 && std::chrono::steady_clock::now() < give_up) {
    server.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Makes sure poll() runs at least once, even when nothing was pending on entry.
  server.poll();
}

// Members are built in declaration order, and the client needs both fake.settings() and f.user, so
// it has to stay below them.
class MyServerTest : public ::testing::Test {
 protected:
  // Hooks the client into the saver, which holds a plain pointer to it; from here on f.user's
  // saves can reach the fake server.
  MyServerTest() { f.saver.setMirror(&client); }
  // Members are destroyed in reverse order, so the client goes before f. The saver has to drop its
  // pointer first or it would be left pointing at a destroyed client.
  ~MyServerTest() override { f.saver.setMirror(nullptr); }

  // The paths in arrival order; requests started together may arrive in any order.
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const auto& r : fake.requests()) out.push_back(r.path);
    return out;
  }
  // For requests started together, whose arrival order is not fixed; paths() suits tests where one
  // request must finish before the next starts.
  std::vector<std::string> sortedPaths() const {
    auto p = paths();
    std::sort(p.begin(), p.end());
    return p;
  }
  // The first request to `path`.
  FakeScoreServer::Request request(const std::string& path) const {
    // With no match the result is an empty request, so a later param() call on it gives "<absent>"
    // and the comparison fails with a readable value.
    for (const auto& r : fake.requests()) {
      if (r.path == path) return r;
    }
    return {};
  }
  // The marker keeps a parameter that was not sent apart from one that was sent empty.
  static std::string param(const FakeScoreServer::Request& r, const std::string& name) {
    auto it = r.params.find(name);
    return it == r.params.end() ? "<absent>" : it->second;
  }

  UserFixture f;
  FakeScoreServer fake;
  // Three answers are possible: true, false, and nullopt for a host that could not tell. The
  // client's lambda reads this member through this, so a test can change it midway.
  std::optional<bool> network = true;
  MyServer client{fake.settings(), f.user, [this] { return network; }};
  const std::string id = "100234567";
};

TEST_F(MyServerTest, NothingIsSentWithoutAnIdOrWithoutNetwork) {
  // Never logged in: saves mirror nothing and no operation talks to the server.
  f.user.saveInt("Gold", 99);
  // The empty id has to stop each kind of operation on its own; the network is up here, so nothing
  // else would hold them back.
  client.submitScore("", 3, 100);
  client.saveData("", "Gold", "99");
  client.saveAllData("", "{}");
  client.saveMultiData("", {{"L1Star", 2}});
  client.getProgressData("");
  settle(client);
  EXPECT_TRUE(fake.requests().empty());

  // A definite "no network" holds every request back; an unclear answer does not.
  network = false;
  client.submitScore(id, 3, 100);
  client.getProgressData(id);
  client.getRank(3, {"1", "2"}, [](const auto&) {});
  settle(client);
  EXPECT_TRUE(fake.requests().empty());

  // One path in the list shows two things: an unknown network lets the request through, and the
  // three calls refused under "no network" were dropped, not queued to go out later.
  network = std::nullopt;
  client.submitScore(id, 3, 100);
  settle(client);
  EXPECT_EQ(paths(), std::vector<std::string>{"submit_score.php"});
}

TEST_F(MyServerTest, SaveMirrorsOneKeyWhileTheIdIsKnown) {
  f.user.FacebookID = id;
  f.user.saveInt("Gold", 42);
  // The localOnly flag keeps Life out of the mirror. That is why exactly one request is expected
  // after two saves.
  f.user.saveInt("Life", 3, SaveFlags::localOnly());
  settle(client);
  ASSERT_EQ(fake.requests().size(), 1u);
  const auto r = fake.requests()[0];
  EXPECT_EQ(r.method, "GET");
  // The whole target is compared, so the order id, key, val is part of what is checked and not
  // just the values.
  EXPECT_EQ(r.target, "/plinkora/save_data.php?id=100234567&key=Gold&val=42");
}

TEST_F(MyServerTest, SubmitScoreIsAcceptedOnlyByAnExactSuccess) {
  struct Case {
    const char* name;
    std::string body;
    Fault fault;
    bool accepted;
  };
  // The comparison is exact: even "success" with a line break after it is refused. The body alone
  // is not enough either, as the status 500 row carries the right word and still must not count.
  const Case cases[] = {
      {"success", "success", Fault::None, true},
      {"trailing line break", "success\n", Fault::None, false},
      {"other text", "fail", Fault::None, false},
      {"empty", "", Fault::None, false},
      {"status 500", "success", Fault::Status500, false},
      {"garbage", "success", Fault::Garbage, false},
  };
  // Each case gets its own level, 1 to 6, so the flag stored by the accepted first case cannot be
  // read back by a later one.
  int level = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.answer("submit_score.php", c.body);
    fake.setFault(c.fault);
    client.submitScore(id, level, 1500);
    settle(client);
    // A refused score leaves the key unset; nullopt means nothing was stored, which is different
    // from a stored false.
    EXPECT_EQ(f.saver.readBool(levelScoreUploadedKey(level)),
              c.accepted ? std::optional(true) : std::nullopt);
    ++level;
  }
  const auto first = fake.requests().at(0);
  EXPECT_EQ(first.target, "/plinkora/submit_score.php?id=100234567&level=1&score=1500");
}

TEST_F(MyServerTest, EveryValueIsPercentEncoded) {
  // Unencoded, this id would end at the & and add a score parameter of its own to the query. The
  // count of "score" below must therefore be 0.
  const std::string oddId = "12 3&score=9";
  const std::string val = R"({"a":"b c"},2024-01-02,3)";
  client.saveData(oddId, "NumberOfLotteryUsedToday", val);
  // Settling between the two calls fixes their order, which requests()[0] and [1] below depend on.
  settle(client);
  client.getRank(7, {"1 1", "2&x"}, [](const auto&) {});
  settle(client);
  ASSERT_EQ(fake.requests().size(), 2u);
  const auto save = fake.requests()[0];
  EXPECT_EQ(save.target,
            "/plinkora/save_data.php?id=12%203%26score%3D9&key=NumberOfLotteryUsedToday"
            "&val=%7B%22a%22%3A%22b%20c%22%7D%2C2024-01-02%2C3");
  EXPECT_EQ(fake.param(0, "id"), oddId);
  EXPECT_EQ(fake.param(0, "val"), val);
  EXPECT_EQ(save.params.count("score"), 0u);
  const auto rank = fake.requests()[1];
  // Ids are encoded one by one and then joined with a plain dash: "1 1" and "2&x" become 1%201 and
  // 2%26x, giving 1%201-2%26x.
  EXPECT_EQ(rank.target, "/plinkora/get_rank.php?level=7&ids=1%201-2%26x");
  EXPECT_EQ(fake.param(1, "ids"), "1 1-2&x");
}

TEST_F(MyServerTest, PostBodiesCarryTheIdThenTheData) {
  client.saveAllData(id, R"({"Gold":"30","Music":"true"})");
  // The list mixes booleans and integers on purpose: here they must arrive as JSON true, 4 and 2,
  // while the record sent by saveAllData holds strings such as "30".
  client.saveMultiData(id, {{"L3Passed", true}, {"Level", 4}, {"L3Star", 2}});
  settle(client);
  ASSERT_EQ(sortedPaths(), (std::vector<std::string>{"save_all_data.php", "save_multi_data.php"}));
  for (const auto& r : fake.requests()) {
    EXPECT_EQ(r.method, "POST");
    // rfind with position 0 can match only at the start, so this tests that the body begins with
    // the id followed by the data field.
    EXPECT_EQ(r.body.rfind("id=100234567&data=", 0), 0u) << r.body;
  }
  // Both sides are parsed before comparing, so key order and spacing in the sent JSON do not
  // matter.
  EXPECT_EQ(nlohmann::json::parse(param(request("save_all_data.php"), "data")),
            nlohmann::json::parse(R"({"Gold":"30","Music":"true"})"));
  // Values keep their types.
  EXPECT_EQ(nlohmann::json::parse(param(request("save_multi_data.php"), "data")),
            nlohmann::json({{"L3Passed", true}, {"Level", 4}, {"L3Star", 2}}));
}

TEST_F(MyServerTest, ProgressFetchMarksTheSyncOnlyForAnAnswerItUnderstood) {
  struct Case {
    const char* name;
    std::string body;
    Fault fault;
    bool synced;
  };
  // An answer counts as understood when it is a JSON object, even an empty one. A JSON list parses
  // but is not a record, and NoData followed by a line break is neither JSON nor the exact word.
  const Case cases[] = {
      {"a record", R"({"Gold":"80","Level":"12"})", Fault::None, true},
      {"an empty record", "{}", Fault::None, true},
      {"garbage", "", Fault::Garbage, false},
      {"not JSON", "<html>busy</html>", Fault::None, false},
      {"a JSON list", R"(["Gold","80"])", Fault::None, false},
      {"NoData with a line break", "NoData\n", Fault::None, false},
      {"status 500", R"({"Gold":"80"})", Fault::Status500, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the flag in memory and the stored one are cleared for each case; otherwise the two
    // accepted answers at the top would make the failing ones look synced.
    f.user.ProgressSynced = false;
    fake.answer("get_data.php", c.body);
    fake.setFault(c.fault);
    client.getProgressData(id);
    settle(client);
    EXPECT_EQ(f.user.ProgressSynced, c.synced);
    EXPECT_EQ(f.saver.readBool("ProgressSynced"), c.synced ? std::optional(true) : std::nullopt);
    f.store->set("ProgressSynced", "");
  }
  // The restore switch is off: a fetched record changes nothing.
  EXPECT_EQ(f.user.Gold, 30);
  // The user still has the starting 30 gold and level 1, although the first answer carried 80 and
  // 12.
  EXPECT_EQ(f.user.Level, 1);
  EXPECT_EQ(fake.requests().at(0).target, "/plinkora/get_data.php?id=100234567");
}

TEST_F(MyServerTest, NoDataMarksTheSyncThenUploadsTheWholeRecord) {
  f.user.FacebookID = id;
  fake.answer("get_data.php", "NoData");
  client.syncProgress(id);
  settle(client);
  EXPECT_TRUE(f.user.ProgressSynced);
  // The fetch has to come first because its NoData answer is what triggers the two uploads. Those
  // two start together, so they are compared sorted.
  EXPECT_EQ(paths().at(0), "get_data.php");
  ASSERT_EQ(sortedPaths(),
            (std::vector<std::string>{"get_data.php", "save_all_data.php", "save_data.php"}));
  // This request is the mirror of saving the flag, which works because FacebookID was set before
  // the sync. The full record travels separately in save_all_data.php.
  EXPECT_EQ(param(request("save_data.php"), "key"), "ProgressSynced");
  EXPECT_EQ(param(request("save_data.php"), "val"), "true");
  // The record must already hold the new flag, so the flag is set before the record is built.
  // Values are strings, and level 1 is present with 0 stars and a high score of -1, while level 2
  // has no entry.
  auto record = nlohmann::json::parse(param(request("save_all_data.php"), "data"));
  EXPECT_EQ(record["ProgressSynced"], "true");
  EXPECT_EQ(record["L1Star"], "0");
  EXPECT_EQ(record["L1HighScore"], "-1");
  EXPECT_FALSE(record.contains("L2Star"));
}

// With the flag already set, the server's record is not asked for: the local progress is uploaded
// straight away, and the flag is saved and mirrored again.
TEST_F(MyServerTest, ASyncedLoginUploadsAndSavesTheFlagWithoutFetching) {
  f.user.FacebookID = id;
  f.user.ProgressSynced = true;
  client.syncProgress(id);
  settle(client);
  EXPECT_EQ(sortedPaths(), (std::vector<std::string>{"save_all_data.php", "save_data.php"}));
  EXPECT_EQ(param(request("save_data.php"), "key"), "ProgressSynced");
}

TEST_F(MyServerTest, RankingAnswersAreParsedIntoRecords) {
  // The two layers keep three outcomes apart: a list of records, an empty list when the server has
  // none to give, and nullopt when the request failed.
  std::vector<std::optional<std::vector<RankRecord>>> answers;
  auto keep = [&answers](const auto& ranking) { answers.push_back(ranking); };
  fake.answer("get_rank.php", "111,500-222,300");
  client.getRank(5, {"111", "222"}, keep);
  // Each request is settled before the next begins, so answers[0], [1] and [2] match the order of
  // the calls.
  settle(client);
  fake.answer("get_rank.php", "");
  client.getRank(5, {"111"}, keep);
  settle(client);
  fake.setFault(Fault::Status500);
  client.getRank(5, {"111"}, keep);
  settle(client);
  ASSERT_EQ(answers.size(), 3u);
  // A dash separates records and a comma separates id from score, so "111,500-222,300" gives 111
  // with 500 and 222 with 300.
  EXPECT_EQ(answers[0], (std::vector<RankRecord>{{"111", 500}, {"222", 300}}));
  EXPECT_EQ(answers[1], std::vector<RankRecord>{});
  EXPECT_EQ(answers[2], std::nullopt);
}

TEST(MyServerDown, ADownOrSlowServerChangesNothing) {
  UserFixture f;
  FakeScoreServer slow;
  // The fake holds its answer for 800 while the client is given 150, so the client gives up first.
  slow.setFault(FakeScoreServer::Fault::Slow, 800);
  ScoreServerSettings down = slow.settings(150);
  // Copied from the slow server's settings and changed only in the port, where nothing listens, so
  // the connection itself fails.
  down.port = closedPort();

  for (const auto& settings : {down, slow.settings(150)}) {
    MyServer client(settings, f.user);
    client.submitScore("77", 9, 400);
    client.getProgressData("77");
    settle(client);
    // Failed requests must leave the pending count too, or settle() would run to its ten-second
    // cap.
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_FALSE(f.saver.readBool(levelScoreUploadedKey(9)).has_value());
    EXPECT_FALSE(f.user.ProgressSynced);
  }
  // Both requests come from the second pass; those of the first went to the closed port and did
  // not reach this server.
  EXPECT_EQ(slow.requests().size(), 2u);
}

TEST(RankAnswer, RecordsAndBrokenPieces) {
  struct Case {
    std::string text;
    std::vector<RankRecord> records;
  };
  // A broken piece is skipped and its neighbours are kept. In the fourth row "garbage" has no
  // comma, "6,x" has no numeric score and ",3" has no id, which leaves 5 and 7. The empty piece
  // after a trailing dash is dropped as well.
  const Case cases[] = {
      {"", {}},
      {"5,10", {{"5", 10}}},
      {"5,10-6,20-7,0", {{"5", 10}, {"6", 20}, {"7", 0}}},
      {"5,10-garbage-6,x-,3-7,30", {{"5", 10}, {"7", 30}}},
      {"5,10-", {{"5", 10}}},
      {"5,1e300-6,20", {{"6", 20}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseRankAnswer(c.text), c.records) << c.text;
  }
}

TEST(AnswerText, ZeroBytesBecomeVisible) {
  // The explicit length of 4 is needed because building the string from the literal alone would
  // stop at the zero byte and give just "ok".
  EXPECT_EQ(answerText(std::string("ok\0x", 4)), "ok'\\0'x");
  EXPECT_EQ(answerText("success"), "success");
}

TEST(ScoreServerSettingsTest, AddressFromSettingsWithSafeFallbacks) {
  auto read = [](const char* json) {
    return ScoreServerSettings::fromSettings(
               engine::Settings::fromJson(nlohmann::json::parse(json)))
        .baseUrl();
  };
  // With no score section the address falls back to the local default.
  EXPECT_EQ(read("{}"), "http://127.0.0.1:8080/plinkora/");
  EXPECT_EQ(read(R"({"score":{"scheme":"https","host":"scores.example.org","port":443}})"),
            "https://scores.example.org:443/plinkora/");
  // Scheme, host and port are each unusable here: the host contains / and ?, and 70000 is above
  // 65535, the highest port number. The result is the full default address.
  EXPECT_EQ(read(R"({"score":{"scheme":"file","host":"evil/x?","port":70000}})"),
            "http://127.0.0.1:8080/plinkora/");
}

}  // namespace
}  // namespace hosttest

#include "Common/run/SceneGlobals.h"
#include "Common/screens/MapServices.h"
#include "Common/services/HostBridge.h"
#include "engine/core/Director.h"

namespace hosttest {
namespace {

TEST(StartMyServer, TheRunsClientMirrorsSavesAndIsPolledEveryFrame) {
  UserFixture f;
  FakeScoreServer fake;
  fake.answer("submit_score.php", "success");
  RecordingHost native;
  native.answers["AppActivity.isNetworkAvailable"] = "true";
  HostBridge bridge(host::Platform::Android, &native);
  engine::Director director;
  auto settings = engine::Settings::fromJson(
      {{"score", {{"port", fake.port()}, {"timeoutMs", 2000}, {"connectTimeoutMs", 2000}}}});
  startMyServer(settings, f.user, bridge, director.scheduler());
  ASSERT_TRUE(gMyServer);
  EXPECT_EQ(gMyServer->baseUrl(), "http://127.0.0.1:" + std::to_string(fake.port()) + "/plinkora/");

  // The id has to be set before the save, since a save without one is not mirrored.
  f.user.FacebookID = "55";
  f.user.saveInt("Gold", 31);
  gMyServer->submitScore("55", 2, 900);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (gMyServer->pending() > 0 && std::chrono::steady_clock::now() < give_up) {
    director.tick(1.0f / 60);  // the frame's update delivers the answers
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(f.saver.readBool(levelScoreUploadedKey(2)), true);
  // The Gold mirror, the score, and the mirror of the score's acceptance.
  std::vector<std::string> keys;
  // Builds labels such as "save_data.php Gold". submit_score.php carries no key, so its label is
  // the bare path.
  for (const auto& r : fake.requests()) {
    auto key = r.params.find("key");
    keys.push_back(r.path + (key == r.params.end() ? "" : " " + key->second));
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"save_data.php Gold", "save_data.php L2ScoreUploaded",
                                            "submit_score.php"}));

  // The host says there is no network: nothing more goes out.
  native.answers["AppActivity.isNetworkAvailable"] = "false";
  f.user.saveInt("Gold", 32);
  // Checked without ticking first: a refused save leaves nothing pending at once.
  EXPECT_EQ(gMyServer->pending(), 0u);

  // The client is a global and would outlive the test's locals, so it is taken down by hand while
  // they still exist. The saver drops its pointer and the director is reset before the client
  // itself goes.
  f.saver.setMirror(nullptr);
  director.reset();
  gMyServer.reset();
}

// The running map, counting the redraws a restored record asks for.
class RestoringMap final : public WorldSceneApi {
 public:
  void enableKeyboard() override {}
  void disableKeyboard() override {}
  bool keyboardEnabled() const override { return true; }
  void restoreProgress() override { ++restores; }
  void updateLife() override {}
  void initLife() override {}
  void addUserLife(int) override {}
  void setUnlimitedLife(double) override {}
  WorldSceneUIApi* worldUi() override { return nullptr; }
  int restores = 0;
};

// With restoring switched on, a fetched record is applied and the running map is drawn
// again from it; switched off, as shipped, the record changes nothing and no screen moves.
TEST(StartMyServer, ARestoredRecordRedrawsTheRunningMap) {
  for (const bool restore : {true, false}) {
    SCOPED_TRACE(restore ? "restore on" : "restore off");
    UserFixture f;
    f.config.RESTORE_DATA = restore;
    FakeScoreServer fake;
    fake.answer("get_data.php", R"({"Gold":"80","Level":"3"})");
    RecordingHost native;
    native.answers["AppActivity.isNetworkAvailable"] = "true";
    HostBridge bridge(host::Platform::Android, &native);
    engine::Director director;
    auto settings = engine::Settings::fromJson(
        {{"score", {{"port", fake.port()}, {"timeoutMs", 2000}, {"connectTimeoutMs", 2000}}}});
    startMyServer(settings, f.user, bridge, director.scheduler());
    // Kept in a local as well, so the restore count can be read after the run.
    auto map = std::make_shared<RestoringMap>();
    gWorldSceneHandler = map;

    gMyServer->getProgressData("55");
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gMyServer->pending() > 0 && std::chrono::steady_clock::now() < give_up) {
      director.tick(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The redraw and the gold have to agree: one redraw with the record's 80 gold, or none with
    // the starting 30. The sync flag is set in both cases because the answer was understood either
    // way.
    EXPECT_EQ(map->restores, restore ? 1 : 0);
    EXPECT_EQ(f.user.Gold, restore ? 80 : 30);
    EXPECT_TRUE(f.user.ProgressSynced);

    // These globals carry over into the next pass of the loop, so the map is removed along with
    // the client.
    gWorldSceneHandler.reset();
    f.saver.setMirror(nullptr);
    director.reset();
    gMyServer.reset();
  }
}

}  // namespace
}  // namespace hosttest
