#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace io_test {

// A fresh directory under /tmp for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/zarvelle-io-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made ? std::string(made) + "/" : std::string();
    }
    ~TempDir() {
        std::error_code error;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }  // ends in "/"
    std::string file(const std::string& name) const { return m_path + name; }

    // Writes `contents` to a file below the directory, creating the folders on the way.
    std::string write(const std::string& name, const std::string& contents) const {
        std::string fullPath = file(name);
        std::filesystem::create_directories(std::filesystem::path(fullPath).parent_path());
        std::ofstream(fullPath, std::ios::binary) << contents;
        return fullPath;
    }

    // The whole file as bytes; "" when it cannot be read.
    static std::string read(const std::string& fullPath) {
        std::ifstream in(fullPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};

}  // namespace io_test
