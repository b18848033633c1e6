#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Error = 0, Warn = 1, Info = 2, Debug = 3, Verbose = 4 };

// The engine's own log: one line per call, printf-style. Outside text is always passed
// as an argument, never as the format.
void logLine(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logLineV(LogLevel level, const char* format, va_list args);

// Where lines go (stderr by default); tests capture them here.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);
void resetLogSink();

}  // namespace engine

#define ENGINE_LOG_E(...) ::engine::logLine(::engine::LogLevel::Error, __VA_ARGS__)
#define ENGINE_LOG_W(...) ::engine::logLine(::engine::LogLevel::Warn, __VA_ARGS__)
#define ENGINE_LOG_I(...) ::engine::logLine(::engine::LogLevel::Info, __VA_ARGS__)
