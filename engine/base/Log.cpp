/*
 * Sends each log line to a replaceable sink, or to standard error while none is set. logFormat()
 * and engineLog() build their text first and then go through logWrite(). The sink runs with the
 * mutex held, and setLogSink() takes the same one, so a sink must not log or replace the sink
 * itself.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {

namespace {

// A function-local static is built on first use, so logging also works from other files' static
// initializers.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

char logPriorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::Verbose: return 'V';
        case LogPriority::Debug: return 'D';
        case LogPriority::Info: return 'I';
        case LogPriority::Warn: return 'W';
        case LogPriority::Error: return 'E';
    }
    return '?';
}

void logWrite(LogPriority priority, const char* tag, const std::string& text) {
    // Workers log too (texture decoder, preloader), so the sink is called under a lock.
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink& sink = currentSink();
    if (sink) {
        sink(priority, tag, text);
        return;
    }
    std::fprintf(stderr, "%c/%s: %s\n", logPriorityLetter(priority), tag, text.c_str());
}

void logFormat(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass consumes its argument list, so it works on a copy and leaves args for the
    // real pass.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // An empty result or a formatting error leaves the text empty, but the line is still logged.
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    logWrite(priority, tag, text);
}

void engineLog(const char* op, const std::string& message) {
    logWrite(LogPriority::Debug, "eng", std::string(op) + ": " + message);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

}  // namespace eng
