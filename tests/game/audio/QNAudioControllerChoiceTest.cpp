/*
 * Tests how a sound key's file list is cut into pieces and how one file is drawn from it per call.
 * Most path tests hand a record built on the spot to getSoundFilePath, so they need no table row.
 * Repeated calls under one key bring out the position or last choice that the controller keeps
 * between calls. Where an exact sequence is expected from a random mode, a scripted source
 * replaces chance.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "tests/game/audio/AudioControllerFixture.h"

namespace {

using ChoiceTest = AudioControllerFixture;

SoundTemplate record(const std::string& files, const std::string& mode) {
    SoundTemplate r;
    r.Key = "Test:choice";
    r.Files = files;
    r.Mode = mode;
    return r;
}

TEST(QNAudioControllerSplitTest, KeepsEveryPieceIncludingEmptyOnes) {
    struct Case {
        const char* text;
        const char* separators;
        std::vector<std::string> pieces;
    };
    // The separators are a set of characters, not one string, so ",;" cuts at either. A text with
    // n separators gives n + 1 pieces: ":a::b" has three and gives four, and a text with none
    // comes back whole.
    const Case cases[] = {
        {"a:b", ":", {"a", "b"}},
        {"alone", ":", {"alone"}},
        {"front:", ":", {"front", ""}},
        {"", ":", {""}},
        {":a::b", ":", {"", "a", "", "b"}},
        {"Show:show_001,Show:show_002", ",", {"Show:show_001", "Show:show_002"}},
        {"a,b;c", ",;", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> out = {"kept"};
        SoundController::split(c.text, c.separators, out);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected);  // appends, never clears
    }
}

TEST_F(ChoiceTest, OrderCyclesThroughTheFilesFromTheFirst) {
    SoundTemplate ordered = record("a.mp3:b.mp3:c.mp3", "Order");
    std::vector<std::string> played;
    // Seven calls over three files wrap round twice; the seventh has index 6 % 3 = 0, which is
    // a.mp3 again.
    for (int i = 0; i < 7; ++i) played.push_back(m_sound.getSoundFilePath("Test:choice", &ordered));
    EXPECT_EQ(played, (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3", "a.mp3", "b.mp3", "c.mp3", "a.mp3"}));
    // A clear forgets where each key was.
    m_sound.clearAllExcept(nullptr);
    EXPECT_EQ(m_sound.getSoundFilePath("Test:choice", &ordered), "a.mp3");
}

TEST_F(ChoiceTest, NoRepetitionRandomNeverRepeatsAndReachesEveryFile) {
    SoundTemplate random = record("a.mp3:b.mp3:c.mp3:d.mp3", "NoRepetitionRandom");
    std::string last;
    std::set<std::string> seen;
    // After the first draw three files are open each time, so with even draws the chance of
    // missing one file is about (2/3)^400, too small to make the size check below flicker.
    for (int i = 0; i < 400; ++i) {
        std::string file = m_sound.getSoundFilePath("Test:choice", &random);
        ASSERT_NE(file, last) << "draw " << i;
        seen.insert(file);
        last = file;
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(ChoiceTest, NoRepetitionRandomSkipsOverTheLastChoice) {
    // A source that always answers 0 still alternates, and the draw among the others is
    // mapped round the last file: with last = a, 0 means b.
    m_sound.setRandomSource([](int) { return 0; });
    SoundTemplate random = record("a.mp3:b.mp3:c.mp3", "NoRepetitionRandom");
    std::vector<std::string> played;
    // The first call has no last file, so 0 means a. With last = b the others are a and c, so 0
    // means a again.
    for (int i = 0; i < 4; ++i) played.push_back(m_sound.getSoundFilePath("Test:choice", &random));
    EXPECT_EQ(played, (std::vector<std::string>{"a.mp3", "b.mp3", "a.mp3", "b.mp3"}));
}

TEST_F(ChoiceTest, SingleFileAndPlainRandomModes) {
    SoundTemplate single = record("only.mp3", "NoRepetitionRandom");
    // With one file there is no other to move to, so the rule against repeats gives way.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m_sound.getSoundFilePath("Test:single", &single), "only.mp3");

    std::deque<int> answers = {2, 2, 0, 1};
    // Each draw uses up one answer, so the queue must hold at least as many as there are draws:
    // front() on an empty deque is undefined.
    m_sound.setRandomSource([&answers](int n) {
        int r = answers.front() % n;
        answers.pop_front();
        return r;
    });
    SoundTemplate plain = record("a.mp3:b.mp3:c.mp3", "Random");  // any other mode: file r each time
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) played.push_back(m_sound.getSoundFilePath("Test:plain", &plain));
    EXPECT_EQ(played, (std::vector<std::string>{"c.mp3", "c.mp3", "a.mp3", "b.mp3"}));
}

TEST_F(ChoiceTest, UnknownKeyWithoutARecordHasNoFile) {
    // With a null record the key is looked up in the table instead.
    EXPECT_EQ(m_sound.getSoundFilePath("Nothing:here", nullptr), "");
    EXPECT_EQ(m_sound.getSoundFilePath("Spa:spa_005", nullptr), "sound/spa_003.mp3");
}

}  // namespace
