/*
 * Keeps the current language and the name that the config tables compare to decide on a reload.
 * The first instance() call takes the stored preference or, without one, the device locale;
 * setCurLanguage() later writes the preference and updates both members.
 */
#include "game/config/ConfigLanguageSetting.h"

#include <cstdlib>
#include <cstring>

#include "engine/io/UserDefault.h"

namespace {

constexpr const char* kLanguagePreference = "LanguageType";
// Lies outside the LanguageType values, so "nothing stored" differs from English, which is 0.
constexpr int kNoLanguage = -1;

// Locale prefixes of the languages that have a value; Dutch is listed so it is not taken as English.
struct LocalePrefix {
    const char* prefix;
    LanguageType language;
};

constexpr LocalePrefix kLocalePrefixes[] = {
    {"en", LanguageType::English},   {"zh", LanguageType::Chinese},   {"fr", LanguageType::French},
    {"it", LanguageType::Italian},   {"de", LanguageType::German},    {"es", LanguageType::Spanish},
    {"nl", LanguageType::Dutch},     {"ru", LanguageType::Russian},   {"ko", LanguageType::Korean},
    {"ja", LanguageType::Japanese},  {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese},
    {"ar", LanguageType::Arabic},
};

}  // namespace

ConfigLanguageSetting* ConfigLanguageSetting::s_instance = nullptr;

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
    if (!s_instance) {
        int stored = eng::UserDefault::getInstance()->getIntegerForKey(kLanguagePreference, kNoLanguage);
        // The device language is not written back, so it is worked out again after a restart until
        // setCurLanguage() stores a choice. A stored 99 is cast unchanged and gets the name
        // "Default".
        LanguageType language = stored == kNoLanguage ? deviceLanguage() : static_cast<LanguageType>(stored);
        s_instance = new ConfigLanguageSetting(language);
    }
    return s_instance;
}

// Pointers from instance() and references from getCurLanguageName() dangle after this.
void ConfigLanguageSetting::release() {
    delete s_instance;
    s_instance = nullptr;
}

ConfigLanguageSetting::ConfigLanguageSetting(LanguageType language)
    : m_language(language), m_languageName(languageName(language)) {}

void ConfigLanguageSetting::setCurLanguage(LanguageType language) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(kLanguagePreference, static_cast<int>(language));
    store->flush();
    m_language = language;
    // Must change together with m_language: InitData() compares names, so the tables reload at
    // their next lookup only if the name differs.
    m_languageName = languageName(language);
}

std::string ConfigLanguageSetting::languageName(LanguageType language) {
    switch (language) {
        case LanguageType::English: return "English";
        case LanguageType::Chinese: return "Chinese";
        case LanguageType::French: return "French";
        case LanguageType::Italian: return "Italian";
        case LanguageType::German: return "German";
        case LanguageType::Spanish: return "Spanish";
        case LanguageType::Russian: return "Russian";
        case LanguageType::Korean: return "Korean";
        case LanguageType::Japanese: return "Japanese";
        case LanguageType::Hungarian: return "Hungarian";
        case LanguageType::Portuguese: return "Portuguese";
        case LanguageType::Arabic: return "Arabic";
        case LanguageType::Dutch: break;  // has a folder but no table name of its own
    }
    // Also reached by values outside the enum, such as a stored 99.
    return "Default";
}

LanguageType ConfigLanguageSetting::deviceLanguage() {
    // The same precedence the C library gives the locale variables.
    const char* locale = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, so LC_ALL="" falls through to LC_MESSAGES.
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (!locale) return LanguageType::English;
    for (const LocalePrefix& entry : kLocalePrefixes) {
        // Two letters decide: "pt_BR" gives Portuguese, while "C" matches no entry and ends as
        // English.
        if (std::strncmp(locale, entry.prefix, 2) == 0) return entry.language;
    }
    return LanguageType::English;
}
