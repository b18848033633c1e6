// Feeds arbitrary text to the JSON helpers as a server answer or a data file would reach
// them: parse, typed reads, paths, and a write that must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/json/JsonUtil.h"

namespace json = engine::json;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto doc = json::parse(text, "fuzz input");
  if (!doc) return 0;

  // Read every member of an object, and the first few elements of an array, as each type.
  auto readAll = [](const json::Json& value) {
    if (value.is_object()) {
      for (const auto& [key, member] : value.items()) {
        (void)member;
        (void)json::get(value, key, 0);
        (void)json::get<int64_t>(value, key, -1);
        (void)json::get<unsigned>(value, key, 1u);
        (void)json::get(value, key, 0.5);
        (void)json::get(value, key, false);
        (void)json::get(value, key, "none");
        (void)json::getPath(value, {key, "0", key}, 0);
      }
    }
    (void)json::getPath(value, {"0"}, 0);
    (void)json::getPath(value, {"1", "0"}, std::string());
  };
  readAll(*doc);
  if (doc->is_array()) {
    for (size_t i = 0; i < doc->size() && i < 8; ++i) readAll((*doc)[i]);
  }

  auto again = json::parse(json::write(*doc), "written back");
  if (!again || *again != *doc) __builtin_trap();
  return 0;
}
