/*
 * Stands in for the host: the three overridden calls append to one request list in call order, and
 * tests read it back by code.
 */
#include "tests/support/RecordingChannel.h"

namespace testing_support {

void RecordingChannel::actionVoid(int code, const std::string& text) { m_requests.push_back({'v', code, 0, text}); }

void RecordingChannel::actionVoidCallback(int code, int value, const std::string& text) {
    m_requests.push_back({'c', code, value, text});
}

std::string RecordingChannel::actionRetString(int code, const std::string& text) {
    m_requests.push_back({'r', code, 0, text});
    // A code without an answer yields an empty string, and find avoids adding an entry to the
    // table. The request is recorded either way.
    auto it = m_answers.find(code);
    return it == m_answers.end() ? std::string() : it->second;
}

int RecordingChannel::countOf(int code) const {
    int n = 0;
    for (const Request& request : m_requests) n += request.code == code ? 1 : 0;
    return n;
}

// Returns copies, so the texts outlive a later clear().
std::vector<std::string> RecordingChannel::textsOf(int code) const {
    std::vector<std::string> texts;
    for (const Request& request : m_requests) {
        if (request.code == code) texts.push_back(request.text);
    }
    return texts;
}

}  // namespace testing_support
