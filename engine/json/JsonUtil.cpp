/*
 * Wraps the JSON library so that bad text ends in a log line and an empty result instead of an
 * exception. find and findPath return pointers into the caller's document, which must outlive
 * them, and nullptr for a miss. The detail helpers build the text for wrong-type log lines.
 */
#include "engine/json/JsonUtil.h"

#include <charconv>
#include <stdexcept>

#include "engine/base/Log.h"

namespace engine::json {

namespace {
struct TooDeep : std::runtime_error {
  TooDeep() : std::runtime_error("nested deeper than the allowed depth") {}
};
}  // namespace

std::optional<Json> parse(std::string_view text, std::string_view source) {
  // A string_view need not end in a zero, which %s relies on, so the name is copied.
  const std::string name(source);
  try {
    // Throwing ends the parse at once; returning false would only drop the value and read on.
    Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t, Json&) {
      // `depth` counts the containers around the one that starts here.
      if (depth >= kMaxDepth) throw TooDeep();
      return true;
    };
    return Json::parse(text.begin(), text.end(), limitDepth);
  } catch (const std::exception& e) {
    ENGINE_LOG_W("json: cannot read %s: %s", name.c_str(), e.what());
  } catch (...) {
    ENGINE_LOG_W("json: cannot read %s", name.c_str());
  }
  return std::nullopt;
}

std::string write(const Json& value) {
  try {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception& e) {
    ENGINE_LOG_W("json: cannot write a value: %s", e.what());
    return "null";
  }
}

const Json* find(const Json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

const Json* findPath(const Json& root, std::initializer_list<std::string_view> path) {
  const Json* at = &root;
  for (std::string_view step : path) {
    if (at->is_array()) {
      size_t index = 0;
      auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
      // The whole step must be a decimal number: "12" passes, "1x" leaves characters over, and
      // "-1" fails because the index is unsigned.
      if (ec != std::errc() || end != step.data() + step.size() || step.empty() ||
          index >= at->size()) {
        return nullptr;
      }
      at = &(*at)[index];
    } else {
      // find also gives nullptr for a scalar, so a path that goes on past a leaf ends here.
      at = find(*at, step);
      if (!at) return nullptr;
    }
  }
  return at;
}

namespace detail {

void logWrongType(std::string_view where, const Json& value, const char* wanted) {
  const std::string name(where);
  logLine(LogLevel::Debug, "json: %s is %s, wanted %s; using the default", name.c_str(),
          value.type_name(), wanted);
}

std::string joinPath(std::initializer_list<std::string_view> path) {
  std::string joined;
  for (std::string_view step : path) {
    if (!joined.empty()) joined += '.';
    joined += step;
  }
  return joined;
}

}  // namespace detail

}  // namespace engine::json
