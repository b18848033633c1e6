#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine::json {

using Json = nlohmann::json;

// Deeper documents are refused: nothing the game reads nests this far, and recursive
// walks over a hostile answer must not run out of stack.
inline constexpr int kMaxDepth = 256;

// Parses `text`. Malformed text (or text nested deeper than kMaxDepth) gives nullopt and one
// log line naming `source` (a file name, "score server answer" ...). Never throws.
std::optional<Json> parse(std::string_view text, std::string_view source);

// Compact JSON text; invalid UTF-8 in a string is replaced, never thrown.
std::string write(const Json& value);

// The member `key` of an object; nullptr when `value` is no object or lacks the member.
const Json* find(const Json& value, std::string_view key);
// Walks member names from `root`; a step into an array reads a decimal index, so
// {"levels", "0", "score"} reaches root["levels"][0]["score"]. nullptr when any step fails.
const Json* findPath(const Json& root, std::initializer_list<std::string_view> path);

// `value` as T when its JSON type fits T, else nullopt:
// bool takes only true/false; an integer type takes a number with no fraction inside its
// range (3.0 counts, 3.5 and 1e30 do not); a floating type takes any number; std::string
// takes only strings; Json takes anything.
template <class T>
std::optional<T> as(const Json& value) {
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) return value.get<bool>();
    return std::nullopt;
  } else if constexpr (std::is_integral_v<T>) {
    if (value.is_number_unsigned()) {
      auto v = value.get<uint64_t>();
      if (std::in_range<T>(v)) return static_cast<T>(v);
    } else if (value.is_number_integer()) {
      auto v = value.get<int64_t>();
      if (std::in_range<T>(v)) return static_cast<T>(v);
    } else if (value.is_number_float()) {
      double v = value.get<double>();
      // Both bounds are exact powers of two, so the comparison is exact in double.
      constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
      constexpr double hi = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
      if (std::isfinite(v) && std::trunc(v) == v && v >= lo && v < hi) return static_cast<T>(v);
    }
    return std::nullopt;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (value.is_number()) return static_cast<T>(value.get<double>());
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    return std::nullopt;
  } else {
    static_assert(sizeof(T) == 0, "engine::json::as: unsupported type");
  }
}

namespace detail {
// One debug line for a member that exists but has the wrong type.
void logWrongType(std::string_view where, const Json& value, const char* wanted);

template <class T>
constexpr const char* typeName() {
  if constexpr (std::is_same_v<T, bool>)
    return "boolean";
  else if constexpr (std::is_integral_v<T>)
    return "integer";
  else if constexpr (std::is_floating_point_v<T>)
    return "number";
  else if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else
    return "value";
}

std::string joinPath(std::initializer_list<std::string_view> path);

template <class T>
T valueOr(const Json* found, T fallback, std::string_view where) {
  if (!found) return fallback;
  if (auto v = as<T>(*found)) return std::move(*v);
  logWrongType(where, *found, typeName<T>());
  return fallback;
}
}  // namespace detail

// The member `key` of `object` as T; `fallback` when missing (silently) or of another type
// (one debug line).
template <class T>
T get(const Json& object, std::string_view key, T fallback) {
  return detail::valueOr<T>(find(object, key), std::move(fallback), key);
}
inline std::string get(const Json& object, std::string_view key, const char* fallback) {
  return get<std::string>(object, key, std::string(fallback));
}

// The same along a path (see findPath).
template <class T>
T getPath(const Json& root, std::initializer_list<std::string_view> path, T fallback) {
  const Json* found = findPath(root, path);
  if (!found) return fallback;
  return detail::valueOr<T>(found, std::move(fallback), detail::joinPath(path));
}
inline std::string getPath(const Json& root, std::initializer_list<std::string_view> path,
                           const char* fallback) {
  return getPath<std::string>(root, path, std::string(fallback));
}

}  // namespace engine::json
