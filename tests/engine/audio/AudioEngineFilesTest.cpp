/*
 * Tests how the audio engine finds, decodes, remembers and forgets sound files. Many tests delete
 * or rewrite a file after its first use, so a later success can only come from the cache and a
 * later failure shows that the entry is gone. The number of captured log lines serves as a second
 * witness: a fresh failed read logs one line, a remembered failure none. Voices hold their sound
 * separately from the cache, so uncaching does not cut off what is playing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "AudioEngineFixture.h"
#include "engine/io/FileUtils.h"
#include "tests/support/LogCapture.h"

using eng::AudioEngine;
using State = eng::AudioEngine::AudioState;

namespace audio_test {
namespace {

// Reads the file byte by byte without text translation. A path that cannot be opened gives an
// empty vector, not an error.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A bad file is read and logged once: playing it again, asking its length or preloading it fails
// the same way without a word.
TEST_F(AudioEngineTest, BadFilesGiveAnInvalidIdAndOneLogLine) {
    const std::vector<uint8_t> wav = makeConstantWav(0.5, 0.1f);
    const std::vector<uint8_t> mp3 = readBytes(mp3Fixture("tone_1500ms_44k_stereo.mp3"));
    const std::string text = "definitely not a sound\n";
    struct Case {
        const char* name;
        std::string file;
        const char* logFragment;
    };
    // The fragments tell which stage refused the file. The same text is reported by the MP3
    // decoder, the WAV decoder or neither, depending on its extension.
    const std::vector<Case> cases = {
        {"missing, full path", m_dir.file("nothing.mp3"), "nothing.mp3"},
        {"missing, searched name", "sound/not_there.mp3", "not_there.mp3"},
        {"empty", m_dir.write("empty.mp3", std::vector<uint8_t>{}), "empty sound file"},
        {"truncated WAV", m_dir.write("cut.wav", std::vector<uint8_t>(wav.begin(), wav.begin() + 100)),
         "truncated"},
        {"truncated MP3", m_dir.write("cut.mp3", std::vector<uint8_t>(mp3.begin(), mp3.begin() + 100)),
         "Mp3Decoder"},
        {"text named .mp3", m_dir.write("text.mp3", text), "Mp3Decoder"},
        {"text named .wav", m_dir.write("text.wav", text), "WavDecoder"},
        {"text named .txt", m_dir.write("text.txt", text), "not a WAV or MP3 file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        EXPECT_EQ(m_engine->play2d(c.file), AudioEngine::INVALID_AUDIO_ID);
        // This has to be an ASSERT, because the next check reads the first line in its failure
        // message.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.logFragment)) << log.lines()[0];
        // Clearing here makes the final check cover only the repeated attempts.
        log.clear();

        EXPECT_EQ(m_engine->play2d(c.file), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(m_engine->getDuration(c.file), AudioEngine::TIME_UNKNOWN);
        // The start value -1 separates a callback that never ran from one that reported failure.
        // It also has to run before preload() returns, as the result is read at once.
        int outcome = -1;
        m_engine->preload(c.file, [&](bool ok) { outcome = ok ? 1 : 0; });
        EXPECT_EQ(outcome, 0);
        // The streamed message is evaluated only when the check fails, so the first line is not
        // read from an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    }
    EXPECT_EQ(m_engine->getVoiceCount(), 0);
}

// A remembered failure ends when the file changes, or when the cache forgets it.
TEST_F(AudioEngineTest, ABadFileIsTriedAgainWhenItChangesOrIsUncached) {
    const std::vector<uint8_t> wav = makeConstantWav(0.25, 0.1f);
    const std::vector<uint8_t> broken(wav.begin(), wav.begin() + 100);
    AudioEngine& engine = *m_engine;
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        bool triedAgain;  // read again, so logged again unless it now plays
        bool plays;
    };
    // In the first row the temporary stream is destroyed at the end of its statement, which
    // flushes and closes the file before it is played again. The last row is the counterexample:
    // forgetting some other file must leave this failure remembered.
    const Case cases[] = {
        {"rewritten as a sound", [&](const std::string& path) { std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size())); }, true, true},
        {"uncached", [&](const std::string& path) { engine.uncache(path); }, true, false},
        {"all uncached", [&](const std::string&) { engine.uncacheAll(); }, true, false},
        {"another file uncached", [&](const std::string&) { engine.uncache(m_dir.file("other.wav")); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Naming the file after the row gives each case its own path, so no row meets a failure
        // remembered from an earlier one.
        const std::string path = m_dir.write(std::string(c.name) + ".wav", broken);
        EXPECT_EQ(engine.play2d(path), AudioEngine::INVALID_AUDIO_ID);
        c.change(path);
        // Capturing starts after the first failure and the change, so only the second attempt is
        // counted.
        testing_support::LogCapture log;
        EXPECT_EQ(engine.play2d(path) != AudioEngine::INVALID_AUDIO_ID, c.plays);
        // One line is due only when the file is read again and still fails. The rewritten file
        // plays and the untouched one fails from memory, so both stay silent.
        EXPECT_EQ(log.lines().size(), c.triedAgain && !c.plays ? 1u : 0u);
    }
}

TEST_F(AudioEngineTest, FilesAreFoundThroughTheSearchPaths) {
    m_dir.write("searched.wav", makeConstantWav(0.25, 0.1f));
    eng::FileUtils::getInstance()->addSearchPath(m_dir.path(), true);
    EXPECT_FLOAT_EQ(m_engine->getDuration("searched.wav"), 0.25f);
    EXPECT_NE(m_engine->play2d("searched.wav"), AudioEngine::INVALID_AUDIO_ID);
    // The file utilities are a shared instance, so dropping it keeps the added search path out of
    // later tests.
    eng::FileUtils::destroyInstance();
}

TEST_F(AudioEngineTest, PreloadDecodesOnceForEveryVoiceAndUncacheForgetsIt) {
    const std::string file = writeWav("cached.wav", 0.5);
    bool loaded = false;
    // The flag is checked on the next line, so preload() has to finish decoding and call back
    // before it returns.
    m_engine->preload(file, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(loaded);
    ASSERT_EQ(std::remove(file.c_str()), 0);

    // With the file gone, only the decoded copy can serve these.
    EXPECT_FLOAT_EQ(m_engine->getDuration(file), 0.5f);
    const int a = m_engine->play2d(file);
    const int b = m_engine->play2d(file);
    ASSERT_NE(a, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(b, AudioEngine::INVALID_AUDIO_ID);
    m_engine->update(kFrame);
    // Both voices start together on the same constant sound, so the mixed sample is the sum of two
    // equal parts; one voice alone would give half of it.
    EXPECT_NEAR(m_device->lastBuffer()[0], 0.5f, 1e-3f) << "both voices sound";

    // Uncaching frees the cache entry, not the sounds already playing.
    m_engine->uncache(file);
    std::vector<int> finished;
    m_engine->setFinishCallback(a, [&](int id, const std::string&) { finished.push_back(id); });
    m_engine->setFinishCallback(b, [&](int id, const std::string&) { finished.push_back(id); });
    // With the update made above this comes to 30, enough to play out the half second. The
    // callbacks are expected in the order the voices were started.
    updateFrames(29);
    EXPECT_EQ(finished, (std::vector<int>{a, b}));

    testing_support::LogCapture log;
    // Neither the file nor a cached copy is left, so playing now means a fresh read that fails and
    // logs.
    EXPECT_EQ(m_engine->play2d(file), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioEngineTest, PlayingCachesTheSoundAndUncacheAllForgetsEverything) {
    const std::vector<std::string> files = {writeWav("x.wav", 0.1), writeWav("y.wav", 0.1)};
    for (const std::string& file : files) {
        // Stopping the voice at once leaves the cache as the only holder of the sound, so the
        // replay below cannot borrow it from a live voice.
        m_engine->stop(m_engine->play2d(file));
        ASSERT_EQ(std::remove(file.c_str()), 0);
        EXPECT_NE(m_engine->play2d(file), AudioEngine::INVALID_AUDIO_ID) << file << " replays from the cache";
    }
    // The replayed voices have not been stopped at this point, yet they must not serve new
    // requests once the cache is empty. Each file then fails with a line of its own.
    m_engine->uncacheAll();
    testing_support::LogCapture log;
    for (const std::string& file : files) {
        EXPECT_EQ(m_engine->play2d(file), AudioEngine::INVALID_AUDIO_ID) << file;
    }
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AudioEngineTest, LongSoundsAreCachedOnlyWhenPreloaded) {
    // Just over the limit, at a low rate to keep the file small.
    const std::vector<uint8_t> longWav = makeWav(8000, 1, 8, std::vector<int>(8000 * 31, 140));
    const std::string played = m_dir.write("long_played.wav", longWav);
    const std::string preloaded = m_dir.write("long_preloaded.wav", longWav);
    m_engine->preload(preloaded);
    // Looping the music keeps this voice alive for the checks below.
    const int music = m_engine->play2d(played, true);
    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FLOAT_EQ(m_engine->getDuration(music), 31.0f);
    ASSERT_EQ(std::remove(played.c_str()), 0);
    ASSERT_EQ(std::remove(preloaded.c_str()), 0);

    // Both files are gone now, so this plays from the entry that preload() made. The equally long
    // sound that was merely played has no such entry, even though its voice still holds the data.
    EXPECT_NE(m_engine->play2d(preloaded), AudioEngine::INVALID_AUDIO_ID);
    testing_support::LogCapture log;
    EXPECT_EQ(m_engine->play2d(played), AudioEngine::INVALID_AUDIO_ID) << "held by its voice only";
    EXPECT_EQ(log.lines().size(), 1u);
    m_engine->update(kFrame);
    EXPECT_EQ(m_engine->getState(music), State::Playing) << "the playing voice keeps its sound";
}

TEST_F(AudioEngineTest, DurationOfAFileIsKnownWithoutPlayingIt) {
    struct Case {
        std::string file;
        float seconds;
        float tolerance;
    };
    // 12000 samples at 8000 Hz give 1.5 s. The MP3 rows allow a wider error than the WAV rows, but
    // still demand a length within a tenth of a millisecond.
    const std::vector<Case> cases = {
        {writeWav("short.wav", 0.75), 0.75f, 1e-6f},
        {m_dir.write("slow.wav", makeWav(8000, 1, 8, std::vector<int>(12000, 128))), 1.5f, 1e-6f},
        {mp3Fixture("tone_1500ms_44k_stereo.mp3"), 1.5f, 1e-4f},
        {mp3Fixture("tone_1500ms_22k_mono.mp3"), 1.5f, 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_NEAR(m_engine->getDuration(c.file), c.seconds, c.tolerance);
    }
    // Asking for a length may read the file but must not leave a voice behind.
    EXPECT_EQ(m_engine->getVoiceCount(), 0);
}

}  // namespace
}  // namespace audio_test
