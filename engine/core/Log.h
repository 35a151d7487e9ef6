#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// One line to the log sink (standard error by default).
void logMessage(LogLevel level, const std::string& message);
// printf-style front end.
void logFormat(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);

} // namespace engine

#define NG_LOG_DEBUG(...) ::engine::logFormat(::engine::LogLevel::Debug, __VA_ARGS__)
#define NG_LOG_INFO(...) ::engine::logFormat(::engine::LogLevel::Info, __VA_ARGS__)
#define NG_LOG_WARN(...) ::engine::logFormat(::engine::LogLevel::Warning, __VA_ARGS__)
#define NG_LOG_ERROR(...) ::engine::logFormat(::engine::LogLevel::Error, __VA_ARGS__)
