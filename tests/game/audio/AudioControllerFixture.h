#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "game/audio/QNAudioControllerT.h"
#include "game/audio/SoundTemplate.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/platform/GXUtils.h"
#include "tests/support/ManualClockFixture.h"
#include "tests/support/ScratchDir.h"

using SoundController = QNAudioControllerT<SoundTemplate>;

// The game's sound files from assets/ on the null audio device and a manual clock, with a
// scratch folder searched first (to put a broken file in the place of a real one), fresh
// preferences, and a controller whose random choices come from a seeded generator.
class AudioControllerFixture : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setFilePath(m_scratch.file("prefs.xml"));
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
        files->addSearchPath(m_scratch.path() + "override/", true);
        ConfigLanguageSetting::release();
        ConfigLanguageSetting::instance()->setCurLanguage(LanguageType::English);
        eng::AudioEngine::getInstance();
        m_sound.setRandomSource([this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_generator); });
    }
    void TearDown() override {
        m_sound.clearAllExcept(nullptr);
        GXUtils::shutdown();
        eng::AudioEngine::end();
        SoundTemplate::unload();
        ConfigLanguageSetting::release();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setFilePath("");
        eng::FileUtils::destroyInstance();
        ManualClockTest::TearDown();
    }

    // Replaces a sound file of the game for this test (the folder is searched first).
    void overrideFile(const std::string& name, const std::string& bytes) { m_scratch.write("override/" + name, bytes); }
    // One tick of the controller: the clock moves by exactly the tick interval.
    void tick() { frame(SoundController::kTickInterval); }
    void seconds(double total) { frames(static_cast<int>(total * 60.0 + 0.5)); }
    int state(const std::string& key) const {
        const ConParam* param = m_sound.findConParam(key);
        return param ? param->state : -1;
    }
    std::string effectName(const std::string& key) const {
        const ConParam* param = m_sound.findConParam(key);
        return param ? param->effectName : std::string();
    }
    static bool sounding(int audioId) { return GXUtils::isEffectPlaying(audioId); }

    testing_support::ScratchDir m_scratch;
    std::mt19937 m_generator{20240611u};
    SoundController m_sound;
};
