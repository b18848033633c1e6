#pragma once

#include <cstdarg>

// The game's console log. Each level prints when the log's level is at least its number
// (v 4, d 3, i 2, w 1, e 0). Text from outside (names, server answers, file contents) is
// always passed as an argument, never as the format.
class Log final {
 public:
  static void v(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void d(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void i(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void w(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void e(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // Warnings and errors.
  static constexpr int kDefaultLevel = 1;
  // Config.LOG_LEVEL: the run's table sets it whenever the table changes.
  static void setLevel(int level);

  // The entry point turns this on so debug lines print whatever the level.
  static void setDebugAlwaysOn(bool on);
  static bool debugAlwaysOn();

 private:
  static void write(int level, const char* format, va_list args);
};
