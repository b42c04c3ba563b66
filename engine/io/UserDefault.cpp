/*
 * Keeps preferences in one in-memory map and saves the whole map as a plist file on request. The
 * first getInstance() builds the object, whose constructor loads the file; getters and setters
 * then touch only m_values. load() raises m_keepFileBeforeSaving when the file held something it
 * could not read, and flush() honours it by copying that file aside first. flush() then depends on
 * a strict order: write and sync the temporary file, run the hook, rename, sync the directory.
 */
#include "engine/io/UserDefault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistParser.h"

namespace eng {

UserDefault* UserDefault::s_instance = nullptr;
// Read only while an instance is being created; it survives destroyInstance(), so a reload uses
// the same path.
std::string UserDefault::s_filePath;
UserDefault::BeforeRenameHook UserDefault::s_beforeRenameHook = nullptr;

namespace {

constexpr const char* kDefaultFileName = "UserDefault.xml";
constexpr const char* kTempSuffix = ".tmp.";      // + the process id: processes never share one
constexpr const char* kKeptSuffix = ".unreadable";  // + ".2", ".3" ... when taken
// Bounds the search for a free name. The last one tried ends in ".unreadable.100"; when all are
// taken, flush() refuses to save.
constexpr int kMaxKeptCopies = 100;

// Writes the whole text and waits until it is on the disk.
bool writeSynced(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fflush moves the buffered bytes to the system, since fsync sees only what has arrived there.
    // The call stands before `&& ok` in these lines so that it runs even after a failure;
    // otherwise fclose could be skipped and the file left open.
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

// The first free name beside `path` for a copy of a file that could not be read; "" when none.
std::string freeKeptPath(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        std::string kept = path + kKeptSuffix + (n == 1 ? "" : "." + std::to_string(n));
        if (!files->isFileExist(kept)) return kept;
    }
    return "";
}

// Makes a rename inside the directory durable as well.
void syncDirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Keeping the slash makes "/a.xml" give "/" and not an empty name. A path without a slash lies
    // in the current directory.
    std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    // A failure here is not reported: the rename has already happened, and only its durability is
    // in question.
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!s_instance) {
        std::string path =
            s_filePath.empty() ? FileUtils::getInstance()->getWritablePath() + kDefaultFileName : s_filePath;
        s_instance = new UserDefault(path);
    }
    return s_instance;
}

// Pointers obtained earlier from getInstance() are dangling after this.
void UserDefault::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// A live instance keeps the path it was built with, so destroyInstance() has to come first for a
// change to show.
void UserDefault::setFilePath(const std::string& path) {
    s_filePath = path;
}

void UserDefault::setBeforeRenameHook(BeforeRenameHook hook) {
    s_beforeRenameHook = hook;
}

UserDefault::UserDefault(std::string filePath) : m_filePath(std::move(filePath)) {
    load();
}

void UserDefault::load() {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(m_filePath)) return;  // nothing saved yet
    std::string text = files->getStringFromFile(m_filePath);
    std::vector<std::string> skipped;
    std::string error;
    if (!PlistParser::parseMapKeepingGoodEntries(text.data(), text.size(), m_values, skipped, error)) {
        engineLog("UserDefault", m_filePath + ": unreadable preferences, starting empty (" + error + ")");
        // The map is empty now, and the next save would replace the whole file with it. An empty
        // text holds nothing to copy.
        m_keepFileBeforeSaving = !text.empty();
    } else if (!skipped.empty()) {
        engineLog("UserDefault", m_filePath + ": kept " + std::to_string(m_values.size()) + " entries, left out " +
                                     std::to_string(skipped.size()) + " that did not read (" + joined(skipped) + ")");
        // flush() writes only what is in m_values, so without a copy the left-out entries would be
        // lost for good.
        m_keepFileBeforeSaving = true;
    }
}

bool UserDefault::keepUnreadableFile() {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(m_filePath)) return true;  // gone meanwhile: nothing to keep
    std::string kept = freeKeptPath(m_filePath);
    // Copies instead of renaming, so the store stays in its place until flush() replaces it.
    if (kept.empty() || !writeSynced(kept, files->getStringFromFile(m_filePath))) {
        engineLog("UserDefault", "cannot keep the unreadable " + m_filePath + " beside it; not saving over it");
        return false;
    }
    engineLog("UserDefault", "the unreadable " + m_filePath + " is kept as " + kept);
    return true;
}

// Null means absent, and only then do the getters use their default. A stored value of another
// type is converted instead.
const Value* UserDefault::find(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* value = find(key);
    return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* value = find(key);
    return value ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Value* value = find(key);
    return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Value* value = find(key);
    return value ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    m_values[key] = Value(value);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    m_values[key] = Value(value);
}

// Replaces the old value along with its type. After a save and reload the entry is a Double,
// because <real> reads as one, and getFloatForKey() converts it.
void UserDefault::setFloatForKey(const std::string& key, float value) {
    m_values[key] = Value(value);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    m_values[key] = Value(value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    m_values[key] = Value(value);
}

// An unknown key is ignored. The entry leaves the file at the next flush(), which writes the map
// anew.
void UserDefault::deleteValueForKey(const std::string& key) {
    m_values.erase(key);
}

bool UserDefault::flush() {
    if (m_keepFileBeforeSaving) {
        if (!keepUnreadableFile()) return false;
        // Cleared only once the copy exists, so a failed attempt is repeated by the next flush(),
        // while a later write error does not lead to a second copy.
        m_keepFileBeforeSaving = false;
    }
    // Lies in the same directory because rename replaces atomically only within one file system.
    // For process 4321 the name ends in ".tmp.4321".
    std::string tempPath = m_filePath + kTempSuffix + std::to_string(getpid());
    if (!writeSynced(tempPath, PlistParser::writeMap(m_values))) {
        engineLog("UserDefault", "cannot write " + tempPath);
        std::remove(tempPath.c_str());
        return false;
    }
    if (s_beforeRenameHook && !s_beforeRenameHook(tempPath)) {
        engineLog("UserDefault", "flush of " + m_filePath + " stopped before the rename");
        // The temporary file stays behind here, as it would after a crash; a later flush() from
        // this process overwrites it.
        return false;
    }
    if (std::rename(tempPath.c_str(), m_filePath.c_str()) != 0) {
        engineLog("UserDefault", "cannot replace " + m_filePath);
        std::remove(tempPath.c_str());
        return false;
    }
    syncDirectoryOf(m_filePath);
    return true;
}

}  // namespace eng
