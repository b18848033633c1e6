#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/json/JsonUtil.h"

namespace engine::json {

// A finite JSON number (NaN and the infinities never reach a field).
bool isFinite(const Json& v);

// Reads the typed fields of one JSON object. A field of the wrong kind or out of range
// leaves the target as it was (the default) and is told to `report`, as are the fields no
// read asked for (reportUnused). Each reader adds its own prefix to the lines it is given.
class FieldReader {
 public:
  using Report = std::function<void(const std::string& line)>;

  FieldReader(const Json& object, Report report);
  // `report` often points back at the reader that owns it.
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  // The member `key`, now counted as read; nullptr when missing.
  const Json* take(const char* key);
  void bad(const char* key, const char* wanted);

  void text(const char* key, std::string& out);
  void flag(const char* key, bool& out);
  void number(const char* key, float& out, double lo = -1e7, double hi = 1e7);
  void integer(const char* key, int& out, int lo, int hi);

  // Members that no read asked for (names starting with '_' are comments).
  void reportUnused();

 private:
  const Json& object_;
  Report report_;
  std::set<std::string> used_;
};

}  // namespace engine::json
