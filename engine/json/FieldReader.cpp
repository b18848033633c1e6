/*
 * Reads fields through take, which records each name asked for, and writes the target only when
 * kind and range fit. Otherwise bad sends a line to the report callback. reportUnused compares the
 * object's members with the recorded names, so it belongs after the last read.
 */
#include "engine/json/FieldReader.h"

#include <cmath>
#include <utility>

namespace engine::json {

bool isFinite(const Json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

// Keeps a reference to the object, which must outlive the reader.
FieldReader::FieldReader(const Json& object, Report report)
    : object_(object), report_(std::move(report)) {}

const Json* FieldReader::take(const char* key) {
  // Recorded before the lookup, so a field of the wrong kind is not reported a second time as
  // unknown.
  used_.insert(key);
  return find(object_, key);
}

void FieldReader::bad(const char* key, const char* wanted) {
  report_(std::string("field '") + key + "' is not " + wanted + "; default used");
}

void FieldReader::text(const char* key, std::string& out) {
  if (const Json* v = take(key)) {
    if (v->is_string())
      out = v->get<std::string>();
    else
      bad(key, "a text");
  }
}

void FieldReader::flag(const char* key, bool& out) {
  if (const Json* v = take(key)) {
    if (v->is_boolean())
      out = v->get<bool>();
    else
      bad(key, "true or false");
  }
}

void FieldReader::number(const char* key, float& out, double lo, double hi) {
  if (const Json* v = take(key)) {
    // Both bounds are in range, and they are compared in double before the value is narrowed to
    // float.
    if (isFinite(*v) && v->get<double>() >= lo && v->get<double>() <= hi)
      out = static_cast<float>(v->get<double>());
    else
      bad(key, "a number in range");
  }
}

void FieldReader::integer(const char* key, int& out, int lo, int hi) {
  if (const Json* v = take(key)) {
    auto i = as<int>(*v);
    if (i && *i >= lo && *i <= hi)
      out = *i;
    else
      bad(key, "a whole number in range");
  }
}

void FieldReader::reportUnused() {
  for (const auto& [key, value] : object_.items())
    if (!key.empty() && key[0] != '_' && !used_.count(key))
      report_("unknown field '" + key + "' ignored");
}

}  // namespace engine::json
