/*
 * Gives each test its own folder, preferences file and recording channel, then takes down the
 * process-wide objects that could carry state into the next test. The file helpers write into that
 * same folder, and writeWav builds its sound byte by byte before handing it to writeFile.
 */
#include "tests/game/platform/GXTestFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "game/platform/GXUtils.h"

namespace gx_test {

void GXTest::SetUp() {
    // A fatal failure in SetUp makes the test framework skip the test body.
    ASSERT_FALSE(m_dir.path().empty());
    eng::FileUtils::getInstance()->setWritablePath(path("writable/"));
    eng::UserDefault::setFilePath(path("UserDefault.xml"));
    // An instance left in memory would still hold values read from another file.
    eng::UserDefault::destroyInstance();
    ManualClockTest::SetUp();
    HostChannel::setCurrent(&m_channel);
}

void GXTest::TearDown() {
    // The channel is a member of the fixture, so the global pointer has to be cleared before the
    // fixture is destroyed.
    HostChannel::setCurrent(nullptr);
    GXUtils::shutdown();
    eng::AudioEngine::end();
    eng::TextureCache::destroyInstance();
    ManualClockTest::TearDown();
    eng::UserDefault::destroyInstance();
    eng::UserDefault::setFilePath("");
    eng::FileUtils::destroyInstance();
}

std::string GXTest::writeFile(const std::string& name, const std::string& bytes) const {
    return m_dir.write(name, bytes);
}

std::string GXTest::writeWav(const std::string& name, double seconds) const {
    const uint32_t rate = 44100;
    // Partial frames are cut off. Half a second gives 22050 frames, thus 44100 data bytes at two
    // bytes each.
    const uint32_t frames = uint32_t(seconds * rate);
    const uint32_t dataBytes = frames * 2;
    std::string wav;
    // WAV numbers are little-endian: 44100 is 0xAC44 and is written as 44 AC 00 00.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xff); };
    auto u16 = [&](uint16_t v) { wav += char(v & 0xff); wav += char(v >> 8); };
    wav += "RIFF";
    // Counts what follows this field: 36 bytes of remaining header plus the samples, 44136 for
    // half a second.
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(rate);
    u32(rate * 2);  // bytes per second
    u16(2);         // block align
    u16(16);        // bits per sample
    wav += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(int16_t(8000)));
    return writeFile(name, wav);
}

void GXTest::reloadPreferences() { eng::UserDefault::destroyInstance(); }

}  // namespace gx_test
