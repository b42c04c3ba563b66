#pragma once

#include <functional>
#include <string>

namespace eng {

// Priorities of the platform log, in rising order of severity.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// Receives every log line; the default sink prints "D/tag: text" to standard error.
using LogSink = std::function<void(LogPriority priority, const std::string& tag, const std::string& text)>;

// Writes one line to the log. The only way anything in the program logs.
void logWrite(LogPriority priority, const char* tag, const std::string& text);

// printf-style front of logWrite.
void logFormat(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Engine diagnostics: "op: message" at debug priority under the tag "eng".
void engineLog(const char* op, const std::string& message);

// Replaces the sink (tests capture lines with it); an empty sink restores the default.
void setLogSink(LogSink sink);

// One letter per priority as the platform log shows it: V, D, I, W, E.
char logPriorityLetter(LogPriority priority);

}  // namespace eng
