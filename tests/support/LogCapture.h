#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

// Collects every log line while alive ("D/tag: text"), and restores the default sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& fragment) const;  // any line containing the fragment
    size_t count(const std::string& fragment) const;   // lines containing the fragment
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};

}  // namespace testing_support
