/*
 * Looks for a relative path by climbing from given start folders to the filesystem root, and
 * reports two folders such a search can start from. Failures come back as empty strings, which the
 * search skips.
 */
#include "host/RepoLocator.h"

#include <filesystem>

namespace host {

namespace fs = std::filesystem;

std::string RepoLocator::find(const std::string& relative, const std::vector<std::string>& startFolders) {
    std::error_code error;
    for (const std::string& start : startFolders) {
        if (start.empty()) continue;
        fs::path folder = fs::absolute(start, error);
        if (error) continue;
        for (;;) {
            fs::path candidate = folder / relative;
            if (fs::exists(candidate, error)) return candidate.lexically_normal().string();
            // The root is its own parent, which ends the climb: from /a/b the folders tried are
            // /a/b, /a and /.
            if (folder == folder.parent_path()) break;
            folder = folder.parent_path();
        }
    }
    return "";
}

std::string RepoLocator::executableFolder() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? "" : exe.parent_path().string();
}

std::string RepoLocator::workingFolder() {
    std::error_code error;
    fs::path cwd = fs::current_path(error);
    return error ? "" : cwd.string();
}

}  // namespace host
