/*
 * Makes the requests the game makes through GXUtils and checks what the desktop host channel turns
 * them into. Each test gets a channel that writes below the "out" folder of its own scratch
 * directory. Mails, shares, usage events and folders are checked by reading back what landed on
 * disk. Questions go through ask(), which requires the answer to arrive on the next tick and not
 * inside the request; dialogs take their answers from a queue the test fills beforehand.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/io/FileUtils.h"
#include "game/platform/GXUtils.h"
#include "host/DesktopHostChannel.h"
#include "host/EmlWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClockFixture.h"
#include "tests/support/ScratchDir.h"

namespace {

using host::DesktopHostChannel;
using testing_support::ScratchDir;

// Collects six bits per character and emits a byte whenever eight are waiting; `count` is the
// number of bits not yet emitted. For "TWE=" the second character brings 12 bits, giving 'M' with
// 4 left, the third makes 10, giving 'a' with 2 left. Those last padding bits are dropped.
std::vector<uint8_t> base64Decode(const std::string& text) {
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t value = kAlphabet.find(c);
        if (value == std::string::npos) continue;  // line breaks and padding
        bits = (bits << 6) | uint32_t(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(uint8_t((bits >> count) & 0xff));
        }
    }
    return bytes;
}

// The text between `from` (exclusive) and the next `to`, or "".
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t start = text.find(from);
    if (start == std::string::npos) return std::string();
    const size_t begin = start + from.size();
    const size_t end = text.find(to, begin);
    // Without a closing `to` the result is the whole rest of the text; only a missing `from` gives
    // "".
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// Members are built in the order they are declared, so m_scratch must stay above m_out, whose
// initializer reads its path.
class DesktopHostChannelTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        // An empty path would turn "out" into a folder relative to the working directory. A
        // failure here skips the test body, but TearDown still runs, with m_channel null.
        ASSERT_FALSE(m_out.empty());
        m_channel = host::installDesktopHostChannel(m_out + "out", false);
    }
    // The channel goes first, while the things the base fixture set up still exist. Destroying the
    // FileUtils instance also drops the resource root that the asset listing test sets.
    void TearDown() override {
        m_channel.reset();
        GXUtils::shutdown();
        ManualClockTest::TearDown();
        eng::FileUtils::destroyInstance();
    }

    std::string writeFile(const std::string& name, const std::string& bytes) {
        return m_scratch.write(name, bytes);
    }

    // Asks a yes/no or three-button question and returns the answer delivered on the next tick.
    std::pair<int, std::string> ask(const std::function<void(GXActionCallback)>& question) {
        // The marker stays if no callback ever runs. A default of 0 would look like a real "no".
        std::pair<int, std::string> got{-99, "<none>"};
        // The callback writes to a local by reference, so the answer has to come during the single
        // frame() below, before this method returns.
        question([&got](int result, const std::string& text) { got = {result, text}; });
        EXPECT_EQ(got.first, -99) << "answered inside the request";
        frame();
        return got;
    }

    testing_support::ScratchDir m_scratch;
    std::string m_out = m_scratch.path();  // ends in "/"
    std::unique_ptr<DesktopHostChannel> m_channel;
};

TEST_F(DesktopHostChannelTest, InstallingMakesItCurrentUntilDestroyed) {
    EXPECT_EQ(HostChannel::current(), m_channel.get());
    // SetUp passes the folder without a trailing slash; outDir() returns it with one.
    EXPECT_EQ(m_channel->outDir(), m_out + "out/");
    m_channel.reset();
    EXPECT_EQ(HostChannel::current(), nullptr);
}

TEST_F(DesktopHostChannelTest, MailIsAnEmlFileWithThePictureAttached) {
    // The explicit length keeps the bytes from the first \0 on; the constructor that takes only a
    // C string would stop after eight. The zero, CR and LF bytes show that the attachment survives
    // as binary.
    const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR-bytes", 21);
    const std::string file = writeFile("shots/my shot?.png", picture);
    GXUtils::sendEMail("mum@example.org", "Look at her!", "Line one\nLine two", file.c_str());

    const std::string eml = ScratchDir::read(m_out + "out/outbox/mail-001.eml");
    ASSERT_FALSE(eml.empty());
    EXPECT_NE(eml.find("From: Zarvelle <zarvelle@localhost>\r\n"), std::string::npos);
    EXPECT_NE(eml.find("\r\nTo: mum@example.org\r\n"), std::string::npos);
    EXPECT_NE(eml.find("\r\nSubject: Look at her!\r\n"), std::string::npos);
    EXPECT_NE(eml.find("\r\nDate: "), std::string::npos);
    EXPECT_NE(eml.find("\r\nMIME-Version: 1.0\r\n"), std::string::npos);
    // The body was given with a bare \n; mail lines end in \r\n.
    EXPECT_NE(eml.find("Line one\r\nLine two\r\n"), std::string::npos);
    // Only the last part of the path is named, with the space and the question mark each replaced
    // by an underscore.
    EXPECT_NE(eml.find("Content-Type: image/png; name=\"my_shot_.png\""), std::string::npos);
    // The file name ends the part's headers, so the data starts after the blank line and runs up
    // to the line break before the boundary's dashes. Line breaks within the data are skipped by
    // the decoder.
    const std::string encoded = between(eml, "filename=\"my_shot_.png\"\r\n\r\n", "\r\n--");
    const std::vector<uint8_t> decoded = base64Decode(encoded);
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), picture);

    GXUtils::sendEMail(nullptr, "again", nullptr, nullptr);  // a second mail gets its own file
    const std::string second = ScratchDir::read(m_out + "out/outbox/mail-002.eml");
    // A null recipient becomes an empty address group, and a null file gives a plain mail without
    // parts.
    EXPECT_NE(second.find("To: undisclosed-recipients:;\r\n"), std::string::npos);
    EXPECT_EQ(second.find("multipart"), std::string::npos);
}

TEST_F(DesktopHostChannelTest, MailTextsCannotAddHeaders) {
    GXUtils::sendEMail("a@b.c\r\nBcc: all@x.org", "Hi\nX-Evil: 1", "body", nullptr);
    const std::string eml = ScratchDir::read(m_out + "out/outbox/mail-001.eml");
    // The words may remain inside the To value; what must not happen is that they start a line,
    // hence the \n in the search.
    EXPECT_EQ(eml.find("\nBcc:"), std::string::npos);
    EXPECT_EQ(eml.find("\nX-Evil:"), std::string::npos);
    // The line break became a space, which keeps the whole text in one header.
    EXPECT_NE(eml.find("Subject: Hi X-Evil: 1\r\n"), std::string::npos);
}

TEST_F(DesktopHostChannelTest, NonAsciiTextsAreEncoded) {
    GXUtils::sendEMail(nullptr, "化妆 游戏", "她很漂亮", nullptr);
    const std::string eml = ScratchDir::read(m_out + "out/outbox/mail-001.eml");
    // The subject is 13 bytes of UTF-8, so 20 base64 characters, short enough for a single encoded
    // word. Base64 has no '?', so the first "?=" is the end of it.
    const std::string word = between(eml, "Subject: =?UTF-8?B?", "?=");
    const std::vector<uint8_t> subject = base64Decode(word);
    EXPECT_EQ(std::string(subject.begin(), subject.end()), "化妆 游戏");
    EXPECT_NE(eml.find("Content-Transfer-Encoding: base64"), std::string::npos);
    const std::vector<uint8_t> body = base64Decode(between(eml, "base64\r\n\r\n", "\r\n\r\n"));
    EXPECT_EQ(std::string(body.begin(), body.end()), "她很漂亮");
}

TEST_F(DesktopHostChannelTest, ShareWritesAMailWithTheAppId) {
    const std::string file = writeFile("s.jpg", "jpegbytes");
    GXUtils::sharePhoto(file, "my girl", "app-77");
    const std::string eml = ScratchDir::read(m_out + "out/outbox/share-001.eml");
    EXPECT_NE(eml.find("X-Zarvelle-App-Id: app-77\r\n"), std::string::npos);
    EXPECT_NE(eml.find("my girl"), std::string::npos);
    // The content is not a real JPEG, so the type has to come from the file's ending.
    EXPECT_NE(eml.find("Content-Type: image/jpeg; name=\"s.jpg\""), std::string::npos);

    testing_support::LogCapture log;  // a missing picture: the mail goes without it
    GXUtils::sharePhoto(m_out + "gone.png", "t", "a");
    EXPECT_TRUE(log.contains("attachment not found"));
    // The mail is still written and takes the next number.
    EXPECT_EQ(ScratchDir::read(m_out + "out/outbox/share-002.eml").find("multipart"), std::string::npos);
}

TEST_F(DesktopHostChannelTest, FileNamesFromTextsStayPlain) {
    // Separators become underscores and leading dots are removed: "../../etc" turns into
    // ".._.._etc" and then "_.._etc". A name with nothing left, such as "..", becomes "unnamed".
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"Zarvelle", "Zarvelle"},       {"../../etc", "_.._etc"},   {"a/b\\c", "a_b_c"},
        {"..", "unnamed"},              {"", "unnamed"},            {".hidden", "hidden"},
        {"my pic?.png", "my_pic_.png"}, {"相册", "相册"},            {"tab\there", "tab_here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DesktopHostChannel::safeFileName(c.text), c.name);
    }
    // The input is 192 bytes, mostly malformed UTF-8: of the forty 0xe5 lead bytes only the last
    // has its two continuation bytes. Just the length limit is checked.
    const std::string longName = DesktopHostChannel::safeFileName(std::string(50, 'a') + std::string(40, '\xe5') +
                                                                  "\xa6\x86" + std::string(100, 'b'));
    EXPECT_LE(longName.size(), 120u);
    // The text is 119 + 3 = 122 bytes. A cut at 120 would keep one byte of the last character, so
    // the whole character goes and 119 bytes remain.
    const std::string chinese = DesktopHostChannel::safeFileName(std::string(119, 'a') + "相");
    EXPECT_EQ(chinese, std::string(119, 'a'));  // never cut inside a character
}

TEST_F(DesktopHostChannelTest, AlbumAndTemporaryFoldersAreRealFoldersInsideOut) {
    const std::string album = GXUtils::callaction_retstr(5, "Zarvelle");
    EXPECT_EQ(album, m_out + "out/album/Zarvelle/");
    const std::string escaped = GXUtils::callaction_retstr(5, "../../../tmp/evil");
    EXPECT_EQ(escaped.rfind(m_out + "out/album/", 0), 0u) << escaped;
    // The first slash after the album folder is also the last character, so the requested path has
    // shrunk to a single folder name.
    EXPECT_EQ(escaped.find('/', (m_out + "out/album/").size()), escaped.size() - 1) << escaped;

    const std::string temporary = GXUtils::getTemporaryFolderPath();
    EXPECT_EQ(temporary, m_out + "out/tmp/");
    for (const std::string& folder : {album, escaped, temporary}) {
        // An ofstream does not create folders, so reading the probe back shows that each returned
        // folder already exists.
        std::ofstream(folder + "probe.txt") << "x";
        EXPECT_EQ(ScratchDir::read(folder + "probe.txt"), "x") << folder;
    }
}

TEST_F(DesktopHostChannelTest, UsageEventsAreOneJsonObjectPerLine) {
    GXUtils::umengEvent1("recSpa", "30");
    GXUtils::umengEvent("odd \"name\"\\", {"line\nbreak", "中文", std::string("bad\xff", 4)});
    GXUtils::umengEvent0("plain");
    std::istringstream lines(ScratchDir::read(m_out + "out/usage.jsonl"));
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    // An unescaped line break in the second event's argument would make a fourth line.
    ASSERT_EQ(all.size(), 3u);

    rapidjson::Document first, second, third;
    ASSERT_FALSE(first.Parse(all[0].c_str()).HasParseError());
    ASSERT_FALSE(second.Parse(all[1].c_str()).HasParseError()) << all[1];
    ASSERT_FALSE(third.Parse(all[2].c_str()).HasParseError());
    EXPECT_STREQ(first["event"].GetString(), "recSpa");
    EXPECT_STREQ(first["args"][0].GetString(), "30");
    EXPECT_TRUE(first["time"].IsInt64());
    EXPECT_STREQ(second["event"].GetString(), "odd \"name\"\\");
    EXPECT_STREQ(second["args"][0].GetString(), "line\nbreak");
    EXPECT_STREQ(second["args"][1].GetString(), "中文");
    // The byte 0xff cannot occur in UTF-8; it is replaced by U+FFFD, which keeps the line valid
    // JSON.
    EXPECT_STREQ(second["args"][2].GetString(), "bad\xef\xbf\xbd");
    EXPECT_EQ(third["args"].Size(), 0u);
}

TEST_F(DesktopHostChannelTest, YesNoDialogsTakeScriptedAnswersInOrder) {
    m_channel->pushScriptedAnswer("yes");
    m_channel->pushScriptedAnswer("no");
    m_channel->pushScriptedAnswer("Yep, sure");
    m_channel->pushScriptedAnswer("maybe");
    const auto question = [](GXActionCallback callback) { GXUtils::showMessageYesNo("Reset?", 106, callback); };
    // A plain "yes" or "no" comes back as the button's label, while other text is returned as
    // scripted: "Yep, sure" counts as yes, "maybe" as no.
    EXPECT_EQ(ask(question), std::make_pair(1, std::string("YES")));
    EXPECT_EQ(ask(question), std::make_pair(0, std::string("NO")));
    EXPECT_EQ(ask(question), std::make_pair(1, std::string("Yep, sure")));
    EXPECT_EQ(ask(question), std::make_pair(0, std::string("maybe")));
    EXPECT_EQ(m_channel->scriptedAnswersLeft(), 0u);

    testing_support::LogCapture log;  // nothing scripted, no window: one line and "no"
    EXPECT_EQ(ask(question), std::make_pair(0, std::string("NO")));
    EXPECT_TRUE(log.contains("no answer for \"Reset?\""));
}

TEST_F(DesktopHostChannelTest, ThreeButtonDialogsAnswerTheButtonNumberAndLabel) {
    const auto question = [](GXActionCallback callback) {
        GXUtils::showMessage3Button("T", "Pick", "Red", "Green", "Blue", 1, callback);
    };
    // An answer may be a label in any case or a button number; "yes" gives the first button. An
    // unknown answer and no answer both give 0 with an empty text.
    const struct {
        const char* scripted;
        int result;
        const char* text;
    } cases[] = {
        {"green", 2, "Green"}, {"3", 3, "Blue"}, {"yes", 1, "Red"}, {"purple", 0, ""}, {nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scripted ? c.scripted : "(nothing scripted)");
        if (c.scripted) m_channel->pushScriptedAnswer(c.scripted);
        EXPECT_EQ(ask(question), std::make_pair(c.result, std::string(c.text)));
    }
}

TEST_F(DesktopHostChannelTest, WhatTheDesktopLacksIsAnsweredAsUnavailable) {
    const std::function<void(GXActionCallback)> requests[] = {
        [](GXActionCallback cb) { GXUtils::selectPhotoFromDeviceAlbum(1, cb, false); },
        [](GXActionCallback cb) { GXUtils::talkingStartRecord(1, 1, 1, false, 1, 2, cb); },
        [](GXActionCallback cb) { GXUtils::talkingStartPlayLast(1, 3, cb); },
        [](GXActionCallback cb) { GXUtils::playVideo("v.mp4", cb, "", eng::Rect(), eng::Rect()); },
    };
    // Each request must still call its callback, or a caller waiting for the result would never go
    // on.
    for (const auto& request : requests) {
        EXPECT_EQ(ask(request).first, DesktopHostChannel::kResultUnavailable);
    }
}

TEST_F(DesktopHostChannelTest, QuitEndsTheGameUnlessQuitRequestsAreIgnored) {
    // The ignored request comes first because its check needs a director that has not ended yet.
    for (bool ignored : {true, false}) {
        SCOPED_TRACE(ignored ? "ignored" : "obeyed");
        m_channel->setIgnoresQuit(ignored);
        testing_support::LogCapture log;
        GXUtils::callaction_void(16, "");
        EXPECT_EQ(m_director->isEnded(), !ignored);
        EXPECT_EQ(log.count("D/eng: quit: ignored: the game asked to end"), ignored ? 1u : 0u);
    }
}

TEST_F(DesktopHostChannelTest, DeviceFactsComeFromTheDesktop) {
    EXPECT_EQ(GXUtils::getDeviceType(), "Desktop");
    EXPECT_FALSE(GXUtils::isSmallScreen());
    EXPECT_FALSE(GXUtils::isLowPerformanceDevice());
    EXPECT_EQ(GXUtils::callaction_retstr(18, ""), DesktopHostChannel::kDesktopVersion);
    EXPECT_EQ(GXUtils::getPlatformStoreName(), "desktop");
    EXPECT_FALSE(GXUtils::backPressed());
    EXPECT_GT(GXUtils::getSystemUptime(), 0);
    const std::string network = GXUtils::callaction_retstr(64, "");
    const std::string wifi = GXUtils::callaction_retstr(104, "");
    // The real values depend on the machine running the test, so only their form and their
    // relation are checked.
    EXPECT_TRUE(network == "Y" || network == "N") << network;
    EXPECT_TRUE(wifi == "N" || network == "Y") << "Wi-Fi without a network";
}

TEST_F(DesktopHostChannelTest, AssetFolderListingsNameTheMatchingFiles) {
    writeFile("assets/pen/b.png", "b");
    writeFile("assets/pen/a.png", "a");
    writeFile("assets/pen/notes.txt", "t");
    writeFile("assets/pen/.hidden.png", "h");
    writeFile("assets/pen/sub.png/inner.png", "i");  // a folder named like a picture
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(m_out + "assets/");
    std::vector<std::string> files;
    GXUtils::getFolderFiles("pen", files, ".png");
    // Names are relative to the resource root and sorted, although b.png was written first. The
    // text file, the dot file and the folder with its content are left out.
    EXPECT_EQ(files, (std::vector<std::string>{"pen/a.png", "pen/b.png"}));
}

}  // namespace
