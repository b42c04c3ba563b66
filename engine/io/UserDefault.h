#pragma once

#include <string>

#include "engine/base/Value.h"

namespace eng {

// The key-value preference store, kept as a plist XML file (by default "UserDefault.xml" in the
// writable folder) and loaded once on first use.
//
// Setters change memory only; flush() saves, atomically: the document goes to a temporary file
// beside the store (one per process), is synced to disk, and is renamed over the old file, so a
// crash at any moment leaves either the old or the new file complete.
//
// A missing file reads as empty. A file that does not read whole loses nothing that can be read:
// entries that cannot be read (an unknown element, a number out of range) are left out and the
// others kept; a corrupt or truncated file reads as empty. Either logs one line, and before the
// next flush saves over such a file, a copy of it is kept beside it ("<file>.unreadable", then
// ".unreadable.2" ...); when no copy can be made the flush fails instead.
//
// Texts are stored exactly, whitespace, carriage returns and control characters included.
//
// Getters convert between stored types (a stored bool read as an integer is 0 or 1; a stored
// real beyond the integer range reads as the nearest end of it, NaN as 0).
// Thread safety: main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();  // loads the file on first use
    static void destroyInstance();      // drops unsaved changes; the next getInstance reloads

    // Full path of the store; "" means the writable folder. Takes effect at the next getInstance.
    static void setFilePath(const std::string& path);

    // Called by flush() after the temporary file is synced and before the rename; returning
    // false stops the flush there, as if the process died at that moment. Tests only.
    using BeforeRenameHook = bool (*)(const std::string& tempPath);
    static void setBeforeRenameHook(BeforeRenameHook hook);

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    const std::string& getFilePath() const { return m_filePath; }

    // ---- Reading: the stored value, or the default when the key is absent ---------------------
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    // ---- Writing: in memory until flush() ------------------------------------------------------
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    bool flush();  // saves every value atomically; false with one log line on failure

private:
    explicit UserDefault(std::string filePath);

    void load();
    bool keepUnreadableFile();  // copies the store beside itself before it is saved over
    const Value* find(const std::string& key) const;

    static UserDefault* s_instance;
    static std::string s_filePath;
    static BeforeRenameHook s_beforeRenameHook;

    std::string m_filePath;
    ValueMap m_values;
    bool m_keepFileBeforeSaving = false;  // the file on disk did not read whole
};

}  // namespace eng
