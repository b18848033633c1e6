/*
 * Loads a JSON document and answers typed lookups by dotted path. load() hands the parsed text to
 * fromJson(), which keeps document_ an object whatever it is given. The getters walk it through
 * find() and return the fallback when the value is absent or of the wrong type.
 */
#include "engine/settings/Settings.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {

Settings Settings::fromJson(nlohmann::json document) {
  Settings s;
  if (document.is_object()) {
    s.document_ = std::move(document);
  } else {
    ENGINE_LOG_W("settings: the document is not an object; using defaults");
  }
  return s;
}

Settings Settings::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  // Without exceptions a syntax error comes back as a discarded value; an empty file ends up there
  // too.
  auto parsed = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    ENGINE_LOG_W("settings: %s is not valid JSON; using defaults", path.c_str());
    return {};
  }
  return fromJson(std::move(parsed));
}

const nlohmann::json* Settings::find(const std::string& path) const {
  const nlohmann::json* node = &document_;
  size_t start = 0;
  // The <= lets a trailing dot look up an empty key: "a." asks for "" inside "a".
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string key =
        path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node;
}

bool Settings::has(const std::string& path) const {
  return find(path) != nullptr;
}

std::string Settings::getString(const std::string& path, const std::string& fallback) const {
  const auto* v = find(path);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

int64_t Settings::getInt(const std::string& path, int64_t fallback) const {
  const auto* v = find(path);
  // 3.0 is stored as a float, so it gives the fallback here while getNumber() accepts it.
  return v && v->is_number_integer() ? v->get<int64_t>() : fallback;
}

double Settings::getNumber(const std::string& path, double fallback) const {
  const auto* v = find(path);
  return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::getBool(const std::string& path, bool fallback) const {
  const auto* v = find(path);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace engine
