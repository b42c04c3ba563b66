#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "game/config/ConfigLanguageSetting.h"
#include "tests/support/ScratchDir.h"

// Tables read from a fresh folder, preferences in a fresh file, the language English.
// Each test unloads the tables it used (unloadTables), so no records survive into the next one.
class ConfigTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setFilePath(m_dir.file("prefs.xml"));
        eng::FileUtils::getInstance()->setDefaultResourceRootPath(m_dir.path());
        ConfigLanguageSetting::release();
        ConfigLanguageSetting::instance()->setCurLanguage(LanguageType::English);
    }
    void TearDown() override {
        unloadTables();
        ConfigLanguageSetting::release();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setFilePath("");
        eng::FileUtils::destroyInstance();
    }
    virtual void unloadTables() {}

    // Writes a table file "configXml/NAME" holding `rows` inside an XML_TABLE root.
    void writeTable(const std::string& name, const std::string& rows) {
        m_dir.write("configXml/" + name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XML_TABLE>\n" + rows +
                                             "</XML_TABLE>\n");
    }
    void setLanguage(LanguageType language) { ConfigLanguageSetting::instance()->setCurLanguage(language); }

    testing_support::ScratchDir m_dir;
};
