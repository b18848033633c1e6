/*
 * Sends real HTTP requests to the fake score server and checks both its answers and what it keeps.
 * The fixture starts a server and points a client at its port; each test then builds up its own
 * players, so the order of its requests matters. Answers are mostly compared as one text of status
 * and body. The fault test starts a server per fault instead and looks straight into its store,
 * because a client alone cannot tell a lost score from a lost answer.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/FakeScoreServer.h"

namespace scoreserver_test {
namespace {

using support::FakeScoreServer;

// A plain client of the stand-in server; every value goes through the URL encoding.
class ScoreServerTest : public ::testing::Test {
 protected:
  // The result is empty when no whole answer arrived, so callers test it before they read status
  // or body.
  httplib::Result get(const std::string& path, const httplib::Params& query) {
    return client.Get("/plinkora/" + path, query, httplib::Headers{});
  }
  httplib::Result post(const std::string& path, const httplib::Params& form) {
    return client.Post(("/plinkora/" + path).c_str(), form);
  }
  // A single comparison covers status and body, as in "200 success". An empty body leaves "200 "
  // with its trailing space, which differs from "no answer" for a failed request.
  std::string body(const std::string& path, const httplib::Params& query) {
    auto r = get(path, query);
    return r ? std::to_string(r->status) + " " + r->body : "no answer";
  }

  // Declared before the client, whose initializer reads the port: members are built in this order.
  FakeScoreServer server;
  httplib::Client client{"127.0.0.1", server.port()};
};

TEST_F(ScoreServerTest, KeepsWhatItIsSentAndAnswersItBack) {
  // A player without a record gets this plain text and not an empty JSON object, so it must not be
  // parsed.
  EXPECT_EQ(body("get_data.php", {{"id", "42"}}), "200 NoData");

  EXPECT_EQ(body("submit_score.php", {{"id", "42"}, {"level", "3"}, {"score", "500"}}),
            "200 success");
  // A lower score is answered with "success" too, but the ranking below still shows 500 for player
  // 42.
  EXPECT_EQ(body("submit_score.php", {{"id", "42"}, {"level", "3"}, {"score", "300"}}),
            "200 success");
  EXPECT_EQ(body("submit_score.php", {{"id", "7"}, {"level", "3"}, {"score", "900"}}),
            "200 success");
  EXPECT_EQ(body("submit_score.php", {{"id", "8"}, {"level", "4"}, {"score", "100"}}),
            "200 success");
  // The best of each player on the level, best first; unknown ids and other levels are left
  // out, and an id asked twice is answered once.
  EXPECT_EQ(body("get_rank.php", {{"level", "3"}, {"ids", "42-99-7-8-42"}}), "200 7,900-42,500");
  // An empty list of ids is a valid question with an empty ranking; leaving the field out is
  // refused with 400 in the next test.
  EXPECT_EQ(body("get_rank.php", {{"level", "3"}, {"ids", ""}}), "200 ");

  // This 80 is overwritten by the 95 of the next request, so the record read at the end must show
  // the later value.
  EXPECT_EQ(body("save_data.php", {{"id", "42"}, {"key", "Gold"}, {"val", "80"}}), "200 success");
  auto all = post("save_all_data.php", {{"id", "42"}, {"data", R"({"Level":"4","Gold":"95"})"}});
  ASSERT_TRUE(all);
  EXPECT_EQ(all->body, "success");
  // Merges into the record: Gold and Level from the earlier requests must survive although this
  // data doesn't name them.
  auto multi = post("save_multi_data.php",
                    {{"id", "42"}, {"data", R"({"L3Passed":true,"L3Star":2,"Add10Ball":null})"}});
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->body, "success");

  // Both sides are parsed before they are compared, so the order of the keys in the answer doesn't
  // matter.
  auto record = get("get_data.php", {{"id", "42"}});
  ASSERT_TRUE(record);
  // Typed values come back as the texts the game saved them as.
  EXPECT_EQ(nlohmann::json::parse(record->body),
            nlohmann::json::parse(
                R"({"Gold":"95","Level":"4","L3Passed":"true","L3Star":"2","Add10Ball":"nil"})"));
  EXPECT_EQ(body("get_data.php", {{"id", "7"}}), "200 NoData") << "a score is not a record";
}

TEST_F(ScoreServerTest, BadRequestsAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    const char* path;
    httplib::Params fields;
    int status;
  };
  const std::vector<Case> cases = {
      {"no id", "submit_score.php", {{"level", "1"}, {"score", "5"}}, 400},
      {"empty id", "submit_score.php", {{"id", ""}, {"level", "1"}, {"score", "5"}}, 400},
      {"level not a number",
       "submit_score.php",
       {{"id", "1"}, {"level", "x"}, {"score", "5"}},
       400},
      {"level 0", "submit_score.php", {{"id", "1"}, {"level", "0"}, {"score", "5"}}, 400},
      {"score with an exponent",
       "submit_score.php",
       {{"id", "1"}, {"level", "1"}, {"score", "1e3"}},
       400},
      {"score beyond 64 bits",
       "submit_score.php",
       {{"id", "1"}, {"level", "1"}, {"score", "99999999999999999999"}},
       400},
      {"no key", "save_data.php", {{"id", "1"}, {"val", "3"}}, 400},
      {"no val", "save_data.php", {{"id", "1"}, {"key", "Gold"}}, 400},
      {"data not JSON", "save_all_data.php", {{"id", "1"}, {"data", "{Gold:"}}, 400},
      {"data a list", "save_multi_data.php", {{"id", "1"}, {"data", "[1,2]"}}, 400},
      {"no data", "save_all_data.php", {{"id", "1"}}, 400},
      {"rank without ids", "get_rank.php", {{"level", "1"}}, 400},
      {"unknown endpoint", "drop_all.php", {{"id", "1"}}, 404},
  };
  for (const auto& c : cases) {
    // Only save_all_data.php and save_multi_data.php are posted. save_data.php shares their prefix
    // but takes a query like the rest, hence the exception.
    const bool isPost =
        std::string(c.path).starts_with("save_") && std::string(c.path) != "save_data.php";
    auto r = isPost ? post(c.path, c.fields) : get(c.path, c.fields);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
    // A client that looked at the body alone would take "success" for a stored score, so no
    // refusal may carry it.
    EXPECT_NE(r->body, "success") << c.what;
  }
  // The cases that give a usable id all use player 1, so this record and the ranking below would
  // show anything a refused request had stored.
  EXPECT_EQ(body("get_data.php", {{"id", "1"}}), "200 NoData");
  EXPECT_EQ(body("get_rank.php", {{"level", "1"}, {"ids", "1"}}), "200 ");
}

TEST_F(ScoreServerTest, IdsKeysAndValuesAreOnlyEverValues) {
  // The quotes in these texts would change the meaning of a statement put together from strings.
  // The expectations below hold only if ids, keys and values are handled as data.
  const std::string evilId = "1' OR '1'='1";
  // No dash: the ranking joins its ids with dashes.
  const std::string dropper = "2'); DROP TABLE scores; /*";
  const std::string evilKey = "Gold' , 'x') --";
  // An ordinary player on the same level: the row that must survive the odd id and must not show
  // up for somebody else's question.
  ASSERT_EQ(body("submit_score.php", {{"id", "5"}, {"level", "2"}, {"score", "10"}}),
            "200 success");
  EXPECT_EQ(body("submit_score.php", {{"id", dropper}, {"level", "2"}, {"score", "20"}}),
            "200 success");
  EXPECT_EQ(body("save_data.php", {{"id", evilId}, {"key", evilKey}, {"val", "'; --"}}),
            "200 success");

  // The table is still there, the odd id is a player like any other, and a quoted id
  // matches nobody else.
  EXPECT_EQ(body("get_rank.php", {{"level", "2"}, {"ids", "5-" + dropper}}),
            "200 " + dropper + ",20-5,10");
  // This id has a record but no score, so the right ranking is empty. If the text were read as a
  // condition, the rows with 10 and 20 could appear.
  EXPECT_EQ(body("get_rank.php", {{"level", "2"}, {"ids", evilId}}), "200 ");
  auto record = get("get_data.php", {{"id", evilId}});
  ASSERT_TRUE(record);
  EXPECT_EQ(nlohmann::json::parse(record->body), (nlohmann::json{{evilKey, "'; --"}}));
  // Player 1 is how the odd id begins; its record must not be found under the shortened id.
  EXPECT_EQ(body("get_data.php", {{"id", "1"}}), "200 NoData");
}

TEST(ScoreServerFaults, EachFaultAsAClientSeesIt) {
  struct Case {
    FakeScoreServer::Fault fault;
    bool answered;     // an answer arrived whole
    int status;        // when it did
    std::string body;  // when it did
    // Independent of the answer: with Slow and CutInHalf the client gets nothing, yet the score is
    // stored.
    bool kept;         // the score reached the store
  };
  // The length 11 counts the two raw bytes and the nine characters after them. The zero byte is
  // added on its own because a string built from a plain literal would end there.
  const std::string garbage =
      std::string("\x01\xff{not json", 11) + std::string(1, '\0') + "<html>";
  const std::vector<Case> cases = {
      {FakeScoreServer::Fault::None, true, 200, "success", true},
      {FakeScoreServer::Fault::Status500, true, 500, "success", false},
      {FakeScoreServer::Fault::Garbage, true, 200, garbage, false},
      {FakeScoreServer::Fault::SuccessNewline, true, 200, "success\n", true},
      {FakeScoreServer::Fault::CutInHalf, false, 0, "", true},
      {FakeScoreServer::Fault::Slow, false, 0, "", true},
      {FakeScoreServer::Fault::Down, false, 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(scoreserver::faultName(c.fault));
    // The server waits 3000 ms and the client gives up after 300 ms, so the slow case reliably
    // ends without an answer.
    FakeScoreServer server(c.fault, /*slowMs=*/3000);
    httplib::Client client("127.0.0.1", server.port());
    // The arguments are seconds and microseconds: 0 s and 300,000 µs make 300 ms.
    client.set_read_timeout(0, 300 * 1000);
    client.set_connection_timeout(0, 300 * 1000);
    auto r = client.Get("/plinkora/submit_score.php?id=9&level=1&score=70");
    if (c.answered) {
      ASSERT_TRUE(r) << httplib::to_string(r.error());
      EXPECT_EQ(r->status, c.status);
      EXPECT_EQ(r->body, c.body);
    } else {
      EXPECT_FALSE(r) << r->status << " " << r->body;
    }
    // Read right after the client's result. In the slow case that is long before the 3000 ms are
    // over, so the score must be stored before the wait begins.
    EXPECT_EQ(server.store().score("9", 1).has_value(), c.kept);
  }
}

}  // namespace
}  // namespace scoreserver_test
