/*
 * Surrounds each test with its own engine on a device that the test can inspect through m_device.
 */
#include "AudioEngineFixture.h"

#include "engine/scene/Director.h"

namespace audio_test {

void AudioEngineTest::SetUp() {
    // Must come before getInstance(), which runs the factory and so fills m_device; the lambda
    // holds this fixture, so TearDown() clears it again.
    eng::AudioEngine::setDeviceFactory([this] {
        auto device = std::make_unique<eng::NullAudioDevice>();
        m_device = device.get();
        return device;
    });
    m_engine = eng::AudioEngine::getInstance();
    ASSERT_NE(m_device, nullptr);
}

void AudioEngineTest::TearDown() {
    eng::AudioEngine::end();
    eng::AudioEngine::setDeviceFactory(nullptr);
    eng::Director::destroyInstance();  // the engine created it to schedule its update
}

std::string AudioEngineTest::writeWav(const std::string& name, double seconds, float level) const {
    return m_dir.write(name, makeConstantWav(seconds, level));
}

void AudioEngineTest::updateFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        m_engine->update(dt);
    }
}

}  // namespace audio_test
