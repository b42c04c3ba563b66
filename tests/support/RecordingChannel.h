#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/platform/HostChannel.h"

namespace testing_support {

// A host channel that records every request and answers queries from a table.
class RecordingChannel : public HostChannel {
public:
    struct Request {
        char kind;  // 'v' void, 'c' callback, 'r' query
        int code;
        int value;
        std::string text;
    };

    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int code, int value, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

    void setAnswer(int code, const std::string& answer) { m_answers[code] = answer; }
    const std::vector<Request>& requests() const { return m_requests; }
    const Request& last() const { return m_requests.back(); }
    int countOf(int code) const;  // requests of any kind with the code
    std::vector<std::string> textsOf(int code) const;  // the texts of the requests with the code, in order
    void clear() { m_requests.clear(); }

private:
    std::vector<Request> m_requests;
    std::map<int, std::string> m_answers;
};

}  // namespace testing_support
