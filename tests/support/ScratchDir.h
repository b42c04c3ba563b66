#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// A fresh directory under the system's temporary folder, unique to this process and test, removed
// with everything in it afterwards (tests of one program may run in parallel processes).
// path() is "" when the directory could not be made.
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

    const std::string& path() const { return m_path; }                         // ends in "/"
    std::string file(const std::string& name) const { return m_path + name; }  // full path of `name`

    // Writes `text` to `name` below the directory, creating the folders on the way; returns its full path.
    std::string write(const std::string& name, const std::string& text) const {
        return writeRaw(name, text.data(), text.size());
    }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        return writeRaw(name, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // The whole file as bytes; "" when it cannot be read.
    static std::string read(const std::string& fullPath) {
        std::ifstream in(fullPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string writeRaw(const std::string& name, const char* data, size_t size) const {
        const std::string fullPath = file(name);
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(fullPath).parent_path(), error);
        std::ofstream(fullPath, std::ios::binary).write(data, std::streamsize(size));
        return fullPath;
    }

    std::string m_path;
};

}  // namespace testing_support
