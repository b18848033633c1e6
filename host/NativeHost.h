#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace host {

// One operation asked of the native host. On Android `className` is the host activity,
// `arguments` a positional array and `signature` the JNI method descriptor ("(ILjava/lang/
// String;)V"); a game callback travels as its integer handle (code "I"). On iOS
// `arguments` is an object of named values (a handler again as its handle) and
// `signature` is empty.
struct HostCall {
  std::string className;
  std::string method;
  nlohmann::json arguments = nlohmann::json::array();
  std::string signature;
};

// `ok` is the bridge's success flag; `result` is null for methods without one, else a
// text or a boolean.
struct HostAnswer {
  bool ok = false;
  nlohmann::json result;

  static HostAnswer failed() { return {}; }
  static HostAnswer done(nlohmann::json result = nullptr) { return {true, std::move(result)}; }
};

// The native side of the bridge. A phone host or the desktop simulation implements it;
// every call returns at once and later answers go through the game's GameEntry.
class NativeHost {
 public:
  virtual ~NativeHost() = default;
  virtual HostAnswer call(const HostCall& call) = 0;
};

}  // namespace host
