/*
 * Checks that the JSON helpers turn bad input into a fallback value and, where it matters, a log
 * line instead of an exception. The parse tests feed raw text and look at the optional that comes
 * back, while the get and path tests read from one shared constant document. A LogCapture runs
 * beside the fallbacks, because whether a fallback is silent or logged is part of the behaviour
 * under test.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/json/JsonUtil.h"

namespace {

namespace json = engine::json;
using services_test::LogCapture;

TEST(JsonUtil, ParseGivesNulloptAndOneLineNamingTheSource) {
  // The last text is well-formed JSON that nests one array deeper than kMaxDepth, so it has to
  // fail on depth alone.
  const std::string broken[] = {
      "",
      "{",
      "{\"a\":1,}",
      "{\"a\":1} trailing",
      "[1, 2",
      "\"\xff\xfe\"",  // not UTF-8
      "{'a': 1}",
      std::string(json::kMaxDepth + 1, '[') + std::string(json::kMaxDepth + 1, ']'),
  };
  for (const auto& text : broken) {
    // A fresh capture for each text keeps the expected count at one instead of adding up over the
    // loop.
    LogCapture log;
    EXPECT_EQ(json::parse(text, "remote config"), std::nullopt) << text.substr(0, 20);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("remote config"), std::string::npos);
  }
}

TEST(JsonUtil, ParseAcceptsDocumentsUpToTheDepthLimit) {
  LogCapture log;
  auto deep =
      json::parse(std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']'), "deep");
  EXPECT_TRUE(deep.has_value());
  auto doc = json::parse(" {\"Level\": 12, \"name\": \"Kitty\"} ", "save");
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ((*doc)["Level"], 12);
  EXPECT_TRUE(log.lines().empty());
}

// 4294967296 is 2^32, which fits int64_t but not a 32-bit int, and 3.0 is a floating value that is
// still a whole number.
const json::Json kDoc = json::Json::parse(R"({
  "int": 42, "negative": -3, "whole": 3.0, "half": 0.5, "huge": 1e30, "big": 4294967296,
  "flag": true, "text": "hello", "null": null, "list": [1, 2, 3], "object": {"a": 1},
  "levels": [{"score": 100}, {"score": 250, "stars": [1, 1, 0]}]
})");

TEST(JsonUtil, GetGivesTheValueOnlyWhenItsTypeFits) {
  // Fitting types.
  EXPECT_EQ(json::get(kDoc, "int", 0), 42);
  EXPECT_EQ(json::get(kDoc, "negative", 0), -3);
  EXPECT_EQ(json::get(kDoc, "whole", 0), 3);
  // The type is spelled out because the default 0 would otherwise deduce int, and 2^32 would fall
  // back.
  EXPECT_EQ(json::get<int64_t>(kDoc, "big", 0), 4294967296);
  EXPECT_DOUBLE_EQ(json::get(kDoc, "half", 0.0), 0.5);
  EXPECT_DOUBLE_EQ(json::get(kDoc, "int", 0.0), 42.0);
  EXPECT_EQ(json::get(kDoc, "flag", false), true);
  EXPECT_EQ(json::get(kDoc, "text", "none"), "hello");
  EXPECT_EQ(json::get(kDoc, "list", json::Json()).size(), 3u);

  // Missing members fall back silently; mistyped ones with one debug line each.
  LogCapture log;
  EXPECT_EQ(json::get(kDoc, "absent", 7), 7);
  EXPECT_TRUE(log.lines().empty());
  // Each initialiser calls get while the log is capturing, so the array's length is also the
  // number of debug lines expected. The defaults differ from the stored values, which makes a
  // silent conversion show up as false.
  const bool mistyped[] = {
      json::get(kDoc, "half", 9) == 9,  // a fraction for an integer
      json::get(kDoc, "huge", 9) == 9,  // out of range
      json::get(kDoc, "big", 9) == 9,   // out of int's range
      json::get<unsigned>(kDoc, "negative", 9) == 9,
      json::get(kDoc, "text", 9) == 9,
      json::get(kDoc, "flag", 9) == 9,         // no bool-to-number
      json::get(kDoc, "int", false) == false,  // no number-to-bool
      json::get(kDoc, "null", 1.5) == 1.5,
      json::get(kDoc, "int", "default") == "default",
      json::get(kDoc, "int", std::string("x")) == "x",
      json::get(kDoc, "object", 0) == 0,
  };
  for (size_t i = 0; i < std::size(mistyped); ++i) EXPECT_TRUE(mistyped[i]) << "case " << i;
  EXPECT_EQ(log.count(engine::LogLevel::Debug), std::size(mistyped));
  EXPECT_EQ(log.lines().size(), std::size(mistyped));
}

TEST(JsonUtil, GetOnSomethingThatIsNoObjectFallsBack) {
  LogCapture log;
  // get looks members up by name, so "0" is no index here; the path functions are the ones that
  // read it as a position.
  EXPECT_EQ(json::get(json::Json::array({1, 2}), "0", 5), 5);
  EXPECT_EQ(json::get(json::Json("text"), "a", 5), 5);
  EXPECT_TRUE(log.lines().empty());
}

TEST(JsonUtil, PathsWalkObjectsAndArrays) {
  EXPECT_EQ(json::getPath(kDoc, {"levels", "1", "score"}, 0), 250);
  // The stored value is 0, so the default of 9 tells a hit from a fallback.
  EXPECT_EQ(json::getPath(kDoc, {"levels", "1", "stars", "2"}, 9), 0);
  EXPECT_EQ(json::getPath(kDoc, {"object", "a"}, 0), 1);
  EXPECT_NE(json::findPath(kDoc, {}), nullptr);

  LogCapture log;
  const std::initializer_list<std::string_view> misses[] = {
      {"levels", "2", "score"},                                              // past the end
      {"levels", "-1", "score"},                                             // no negative index
      {"levels", "x"},                                                       // not an index
      {"levels", "1x"},          {"levels", ""}, {"object", "a", "deeper"},  // through a number
      {"nothing", "at", "all"},
  };
  for (const auto& path : misses) EXPECT_EQ(json::findPath(kDoc, path), nullptr);
  EXPECT_EQ(json::getPath(kDoc, {"levels", "5", "score"}, -1), -1);
  EXPECT_TRUE(log.lines().empty());

  // The path exists but holds the number 100, so asking for text is a type mismatch and is logged,
  // unlike the misses above.
  EXPECT_EQ(json::getPath(kDoc, {"levels", "0", "score"}, "text"), "text");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Debug);
  EXPECT_NE(log.lines()[0].text.find("levels.0.score"), std::string::npos);
}

TEST(JsonUtil, WriteNeverThrowsOnBadText) {
  // The byte 0xff cannot occur in UTF-8. What replaces it is left open; the other member must
  // survive and the text must parse again.
  json::Json value = {{"name", std::string("\xff bad")}, {"n", 1}};
  std::string text = json::write(value);
  EXPECT_NE(text.find("\"n\":1"), std::string::npos);
  EXPECT_TRUE(json::parse(text, "written").has_value());
}

}  // namespace
