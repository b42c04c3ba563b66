/*
 * Checks where the current language comes from: the stored choice first, otherwise the device's
 * locale variables, with English as the last resort. The setting and the preferences are
 * singletons that remember their state, so a test imitates a new launch by releasing them and
 * asking for the instance again. The base fixture stores English before each test, which is why a
 * test of the device language must first remove that key.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "tests/game/config/ConfigTestFixture.h"
#include "tests/support/ScopedEnv.h"

namespace {

using testing_support::ScopedEnv;

class ConfigLanguageSettingTest : public ConfigTestFixture {
protected:
    // A launch with no language chosen yet.
    ConfigLanguageSetting* freshInstall() {
        // The instance made in SetUp still holds English, so it has to go before instance() can
        // work the language out again.
        ConfigLanguageSetting::release();
        eng::UserDefault::getInstance()->deleteValueForKey("LanguageType");
        return ConfigLanguageSetting::instance();
    }
};

TEST(ConfigLanguageNameTest, EveryValueHasItsName) {
    const std::pair<int, const char*> cases[] = {
        {0, "English"},   {1, "Chinese"},   {2, "French"},     {3, "Italian"},     {4, "German"},
        {5, "Spanish"},   {6, "Default"},   {7, "Russian"},    {8, "Korean"},      {9, "Japanese"},
        {10, "Hungarian"}, {11, "Portuguese"}, {12, "Arabic"}, {13, "Default"},   {-1, "Default"},
        {1000, "Default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(ConfigLanguageSetting::languageName(static_cast<LanguageType>(c.first)), c.second);
    }
}

TEST_F(ConfigLanguageSettingTest, SetCurLanguageIsStoredAndFlushed) {
    setLanguage(LanguageType::Chinese);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), LanguageType::Chinese);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Chinese");
    // A new launch reads it back from the file.
    ConfigLanguageSetting::release();
    // Dropping the loaded preferences forces a read from disk. Without this the value could come
    // from memory, and a missing flush would go unnoticed.
    eng::UserDefault::destroyInstance();
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("LanguageType", -1), 1);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Chinese");
}

TEST_F(ConfigLanguageSettingTest, StoredValueWinsOverTheDevice) {
    // The device says French, so a result of Japanese (9) can only come from the stored number.
    ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    eng::UserDefault::getInstance()->setIntegerForKey("LanguageType", 9);
    ConfigLanguageSetting::release();
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), LanguageType::Japanese);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Japanese");
}

TEST_F(ConfigLanguageSettingTest, WithoutAChoiceTheDeviceLanguageIsUsed) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        LanguageType expected;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG: the fourth case offers Korean, German and
    // Chinese and gives Korean. An empty LC_ALL is passed over, and "C" or an unsupported language
    // gives English.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", LanguageType::Chinese},
        {nullptr, nullptr, "nl_NL.UTF-8", LanguageType::Dutch},
        {nullptr, "de_DE", "zh_CN.UTF-8", LanguageType::German},
        {"ko_KR", "de_DE", "zh_CN.UTF-8", LanguageType::Korean},
        {"", nullptr, "pt_BR.UTF-8", LanguageType::Portuguese},
        {nullptr, nullptr, "C", LanguageType::English},
        {nullptr, nullptr, "sv_SE.UTF-8", LanguageType::English},
        {nullptr, nullptr, nullptr, LanguageType::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv messages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(freshInstall()->getCurLanguage(), c.expected);
    }
    // Taking the device's language is not a choice: nothing is stored.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("LanguageType", -1), -1);
}

}  // namespace
