/*
 * Routes the engine's log into a vector of formatted lines for as long as the object lives, so
 * tests can search what was logged.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    // The sink captures `this`, which is why the destructor must detach it and copying is deleted.
    eng::setLogSink([this](eng::LogPriority priority, const std::string& tag, const std::string& text) {
        m_lines.push_back(std::string(1, eng::logPriorityLetter(priority)) + "/" + tag + ": " + text);
    });
}

LogCapture::~LogCapture() { eng::setLogSink(nullptr); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

size_t LogCapture::count(const std::string& fragment) const {
    size_t n = 0;
    for (const std::string& line : m_lines) {
        if (line.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace testing_support
