/*
 * Answers one request of the score protocol: answerEndpoint matches the path, the small readers
 * above it check and convert the fields, and the store does the work. A reader that dislikes a
 * field throws BadRequest, which unwinds to answerEndpoint and becomes a 400, so the store is not
 * called with a field that failed its check. Nothing is kept here between calls; all lasting state
 * is in the store passed in.
 */
#include "tools/scoreserver/ScoreEndpoints.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace scoreserver {

namespace {

// A type of its own so that answerEndpoint can tell a bad field (400) from an exception out of the
// store or the JSON library (500).
struct BadRequest : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The reference points into `params` and is good only as long as that map lives. An empty value
// passes; nonEmpty is the stricter form.
const std::string& field(const Params& params, const char* name) {
  auto it = params.find(name);
  if (it == params.end()) throw BadRequest(std::string("missing ") + name);
  return it->second;
}

const std::string& nonEmpty(const Params& params, const char* name) {
  const std::string& value = field(params, name);
  if (value.empty()) throw BadRequest(std::string("empty ") + name);
  return value;
}

// The whole text has to be the number: spaces, a leading plus or trailing characters are refused,
// and so is a value too large for Int, which from_chars reports as an error instead of wrapping.
template <typename Int>
Int number(const Params& params, const char* name) {
  const std::string& text = field(params, name);
  Int value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw BadRequest(std::string(name) + " is not a whole number");
  }
  return value;
}

int level(const Params& params) {
  const int n = number<int>(params, "level");
  if (n < 1) throw BadRequest("level below 1");
  return n;
}

// A saved value as the plain text the game saved it as: numbers in decimal, booleans as
// "true"/"false", null as "nil", texts unchanged.
std::string valueText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_null()) return "nil";
  // Numbers end up here, and so do nested lists and objects, which are stored as compact JSON
  // text.
  return v.dump();
}

std::map<std::string, std::string> jsonRecord(const Params& params) {
  auto doc = nlohmann::json::parse(field(params, "data"), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) throw BadRequest("data is not a JSON object");
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : doc.items()) values[key] = valueText(value);
  return values;
}

// Empty pieces are dropped: "a--b" gives "a" and "b", and an empty text gives no ids. A missing
// dash is clamped to the text's length, so the last id is taken and `start` then passes the end,
// which stops the loop.
std::vector<std::string> splitIds(const std::string& text) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t dash = std::min(text.find('-', start), text.size());
    if (dash > start) ids.push_back(text.substr(start, dash - start));
    start = dash + 1;
  }
  return ids;
}

std::string recordText(const std::map<std::string, std::string>& record) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, val] : record) doc[key] = val;
  // Saved values can hold any bytes a form carried. By default dump throws on invalid UTF-8;
  // `replace` puts a substitution character there, so the record can still be read back.
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string rankText(const std::vector<RankEntry>& entries) {
  std::string text;
  for (const auto& e : entries) {
    if (!text.empty()) text += '-';
    text += e.id + ',' + std::to_string(e.score);
  }
  return text;
}

EndpointAnswer answerEndpoint(ScoreStore& store, const std::string& path, const Params& params) {
  try {
    if (path == "submit_score.php") {
      store.submitScore(nonEmpty(params, "id"), level(params), number<int64_t>(params, "score"));
      return {200, "success"};
    }
    if (path == "save_data.php") {
      // `val` may be empty but must be present, so a value can be saved as an empty text.
      store.saveValue(nonEmpty(params, "id"), nonEmpty(params, "key"), field(params, "val"));
      return {200, "success"};
    }
    if (path == "save_all_data.php" || path == "save_multi_data.php") {
      // The id is checked before `data` is parsed, so a request with both wrong is told about the
      // id.
      const std::string& id = nonEmpty(params, "id");
      store.saveValues(id, jsonRecord(params));
      return {200, "success"};
    }
    if (path == "get_data.php") {
      const auto record = store.record(nonEmpty(params, "id"));
      return {200, record.empty() ? "NoData" : recordText(record)};
    }
    if (path == "get_rank.php") {
      return {200, rankText(store.rank(level(params), splitIds(field(params, "ids"))))};
    }
    return {404, "no such endpoint: " + path};
  } catch (const BadRequest& e) {
    return {400, std::string("error: ") + e.what()};
  } catch (const std::exception& e) {
    return {500, std::string("error: ") + e.what()};
  }
}

}  // namespace scoreserver
