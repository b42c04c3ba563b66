#pragma once

#include <string>
#include <unordered_map>

namespace eng {

// Files a cache failed to load, each remembered as it was then: missing, or of its size and
// modification time. A cache asks before reading, so a broken or missing file is neither read nor
// logged again until it changes or is forgotten (when the cache is purged). Names are the ones
// asked for, found through FileUtils. Not thread-safe: the owning cache's thread only.
class FileFailures {
public:
    bool failedBefore(const std::string& filename);  // and the file is as it was then
    void remember(const std::string& filename);
    void forget(const std::string& filename) { m_failures.erase(filename); }
    void clear() { m_failures.clear(); }

private:
    struct FileStamp {
        bool exists = false;
        long long size = 0;
        long long modified = 0;  // nanoseconds
        bool operator==(const FileStamp& o) const {
            return exists == o.exists && size == o.size && modified == o.modified;
        }
    };
    static FileStamp stampOf(const std::string& filename);

    std::unordered_map<std::string, FileStamp> m_failures;
};

}  // namespace eng
