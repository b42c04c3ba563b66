// Files and folders: existence, writable sub-folders, copies, path pieces, folder listings.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "engine/io/FileUtils.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

// Works on files through the engine's FileUtils, on folders through the system calls, and on path
// pieces as plain text without touching the disk. getFolderFiles reads a folder under this root
// directly and asks the host to list any other one. Both ways append full paths to the caller's
// list, which is not cleared first.
constexpr const char* kPrivateDataRoot = "/data/data/";

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// base (ending in "/") + sub, one level at a time, creating each missing level.
std::string folderUnder(const std::string& base, const std::string& sub) {
    std::string relative = GXUtils::trim(sub);
    if (relative.empty()) return base;
    // The closing slash lets the loop treat the last level like the others: "a/b" becomes "a/b/"
    // and yields "a/", then "b/".
    if (relative.back() != '/') relative += '/';
    std::string path = base;
    size_t from = 0;
    for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', from)) {
        path += relative.substr(from, slash - from + 1);
        from = slash + 1;
        // mkdir makes a single level, so parents must come first. A failure is only logged and the
        // walk goes on, so the returned path does not prove that the folder exists.
        if (!isDirectory(path) && ::mkdir(path.c_str(), 0755) != 0) gxLog("getWritableFolderPath", "cannot create " + path);
    }
    return path;
}

// Regular files in a folder on disk whose names end with the extension, hidden ones excluded.
void listDiskFolder(const std::string& folder, const std::string& extension, std::vector<std::string>& out) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The test for a leading dot also drops the "." and ".." entries.
        if (name.empty() || name[0] == '.' || !GXUtils::endWith(name, extension)) continue;
        if (!isDirectory(folder + "/" + name)) names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes the listing repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) out.push_back(folder + "/" + name);
}

}  // namespace

bool GXUtils::fileExists(const std::string& path) { return eng::FileUtils::getInstance()->isFileExist(path); }

std::string GXUtils::getWritableFolderPath(const std::string& sub) {
    return folderUnder(eng::FileUtils::getInstance()->getWritablePath(), sub);
}

// Caches share the writable root, so the same sub gives the same folder in both methods.
std::string GXUtils::getCachesFolderPath(const std::string& sub) { return getWritableFolderPath(sub); }

bool GXUtils::deleteFile(const std::string& path) { return eng::FileUtils::getInstance()->removeFile(path); }

bool GXUtils::copyFile(const std::string& from, const std::string& to) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!files->isFileExist(from)) {
        gxLog("copyFile", "no such file: " + from);
        return false;
    }
    return files->writeDataToFile(files->getDataFromFile(from), to);
}

// Keeps the slash, so that this part followed by getFileName gives the whole path again.
std::string GXUtils::getFilePath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string GXUtils::getFileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "pages/12.png" gives 12 and "pages/cover.png" gives 0. A path without a slash, or without a dot
// after its last slash, gives -1.
int GXUtils::getFileNameNo(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) return -1;
    return int(std::strtol(path.substr(slash + 1, dot - slash - 1).c_str(), nullptr, 10));
}

void GXUtils::getFolderFiles(const std::string& folder, std::vector<std::string>& out, const std::string& extension) {
    if (startWith(folder, kPrivateDataRoot)) {
        listDiskFolder(folder, extension, out);
        return;
    }
    std::vector<std::string> names;
    split(callaction_retstr(GXActionCode::kFolderFiles, folder + "|" + extension), "|", names);
    for (const std::string& name : names) {
        if (!name.empty()) out.push_back(folder + "/" + name);
    }
}
