#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace fuzz {

// The fuzzers' inputs would flood the log; a fault is what they look for, not a line.
inline void silenceLog() {
  static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
}

inline std::string text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Splits at every `separator`: one input carries several files or fields.
inline std::vector<std::string> split(std::string_view input, std::string_view separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = input.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(input.substr(start));
      return parts;
    }
    parts.emplace_back(input.substr(start, at - start));
    start = at + separator.size();
  }
}

// A fault the fuzzer must report: libFuzzer stops on the trap and keeps the input.
[[noreturn]] inline void fail() {
  __builtin_trap();
}

}  // namespace fuzz
