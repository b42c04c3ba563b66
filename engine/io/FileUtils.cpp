/*
 * Maps names to full paths, and reads, writes and manages files. A lookup goes through resolve(),
 * which takes the mutex, tries the cache for file names and falls back to resolveLocked(), a walk
 * over the search paths and then the default root. Changing those settings, or removing or
 * renaming something through this class, empties the cache and raises the static generation
 * counter. Reads look their name up, whereas writes, removals and renames use the path exactly as
 * given. Failures show as an empty result, false or -1.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/PlistParser.h"

namespace eng {

namespace fs = std::filesystem;

FileUtils* FileUtils::s_instance = nullptr;
// Static, so it keeps rising when the instance is destroyed and created again. A value saved
// earlier no longer matches once resolved paths have been dropped.
std::atomic<uint64_t> FileUtils::s_resolutionGeneration{0};

namespace {

// Directories are kept with a trailing "/" so that names can simply be appended.
std::string withTrailingSlash(const std::string& path) {
    // An empty path stays empty; adding the slash would turn it into the file system root.
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

bool isRegularFile(const std::string& path) {
    // The error_code overload does not throw: a missing or inaccessible path simply counts as not
    // a regular file.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool writeBytes(const void* bytes, size_t size, const std::string& fullPath) {
    FILE* file = std::fopen(fullPath.c_str(), "wb");
    if (!file) {
        engineLog("writeToFile", "cannot open " + fullPath + " for writing");
        return false;
    }
    // Zero bytes skip fwrite, since the data pointer of an empty vector may be null.
    bool written = size == 0 || std::fwrite(bytes, 1, size, file) == size;
    // Closed even after a failed write. Buffered bytes may reach the system only here, so a full
    // disk can first show up as a failed close.
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        engineLog("writeToFile", "write to " + fullPath + " failed");
        return false;
    }
    return true;
}

// Fills a vector or string with the whole file, sized up front from the file's length. After a
// failed read the container is empty, never partly filled.
template <typename Container>
bool readBytes(const std::string& fullPath, Container& out) {
    FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) {
        engineLog("readFile", "cannot open " + fullPath);
        return false;
    }
    std::error_code error;
    auto size = fs::file_size(fullPath, error);
    out.resize(error ? 0 : static_cast<size_t>(size));
    size_t read = out.empty() ? 0 : std::fread(&out[0], 1, out.size(), file);
    std::fclose(file);
    // The file can shrink between measuring and reading; the count then falls short.
    if (read != out.size()) {
        engineLog("readFile", "short read of " + fullPath);
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!s_instance) s_instance = new FileUtils();
    return s_instance;
}

void FileUtils::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
    // A new instance starts with its own settings, so paths resolved by the old one may no longer
    // hold.
    s_resolutionGeneration.fetch_add(1, std::memory_order_acq_rel);
}

// The caller holds m_mutex. Needed after each change to the search paths or the root, because a
// cached name might now be found somewhere else.
void FileUtils::forgetResolutionsLocked() {
    m_fullPathCache.clear();
    s_resolutionGeneration.fetch_add(1, std::memory_order_acq_rel);
}

// ---- Search paths ------------------------------------------------------------------------------

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& path : paths) m_searchPaths.push_back(withTrailingSlash(path));
    forgetResolutionsLocked();
}

// Earlier paths win. With "a/" and "b/" set, adding "c" at the front makes "c/" hide files of the
// same name in both; added at the back, it serves only names the others lack.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string normalized = withTrailingSlash(path);
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), normalized);
    } else {
        m_searchPaths.push_back(normalized);
    }
    forgetResolutionsLocked();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_defaultRoot = withTrailingSlash(path);
    forgetResolutionsLocked();
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_defaultRoot;
}

// Returns the first match, or an empty string; the caller holds m_mutex. With root "/game/",
// search path "hd/" and name "a.png", it tries "/game/hd/a.png" and then "/game/a.png". An
// absolute search path is used without the root in front.
std::string FileUtils::resolveLocked(const std::string& name, bool wantDirectory) const {
    auto found = [&](const std::string& candidate) {
        return wantDirectory ? isDirectory(candidate) : isRegularFile(candidate);
    };
    for (const std::string& searchPath : m_searchPaths) {
        std::string base = isAbsolutePath(searchPath) ? searchPath : m_defaultRoot + searchPath;
        std::string candidate = base + name;
        if (found(candidate)) return candidate;
    }
    std::string candidate = m_defaultRoot + name;
    return found(candidate) ? candidate : std::string();
}

// Takes m_mutex itself, so it must not be called with the lock held. Absolute names come back
// unchecked, so a non-empty result does not prove that the file exists.
std::string FileUtils::resolve(const std::string& name, bool wantDirectory) {
    if (name.empty()) return std::string();
    if (isAbsolutePath(name)) return name;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Directories bypass the cache: it is keyed by name alone and holds files, so a directory of
    // the same name would get the wrong answer.
    if (wantDirectory) return resolveLocked(name, true);
    auto cached = m_fullPathCache.find(name);
    // A hit is not checked on disk again, which is why removing or renaming a file has to purge
    // the cache.
    if (cached != m_fullPathCache.end()) return cached->second;
    std::string fullPath = resolveLocked(name, false);
    // Only hits are cached: a missing file may still be written later.
    if (!fullPath.empty()) m_fullPathCache.emplace(name, fullPath);
    return fullPath;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    std::string fullPath = resolve(filename, false);
    if (fullPath.empty()) {
        engineLog("fullPathForFilename", "no file named '" + filename + "' in the search paths");
    }
    return fullPath;
}

// Also the call to make after files were moved or deleted by other means, since cached hits are
// not rechecked. It takes the lock, so code already holding it uses forgetResolutionsLocked().
void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    forgetResolutionsLocked();
}

// ---- Queries -----------------------------------------------------------------------------------

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// Refuses any path with a ".." component, even one like "a/../b" that would stay inside. Only
// whole components count, so "a..b" passes.
bool FileUtils::isContainedRelativePath(const std::string& path) {
    if (path.empty() || isAbsolutePath(path)) return false;
    // Running up to and including size() covers a trailing slash, which leaves one last empty
    // component. For "a/.." the components are "a" at 0 and ".." at 2, and the second one refuses
    // the path.
    for (size_t start = 0; start <= path.size();) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (path.compare(start, slash - start, "..") == 0) return false;
        start = slash + 1;
    }
    return true;
}

bool FileUtils::isFileExist(const std::string& filename) {
    std::string fullPath = resolve(filename, false);
    // The disk is asked again because resolve() may return an absolute or cached path whose file
    // is gone.
    return !fullPath.empty() && isRegularFile(fullPath);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) {
    std::string fullPath = resolve(dirPath, true);
    return !fullPath.empty() && isDirectory(fullPath);
}

// Gives -1 both for a name that is not found and for a size that cannot be read, so 0 always means
// an empty file.
long FileUtils::getFileSize(const std::string& filename) {
    std::string fullPath = resolve(filename, false);
    if (fullPath.empty()) return -1;
    std::error_code error;
    auto size = fs::file_size(fullPath, error);
    return error ? -1 : static_cast<long>(size);
}

// The result is in lower case and includes the dot: "img/A.PNG" gives ".png" and "a.tar.gz" gives
// ".gz".
std::string FileUtils::getFileExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "v1.2/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Lists one level only, as full paths, with a trailing "/" marking directories. An empty result
// can mean an empty directory or a failure; the failure to open is logged.
std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) {
    std::vector<std::string> entries;
    std::string fullPath = resolve(dirPath, true);
    std::error_code error;
    fs::directory_iterator it;
    if (!fullPath.empty()) it = fs::directory_iterator(fullPath, error);
    if (fullPath.empty() || error) {
        engineLog("listFiles", "cannot open directory " + dirPath);
        return entries;
    }
    std::string base = withTrailingSlash(fullPath);
    // A failed step leaves the iterator at the end, which stops the loop.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        std::string entry = base + it->path().filename().string();
        // Kept apart from the iteration's error; an entry whose type cannot be read is listed
        // without the slash.
        std::error_code typeError;
        entries.push_back(it->is_directory(typeError) ? entry + "/" : entry);
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// ---- Whole-file reads and writes ---------------------------------------------------------------

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) {
    std::vector<uint8_t> data;
    std::string fullPath = fullPathForFilename(filename);
    if (!fullPath.empty()) readBytes(fullPath, data);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
    std::string text;
    std::string fullPath = fullPathForFilename(filename);
    if (!fullPath.empty()) readBytes(fullPath, text);
    return text;
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) {
    return writeBytes(data.data(), data.size(), fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) {
    return writeBytes(text.data(), text.size(), fullPath);
}

namespace {

// Loops because write() may take only part of the data: if 4 of 10 bytes go out, the next call
// sends the 6 from offset 4. An interrupted call is repeated, while a result of 0 counts as
// failure so the loop cannot spin forever.
bool writeAllAndSync(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= size_t(written);
    }
    // mkstemp creates the file readable by its owner only, so the usual mode is set here. The sync
    // comes before the caller's rename, so the final name does not appear ahead of its contents.
    return ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
}

// Makes a rename inside the directory durable as well.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Writes a temporary file beside the target and renames it over the target, so readers see either
// the old contents or the complete new ones. It must be the same directory because rename cannot
// cross file systems. For "/data/save.dat" the temporary starts as "/data/.save.dat.XXXXXX".
bool FileUtils::writeDataToFileAtomically(const std::vector<uint8_t>& data, const std::string& fullPath) {
    const size_t slash = fullPath.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "./" : fullPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    // Happens for an empty path or one ending in "/".
    if (name.empty()) {
        engineLog("writeToFile", "no file name in " + fullPath);
        return false;
    }
    std::string temporary = directory + "." + name + ".XXXXXX";
    // mkstemp replaces the X characters in the string itself, so temporary holds the real name
    // afterwards.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        engineLog("writeToFile", "cannot open a temporary file for " + fullPath);
        return false;
    }
    const bool written = writeAllAndSync(fd, data.data(), data.size());
    const bool closed = ::close(fd) == 0;
    // The rename is tried only after a good write and close. If any of the three fails, the target
    // is left as it was and the temporary is deleted.
    if (!written || !closed || std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        ::unlink(temporary.c_str());
        engineLog("writeToFile", "write to " + fullPath + " failed");
        return false;
    }
    syncDirectory(directory);
    return true;
}

// ---- Property lists ----------------------------------------------------------------------------

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) {
    ValueMap map;
    std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) return map;
    std::string text;
    if (!readBytes(fullPath, text)) return map;
    std::string error;
    if (!PlistParser::parseMap(text.data(), text.size(), map, error)) {
        engineLog("getValueMapFromFile", fullPath + ": " + error);
    }
    return map;
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) {
    ValueMap map;
    std::string error;
    if (!PlistParser::parseMap(data, size, map, error)) engineLog("getValueMapFromData", error);
    return map;
}

// Works as getValueMapFromFile() does, for a property list whose root is an array.
ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) {
    ValueVector vector;
    std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) return vector;
    std::string text;
    if (!readBytes(fullPath, text)) return vector;
    std::string error;
    if (!PlistParser::parseVector(text.data(), text.size(), vector, error)) {
        engineLog("getValueVectorFromFile", fullPath + ": " + error);
    }
    return vector;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) {
    return writeStringToFile(PlistParser::writeMap(map), fullPath);
}

// ---- Writable folder and file management -------------------------------------------------------

std::string FileUtils::defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && isAbsolutePath(dataHome)) return withTrailingSlash(dataHome) + "zarvelle/";
    const char* home = std::getenv("HOME");
    if (home && isAbsolutePath(home)) return withTrailingSlash(home) + ".local/share/zarvelle/";
    return "/tmp/zarvelle/";
}

std::string FileUtils::getWritablePath() {
    std::string path;
    {
        // The lock covers only the copy of the setting; the disk work below runs without it and so
        // does not hold up lookups.
        std::lock_guard<std::mutex> lock(m_mutex);
        path = m_writablePath.empty() ? defaultWritablePath() : m_writablePath;
    }
    // The path is returned even if creation fails, in which case a later write to it reports the
    // error.
    if (!isDirectory(path)) createDirectory(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty path stays empty here, which brings the default folder back. Lookups do not use
    // this folder, so the cache is kept.
    m_writablePath = withTrailingSlash(path);
}

bool FileUtils::createDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories returns false for a directory that already exists, so success is judged
    // by the error and by what is on disk.
    if (error || !isDirectory(path)) {
        engineLog("createDirectory", "cannot create " + path + ": " + error.message());
        return false;
    }
    return true;
}

// Deletes the directory with everything below it.
bool FileUtils::removeDirectory(const std::string& path) {
    if (!isDirectory(path)) {
        engineLog("removeDirectory", path + " is not a directory");
        return false;
    }
    std::error_code error;
    fs::remove_all(path, error);
    // Purged before the error is looked at, because a failed removal may already have deleted some
    // files.
    purgeCachedEntries();
    if (error) {
        engineLog("removeDirectory", "cannot remove " + path + ": " + error.message());
        return false;
    }
    return true;
}

// On POSIX systems std::remove also deletes an empty directory.
bool FileUtils::removeFile(const std::string& path) {
    if (std::remove(path.c_str()) != 0) {
        engineLog("removeFile", "cannot remove " + path);
        return false;
    }
    purgeCachedEntries();
    return true;
}

// An existing file at newPath is replaced.
bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) {
    if (std::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        engineLog("renameFile", "cannot rename " + oldPath + " to " + newPath);
        return false;
    }
    // Both names matter: the old one may be cached, and the new file may now come before a cached
    // match further down the search paths.
    purgeCachedEntries();
    return true;
}

}  // namespace eng
