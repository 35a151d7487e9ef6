/*
 * Formats a message and hands it to the installed sink, or to standard error when there is none.
 * One mutex covers both writing and replacing the sink, and it is held while the sink runs, so a
 * sink must not log or call setLogSink itself: the mutex is not recursive.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink& sink()
{
    static LogSink current;
    return current;
}

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void logMessage(LogLevel level, const std::string& message)
{
    // The decoder thread logs too.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sink()) {
        sink()(level, message);
        return;
    }
    // Debug lines reach only an installed sink.
    if (level == LogLevel::Debug) return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
}

void logFormat(LogLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so the first pass works on a copy and the second on the
    // original. For "hp %d" with 42 the length is 5 and the buffer 6, with room for the
    // terminator.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    logMessage(level, text);
}

LogSink setLogSink(LogSink newSink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(sink());
    sink() = std::move(newSink);
    return previous;
}

} // namespace engine
