#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh directory under the system's temporary folder, unique to this process and test, removed
// with everything in it afterwards (tests of one program may run in parallel processes).
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvelle-test-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        m_path = made ? std::string(made) + "/" : std::string();
    }
    ~ScratchDir() {
        std::error_code error;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_path; }   // ends in "/"

private:
    std::string m_path;
};

}  // namespace testing_support
