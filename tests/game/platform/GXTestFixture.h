#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/platform/HostChannel.h"
#include "tests/support/ManualClockFixture.h"
#include "tests/support/ScratchDir.h"

namespace gx_test {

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

private:
    std::vector<Request> m_requests;
    std::map<int, std::string> m_answers;
};

// A director on a manual clock, preferences and writable files in a fresh folder, the recording
// channel installed; all class-wide state of GXUtils, the audio engine and the caches dropped after.
class GXTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return m_dir.file(name); }
    std::string writeFile(const std::string& name, const std::string& bytes) const;  // full path
    // A 16-bit mono 44.1 kHz WAV of `seconds` at a constant level.
    std::string writeWav(const std::string& name, double seconds) const;
    void reloadPreferences();  // drops the store from memory; the next use reads the file

    RecordingChannel m_channel;
    testing_support::ScratchDir m_dir;
};

}  // namespace gx_test
