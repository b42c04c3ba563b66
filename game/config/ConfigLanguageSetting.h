#pragma once

#include <string>

// The language values the game knows; a stored value outside them is kept but named "Default".
enum class LanguageType : int {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
};

// The current language, kept in the preference "LanguageType". Every data template compares the
// name returned here with the one it was loaded for and reloads when they differ.
// Main thread only.
class ConfigLanguageSetting {
public:
    // The singleton, created on first use from the preference, or from the device's language
    // when no language has been chosen yet.
    static ConfigLanguageSetting* instance();
    static void release();  // destroys the singleton; the next instance() reads the preference again

    // Stores the language in the preference (flushed at once) and makes it current.
    void setCurLanguage(LanguageType language);
    LanguageType getCurLanguage() const { return m_language; }
    const std::string& getCurLanguageName() const { return m_languageName; }

    // "English", "Chinese", …; "Default" for Dutch and for any value without a name.
    static std::string languageName(LanguageType language);
    // The language of the device's locale ("zh_CN.UTF-8" is Chinese); English when unknown.
    static LanguageType deviceLanguage();

private:
    explicit ConfigLanguageSetting(LanguageType language);

    static ConfigLanguageSetting* s_instance;

    LanguageType m_language;
    std::string m_languageName;
};
