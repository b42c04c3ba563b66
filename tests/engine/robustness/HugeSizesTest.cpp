/*
 * Gives pictures, sounds and particle lists with oversized claims to the engine and checks that
 * they are turned away with a single log line that names the reason. A case is a closure that
 * returns whether its input was accepted, so the three kinds of loader share one loop, and the
 * loading happens while that case's log is being captured.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/WavDecoder.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/render/Image.h"
#include "tests/engine/robustness/CraftedFiles.h"
#include "tests/engine/robustness/RobustnessFixture.h"
#include "tests/support/FileBuilders.h"
#include "tests/support/LogCapture.h"

namespace robustness {

namespace {

using eng::Image;
using eng::RefPtr;

// Each call decodes into a new Image, so nothing carries over from one case to the next.
bool decodes(const std::vector<uint8_t>& bytes) {
    RefPtr<Image> image(Image::create());
    return image->initWithImageData(bytes.data(), bytes.size());
}

bool decodesSound(const std::vector<uint8_t>& bytes) {
    eng::AudioBuffer buffer;
    return eng::WavDecoder().decode("crafted.wav", bytes.data(), bytes.size(), 44100, buffer);
}

class HugeSizesTest : public RobustnessTest {
protected:
    // Whether the particle list made of `keys` gives a system that emits.
    bool emits(const testing_support::PlistKeys& keys) {
        // The scratch folder is a search path, so the list is found by its bare name.
        write("crafted.plist", testing_support::plistOf(keys));
        eng::ParticleSystemQuad* system = eng::ParticleSystemQuad::create("crafted.plist");
        // A refusal may show as a null system or as one that does not emit. Both count as false,
        // and the null test has to come first.
        return system && system->isActive() && system->getTotalParticles() > 0;
    }
};

// Every file claims more than the engine could use or than its bytes hold. Each is refused with
// one log line, and nothing is allocated by the claim (in the sanitizer build an allocation above
// 128 MB aborts the program).
TEST_F(HugeSizesTest, ClaimsBeyondWhatTheEngineCanUseAreRefusedWithOneLogLine) {
    // This picture tells the truth: it really is one pixel wider than the limit and holds its full
    // data. Its width is asked from GL because the limit differs between contexts.
    const int wider = maxTextureSize() + 1;
    RefPtr<Image> wide(Image::create());
    ASSERT_TRUE(wide->initWithSize(wider, 2));
    ASSERT_TRUE(wide->saveToFile(m_dir.file("wide.png")));
    const std::string widePng = testing_support::ScratchDir::read(m_dir.file("wide.png"));
    const std::string dot = testing_support::ScratchDir::read(std::string(ZARVELLE_SOURCE_DIR) +
                                                              "/tests/fixtures/render/grey.png");

    struct Case {
        const char* name;
        std::function<bool()> accepted;
        const char* logged;
    };
    // The expected text tells two refusals apart: too large for a texture, or too large for the
    // bytes given. At 4 bytes a pixel, 16384 x 16384 would take 1 GiB.
    const Case cases[] = {
        {"PNG claiming 16384 x 16384 in a few bytes", [] { return decodes(pngClaiming(16384, 16384)); },
         "bytes can hold"},
        {"PNG claiming 1000000 x 1", [] { return decodes(pngClaiming(1000000, 1)); }, "maximum texture size"},
        {"PNG wider than the GL maximum texture size",
         [&] { return decodes(std::vector<uint8_t>(widePng.begin(), widePng.end())); },
         "maximum texture size"},
        {"JPEG claiming 16384 x 16384 in 289 bytes", [] { return decodes(jpegClaiming(16384, 16384)); },
         "bytes can hold"},
        {"JPEG claiming 60000 x 60000", [] { return decodes(jpegClaiming(60000, 60000)); },
         "maximum texture size"},
        {"WAV sampled at 1 Hz",
         [] { return decodesSound(testing_support::makeWav(1, 1, 16, std::vector<int>(2000, 0))); },
         "sample rate"},
        {"WAV sampled at 10 MHz",
         [] { return decodesSound(testing_support::makeWav(10000000, 1, 16, std::vector<int>(2000, 0))); },
         "sample rate"},
        {"particle list asking for a billion particles",
         [&] {
             return emits({{"maxParticles", "1e9"}, {"textureFileName", "\"grey.png"}});
         },
         "maxParticles"},
        {"particle picture inflating to 150 MB",
         [&] {
             // 150u << 20 is 157286400 bytes, more than the 128 MB (134217728) that a single
             // allocation may take in the sanitizer build.
             return emits({{"maxParticles", "10"},
                           {"textureImageData", "\"" + testing_support::base64(gzipOfZeros(150u << 20))}});
         },
         "inflate"},
    };
    // The closures look for this file only when the loop calls them. With a good picture in place,
    // the billion-particle list cannot be refused for a missing texture.
    write("grey.png", dot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of one line covers that case alone.
        testing_support::LogCapture log;
        EXPECT_FALSE(c.accepted());
        EXPECT_EQ(log.lines().size(), 1u);
        // The line count above does not stop the test, so an empty log must be handled before
        // front() is called.
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().front());
    }
}

}  // namespace

}  // namespace robustness
