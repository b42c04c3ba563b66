#include "engine/io/FileFailures.h"

#include <sys/stat.h>

#include "engine/io/FileUtils.h"

namespace eng {

FileFailures::FileStamp FileFailures::stampOf(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    FileStamp stamp;
    struct stat info;
    // Asking first keeps a missing name from being logged again.
    if (files->isFileExist(filename) && ::stat(files->fullPathForFilename(filename).c_str(), &info) == 0) {
        stamp.exists = true;
        stamp.size = info.st_size;
        stamp.modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    }
    return stamp;
}

bool FileFailures::failedBefore(const std::string& filename) {
    auto it = m_failures.find(filename);
    if (it == m_failures.end()) return false;
    if (it->second == stampOf(filename)) return true;
    m_failures.erase(it);  // the file has changed since: worth another try
    return false;
}

void FileFailures::remember(const std::string& filename) { m_failures[filename] = stampOf(filename); }

}  // namespace eng
