#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"

namespace eng {

// Finds, reads and writes the program's files.
//
// Relative names are resolved against the search paths in order, then against the default resource
// root itself; the first regular file found wins, so a language folder added in front overrides the
// file of the same name further down. Relative search paths are taken relative to the default
// resource root; absolute ones are used as they are. Resolutions are cached until the search paths
// or the root change.
//
// Reading functions take a name to resolve; writing, renaming and removing take full paths.
// Failures log one line and return false, empty or -1.
//
// Thread safety: once the instance exists (created on the main thread at launch), every function
// may be called from any thread: the layout preloader reads files from its workers. Search-path
// changes belong on the main thread.
class FileUtils {
public:
    static FileUtils* getInstance();  // created on first use
    static void destroyInstance();    // forgets paths and cache (tests start afresh)

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // ---- Search paths --------------------------------------------------------------------------
    void setSearchPaths(const std::vector<std::string>& paths);  // replaces the list
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;           // as given, each ending in "/"
    void setDefaultResourceRootPath(const std::string& path);  // "" = the working directory
    std::string getDefaultResourceRootPath() const;            // ends in "/" unless empty

    // Full path of a file: absolute names pass through, relative ones are searched;
    // "" and one log line when nothing is found.
    std::string fullPathForFilename(const std::string& filename);
    void purgeCachedEntries();  // forgets every resolution
    // Grows whenever resolutions may have changed (search paths, root, files written or removed,
    // a new instance), so caches keyed by the names asked for know when to forget them.
    static uint64_t getResolutionGeneration() { return s_resolutionGeneration.load(std::memory_order_acquire); }

    // ---- Queries -------------------------------------------------------------------------------
    static bool isAbsolutePath(const std::string& path);
    // Whether a name read from a file stays inside the folder it is taken relative to: not empty,
    // not absolute and without a ".." part.
    static bool isContainedRelativePath(const std::string& path);
    bool isFileExist(const std::string& filename);                   // a regular file, searched when relative
    bool isDirectoryExist(const std::string& dirPath);               // a directory, searched when relative
    long getFileSize(const std::string& filename);                   // bytes, or -1 when missing
    static std::string getFileExtension(const std::string& path);    // ".png", lower-case; "" if none
    std::vector<std::string> listFiles(const std::string& dirPath);  // sorted full paths, dirs end in "/"

    // ---- Whole-file reads and writes -----------------------------------------------------------
    std::vector<uint8_t> getDataFromFile(const std::string& filename);  // empty when missing
    std::string getStringFromFile(const std::string& filename);         // empty when missing
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath);
    bool writeStringToFile(const std::string& text, const std::string& fullPath);
    // All or nothing, even if the process dies meanwhile: the bytes go to a hidden temporary
    // file beside the target, are synced to the disk and the file is renamed over the target.
    bool writeDataToFileAtomically(const std::vector<uint8_t>& data, const std::string& fullPath);

    // ---- Property lists ------------------------------------------------------------------------
    ValueMap getValueMapFromFile(const std::string& filename);        // root <dict>; empty on error
    ValueMap getValueMapFromData(const char* data, size_t size);      // the same from memory
    ValueVector getValueVectorFromFile(const std::string& filename);  // root <array>; empty on error
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath);

    // ---- Writable folder and file management (full paths) --------------------------------------
    // The folder for saved data, ending in "/", created when missing: by default "zarvelle/" under
    // $XDG_DATA_HOME, else under ~/.local/share.
    std::string getWritablePath();
    void setWritablePath(const std::string& path);  // overrides the default ("" restores it)
    bool createDirectory(const std::string& path);  // with every missing parent
    bool removeDirectory(const std::string& path);  // with everything inside
    bool removeFile(const std::string& path);
    bool renameFile(const std::string& oldPath, const std::string& newPath);  // replaces newPath

private:
    FileUtils() = default;

    // Full path of the first match among the search locations, or "" (no log). Lock held.
    std::string resolveLocked(const std::string& name, bool wantDirectory) const;
    // resolveLocked through the cache (files only); absolute names as given.
    std::string resolve(const std::string& name, bool wantDirectory);
    static std::string defaultWritablePath();

    void forgetResolutionsLocked();  // clears the cache and moves the generation on

    static FileUtils* s_instance;
    static std::atomic<uint64_t> s_resolutionGeneration;

    mutable std::mutex m_mutex;  // guards every member below
    std::vector<std::string> m_searchPaths;
    std::string m_defaultRoot;
    std::string m_writablePath;
    std::unordered_map<std::string, std::string> m_fullPathCache;
};

}  // namespace eng
