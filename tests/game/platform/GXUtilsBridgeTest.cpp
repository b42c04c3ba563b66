/*
 * Tests the traffic between GXUtils and the host in both directions. Requests are read back from
 * the recording channel as a kind, code, value and joined text, and queries get canned answers
 * through setAnswer. The host's replies enter through GXUtils::cppcallback and wait for the next
 * frame, when the single installed callback receives them. Named events, quit and low memory take
 * another path: they act inside cppcallback and leave the waiting callback alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/Value.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"
#include "tests/game/platform/GXTestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Request = gx_test::RecordingChannel::Request;

// Records what the waiting callback received.
struct Answers {
    std::vector<std::pair<int, std::string>> received;
    GXActionCallback callback() {
        // The callback holds a bare pointer to this object, so the object must stay in place for
        // as long as a frame could deliver an answer to it.
        return [this](int result, const std::string& text) { received.emplace_back(result, text); };
    }
};

class GXUtilsBridgeTest : public gx_test::GXTest {};

// One GL context for the whole run, gone at exit with the driver's threads.
eng::EglHeadlessContext* glContext() {
    // Created on the first call only. A failed creation is kept as well, so later calls return
    // null instead of trying again.
    static std::unique_ptr<eng::EglHeadlessContext> context = eng::EglHeadlessContext::create(8, 8);
    if (context) context->makeCurrent();
    return context.get();
}

// Rows of kind 'c' carry the caller's number as their value, or -1 for plain messages; rows of
// kind 'v' carry 0 and put any number into the text, as 42 does for the verification dialog. Null
// parts of an e-mail keep their place as empty fields, giving "|Hi||/tmp/a.png", but a null title
// or third button vanishes together with its separator. Most texts are joined with '|', while
// ratings, usage events and recordings use ','. Order can change too: sharePhoto sends its last
// argument first.
TEST_F(GXUtilsBridgeTest, RequestsCarryTheirCodeAndJoinedText) {
    const struct {
        const char* name;
        std::function<void()> send;
        Request expected;
    } cases[] = {
        {"openURL", [] { GXUtils::openURL("https://example.org/app"); }, {'v', 1, 0, "https://example.org/app"}},
        {"sendEMail with null parts", [] { GXUtils::sendEMail(nullptr, "Hi", nullptr, "/tmp/a.png"); },
         {'v', 2, 0, "|Hi||/tmp/a.png"}},
        {"yes/no without title", [] { GXUtils::showMessageYesNo("Reset?", 106, nullptr); }, {'c', 3, 106, "Reset?"}},
        {"yes/no with title", [] { GXUtils::showMessageYesNo("Hello", "Reset?", 7, nullptr); },
         {'c', 3, 7, "Hello|Reset?"}},
        {"message without title", [] { GXUtils::showMessage(nullptr, "Saved"); }, {'c', 7, -1, "Saved"}},
        {"message with title", [] { GXUtils::showMessage("Album", "Saved"); }, {'c', 7, -1, "Album|Saved"}},
        {"three buttons, two given", [] { GXUtils::showMessage3Button("T", "M", "A", "B", nullptr, 4, nullptr); },
         {'c', 27, 4, "T|M|A|B"}},
        {"three buttons, short form", [] { GXUtils::showMessage3Button("M", 9, nullptr); }, {'c', 27, 9, "|M|"}},
        {"sharePhoto", [] { GXUtils::sharePhoto("/tmp/s.png", "look", "app42"); }, {'v', 8, 0, "app42|/tmp/s.png|look"}},
        {"rating on start-up", [] { GXUtils::checkRatingOnStartup(nullptr, "", "store://me", false); },
         {'v', 22, 0, ",,store://me,0"}},
        {"rating prompt", [] { GXUtils::promptForRating("a", "b", "u", true); }, {'v', 23, 0, "a,b,u,1"}},
        {"usage event with a value", [] { GXUtils::umengEvent1("recSpa", "30"); }, {'v', 43, 0, "recSpa,30"}},
        {"usage event, several", [] { GXUtils::umengEvent("e", {"1", "", "x"}); }, {'v', 43, 0, "e,1,,x"}},
        {"album picker", [] { GXUtils::selectPhotoFromDeviceAlbum(3, nullptr, true); },
         {'c', 30, 3, "|0|0|0|0|0|OPEN_ALBUM,1"}},
        {"camera picker", [] { GXUtils::selectPhotoFromDeviceCamera(2, nullptr, false); },
         {'c', 30, 2, "|0|0|0|0|0|OPEN_CAMERA,0"}},
        {"record", [] { GXUtils::talkingStartRecord(1.5f, 2, 0.25f, true, 4, 11, nullptr); },
         {'c', 45, 11, "1.500000,2.000000,0.250000,1,4.000000"}},
        {"play last", [] { GXUtils::talkingStartPlayLast(0.5f, 12, nullptr); }, {'c', 47, 12, "0.500000"}},
        {"stop playing", [] { GXUtils::talkingStopPlaying(true); }, {'v', 48, 0, "1"}},
        {"notification", [] { GXUtils::addLocalNotification("Come back", 3600, false, "x"); },
         {'v', 50, 0, "Come back|3600.000000|0|x"}},
        {"parents page", [] { GXUtils::showForParentDialog("id7", "https://p"); }, {'v', 63, 0, "id7|https://p"}},
        {"verification", [] { GXUtils::showVerificationDialog(42); }, {'v', 108, 0, "42"}},
        {"award", [] { GXUtils::showAwardDialog("a", "b"); }, {'v', 29, 0, "a|b"}},
        {"rate click callback", [] { GXUtils::setRateClickCallbackEnabled(false); }, {'v', 86, 0, "0"}},
    };
    // These requests pass no callback or a null one, so the loop checks just what goes out, and no
    // frame is needed before reading it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        const Request& got = m_channel.last();
        EXPECT_EQ(got.kind, c.expected.kind);
        EXPECT_EQ(got.code, c.expected.code);
        EXPECT_EQ(got.value, c.expected.value);
        EXPECT_EQ(got.text, c.expected.text);
    }
}

// Both scales are 2 (2726/1363 and 1536/768), so 10,20,100,50 becomes 20,40,200,100 with no flip
// of y. The null second argument leaves no empty field in the text.
TEST_F(GXUtilsBridgeTest, VideoRectanglesAreSentInDevicePixels) {
    m_director->setFrameSize(eng::Size(2726, 1536));  // twice the design size
    m_director->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::NoBorder);
    GXUtils::playVideo("v.mp4", nullptr, "e", eng::Rect(10, 20, 100, 50), eng::Rect(0, 0, 1363, 768));
    EXPECT_EQ(m_channel.last().code, 90);
    EXPECT_EQ(m_channel.last().value, 0);
    EXPECT_EQ(m_channel.last().text, "v.mp4|e|20,40,200,100|0,0,2726,1536");
}

// Rectangles with no device-pixel integer (NaN, beyond the int range once scaled) are sent
// clamped, each bad number logged once.
TEST_F(GXUtilsBridgeTest, VideoRectanglesBeyondTheIntegerRangeAreSentClamped) {
    m_director->setFrameSize(eng::Size(2726, 1536));
    m_director->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::NoBorder);
    const float nan = std::nanf("");
    struct Case {
        eng::Rect rect;
        const char* sent;
        size_t logged;
    };
    // The limit applies after scaling: a width of 2e9 would fit an int, but doubled to 4e9 it is
    // clamped to 2147483647. Good numbers in the same rectangle are still scaled as usual, as 10
    // becomes 20.
    const Case cases[] = {
        {eng::Rect(1e30f, 20, 100, 50), "2147483647,40,200,100", 1},
        {eng::Rect(10, -1e30f, 2e9f, 50), "20,-2147483648,2147483647,100", 2},
        {eng::Rect(nan, 20, 100, nan), "0,40,200,0", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        testing_support::LogCapture log;
        GXUtils::playVideo("v.mp4", nullptr, "e", c.rect, eng::Rect(0, 0, 1363, 768));
        EXPECT_EQ(m_channel.last().text, std::string("v.mp4|e|") + c.sent + "|0,0,2726,1536");
        // A bad number may be reported under either prefix, so the two counts are added and must
        // equal the number of bad values.
        EXPECT_EQ(log.count("D/GXUtils: design2Runtime: ") + log.count("D/GXUtils: playVideo: "), c.logged);
    }
}

TEST_F(GXUtilsBridgeTest, AnAnswerReachesTheCallbackOnTheNextTickAndAgainLater) {
    Answers answers;
    GXUtils::showMessageYesNo("Reset?", 106, answers.callback());
    // The type is the request's code, 3 for a yes/no message, and not the caller's own number 106.
    EXPECT_EQ(GXUtils::getLastActionCallbackType(), 3);

    GXUtils::cppcallback(1, "YES", 3);
    EXPECT_TRUE(answers.received.empty());  // never inside the host's call
    frame();
    ASSERT_EQ(answers.received.size(), 1u);
    EXPECT_EQ(answers.received[0], std::make_pair(1, std::string("YES")));

    frame();
    EXPECT_EQ(answers.received.size(), 1u);  // delivered once
    GXUtils::cppcallback(0, "NO", 3);        // the callback stays installed
    frame();
    ASSERT_EQ(answers.received.size(), 2u);
    EXPECT_EQ(answers.received[1], std::make_pair(0, std::string("NO")));
}

// There is one slot for a callback, so the second request drops the first callback without ever
// calling it.
TEST_F(GXUtilsBridgeTest, ANewRequestReplacesTheWaitingCallback) {
    Answers first, second;
    GXUtils::showMessageYesNo("one", 1, first.callback());
    GXUtils::showMessageYesNo("two", 2, second.callback());
    GXUtils::cppcallback(1, "Y", 3);
    frame();
    EXPECT_TRUE(first.received.empty());
    ASSERT_EQ(second.received.size(), 1u);
}

// Both requests have code 3, so the code can't tell whose answer is queued. Installing the second
// callback must therefore discard the answer to the first, or "YES to one" would be taken as the
// reply to "two".
TEST_F(GXUtilsBridgeTest, AnAnswerNotYetDeliveredNeverReachesANewerCallback) {
    Answers first, second;
    GXUtils::showMessageYesNo("one", 1, first.callback());
    GXUtils::cppcallback(1, "YES to one", 3);
    GXUtils::showMessageYesNo("two", 2, second.callback());
    frame();
    EXPECT_TRUE(first.received.empty());
    EXPECT_TRUE(second.received.empty());
}

TEST_F(GXUtilsBridgeTest, PlainMessagesAndClearingDropTheWaitingCallback) {
    // A plain message brings no callback of its own, yet it empties the slot just as an explicit
    // clear does.
    const std::function<void()> droppers[] = {
        [] { GXUtils::showMessage("done"); },
        [] { GXUtils::clearActionCallback(); },
    };
    for (const auto& drop : droppers) {
        Answers answers;
        GXUtils::showMessageYesNo("q", 1, answers.callback());
        drop();
        // The slot is empty at once, with no frame in between.
        EXPECT_FALSE(GXUtils::hasPendingCallback());
        GXUtils::cppcallback(1, "Y", 3);
        frame();
        EXPECT_TRUE(answers.received.empty());
    }
}

TEST_F(GXUtilsBridgeTest, BadAnswersAreHandledWithoutHarm) {
    Answers answers;
    // This one request serves all the answers below. Its callback stays installed, so the count of
    // received answers grows from 1 to 4.
    GXUtils::showMessage3Button("m", 1, answers.callback());

    GXUtils::cppcallback(2, nullptr, 27);  // a null text reads as ""
    frame();
    ASSERT_EQ(answers.received.size(), 1u);
    EXPECT_EQ(answers.received[0], std::make_pair(2, std::string()));

    // Four megabytes are compared in full, so text cut short anywhere on the way would fail the
    // test.
    const std::string huge(4 * 1024 * 1024, 'x');
    GXUtils::cppcallback(3, huge.c_str(), 27);
    frame();
    ASSERT_EQ(answers.received.size(), 2u);
    EXPECT_EQ(answers.received[1].second, huge);

    // Two answers before the tick: one delivery, with the latest answer.
    GXUtils::cppcallback(4, "first", 27);
    GXUtils::cppcallback(5, "second", 27);
    frame();
    ASSERT_EQ(answers.received.size(), 3u);
    EXPECT_EQ(answers.received[2], std::make_pair(5, std::string("second")));

    // An unknown code is an ordinary answer.
    GXUtils::cppcallback(6, "?", 9999);
    frame();
    ASSERT_EQ(answers.received.size(), 4u);
    EXPECT_EQ(answers.received[3].first, 6);
}

TEST_F(GXUtilsBridgeTest, AnAnswerWithNothingWaitingIsDropped) {
    // With no callback installed the answer is thrown away on arrival or at the next frame; either
    // way it must be gone before the request below.
    GXUtils::cppcallback(1, "stray", 3);
    frame();
    Answers answers;
    GXUtils::showMessageYesNo("q", 1, answers.callback());
    // Several frames leave room for a late delivery to show itself.
    frames(3);
    EXPECT_TRUE(answers.received.empty());  // the stray answer is not handed to a later request
    // A real answer then proves that the callback was installed and working during the silence
    // above.
    GXUtils::cppcallback(0, "N", 3);
    frame();
    ASSERT_EQ(answers.received.size(), 1u);
    EXPECT_EQ(answers.received[0].second, "N");
}

// A host that answers every callback request at once, inside the request.
class AnsweringChannel : public gx_test::RecordingChannel {
public:
    // Records the request first and then replies while the request call is still running, echoing
    // its code and value and putting "re:" before the text. This works only if the callback is
    // installed before the request reaches the channel, since an answer with nothing waiting is
    // dropped.
    void actionVoidCallback(int code, int value, const std::string& text) override {
        RecordingChannel::actionVoidCallback(code, value, text);
        GXUtils::cppcallback(value, ("re:" + text).c_str(), code);
    }
};

// Each request made inside the callback replaces the very callback that is running. The answer to
// "0" arrives as "re:0" and asks "1", "re:1" asks "2", and "re:2" brings the size to 3 and ends
// the chain.
TEST_F(GXUtilsBridgeTest, ACallbackMayAskAgainAndGetsTheNewAnswerNextTick) {
    AnsweringChannel channel;
    HostChannel::setCurrent(&channel);
    std::vector<std::string> texts;
    // Captured by reference so that the function can pass itself on; it must outlive the frames
    // below.
    std::function<void(int, const std::string&)> ask = [&](int, const std::string& text) {
        texts.push_back(text);
        if (texts.size() < 3) GXUtils::showMessageYesNo(std::to_string(texts.size()).c_str(), 0, ask);
    };
    GXUtils::showMessageYesNo("0", 0, ask);
    // Three frames deliver the three answers, and two more show that nothing follows.
    frames(5);
    EXPECT_EQ(texts, (std::vector<std::string>{"re:0", "re:1", "re:2"}));
}

// Code 56 carries an event as name and value, split at the first comma: "a,b,c" is event "a" with
// value "b,c". An empty value is still dispatched, but text without a comma or with an empty name
// is ignored.
TEST_F(GXUtilsBridgeTest, NamedEventsAreDispatchedAtOnce) {
    std::vector<std::pair<std::string, std::string>> heard;
    for (const char* name : {"coins", "a"}) {
        m_director->getEventDispatcher()->addCustomEventListener(name, [&heard](eng::EventCustom* event) {
            auto* value = static_cast<eng::Value*>(event->getUserData());
            // The marker keeps a missing value apart from an empty string, which the "coins," case
            // expects.
            heard.emplace_back(event->getEventName(), value ? value->asString() : "<null>");
        });
    }
    // A callback is left waiting so that the end of the test can show that events pass it by.
    Answers answers;
    GXUtils::showMessageYesNo("q", 1, answers.callback());

    const struct {
        const char* text;
        bool dispatched;
        const char* name;
        const char* value;
    } cases[] = {
        {"coins,12", true, "coins", "12"},
        {"a,b,c", true, "a", "b,c"},
        {"coins,", true, "coins", ""},
        {"coins", false, "", ""},
        {",12", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        heard.clear();
        GXUtils::cppcallback(0, c.text, 56);
        // Checked before any frame runs, so the listener must have been called inside cppcallback.
        // The check is fatal because heard[0] is read next.
        ASSERT_EQ(heard.size(), c.dispatched ? 1u : 0u);
        if (c.dispatched) {
            EXPECT_EQ(heard[0], std::make_pair(std::string(c.name), std::string(c.value)));
        }
    }
    frame();
    EXPECT_TRUE(answers.received.empty());  // events are not answers
}

TEST_F(GXUtilsBridgeTest, QuitEndsTheDirectorWithoutCallingBack) {
    Answers answers;
    GXUtils::showMessageYesNo("q", 1, answers.callback());
    // Code 16 ends the director within this call. The waiting yes/no callback must not mistake it
    // for an answer, even once a frame has run.
    GXUtils::cppcallback(0, "bye", 16);
    EXPECT_TRUE(m_director->isEnded());
    frame();
    EXPECT_TRUE(answers.received.empty());
}

TEST_F(GXUtilsBridgeTest, LowMemoryPurgesUnusedTexturesOnly) {
    // The textures below need a current GL context, and this test stops here if none could be
    // created.
    ASSERT_NE(glContext(), nullptr);
    const uint8_t pixel[4] = {255, 0, 0, 255};
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    // This reference outlives the purge and is what makes the texture count as used; "unused" gets
    // no such holder.
    eng::RefPtr<eng::Texture2D> inUse = eng::Texture2D::createWithData(pixel, 1, 1, true);
    cache->addTexture(inUse.get(), "used");
    cache->addTexture(eng::Texture2D::createWithData(pixel, 1, 1, true), "unused");
    frame();  // drains the autorelease pool: only the cache holds "unused"
    Answers answers;
    GXUtils::showMessageYesNo("q", 1, answers.callback());

    // The signal is the first argument, 15. The code is 3, the same as that of the waiting
    // request, so this would be delivered as an answer if the code alone decided.
    GXUtils::cppcallback(15, "", 3);
    EXPECT_EQ(cache->getTextureForKey("unused"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("used"), inUse.get());
    frame();
    EXPECT_TRUE(answers.received.empty());
    // Lets go of both holders of "used", this reference and the cache, before the test ends.
    inUse.reset();
    eng::TextureCache::destroyInstance();
}

// With no channel installed, queries give the same results as an empty answer does: empty text,
// false or 0. A request still installs its callback, so callers can't take a pending callback as
// proof that a host is there.
TEST_F(GXUtilsBridgeTest, WithoutAHostRequestsDoNothingAndQueriesAreEmpty) {
    HostChannel::setCurrent(nullptr);
    Answers answers;
    GXUtils::openURL("x");
    GXUtils::showMessageYesNo("q", 1, answers.callback());
    EXPECT_TRUE(GXUtils::hasPendingCallback());  // installed, never answered
    EXPECT_EQ(GXUtils::callaction_retstr(18, ""), "");
    EXPECT_EQ(GXUtils::getTemporaryFolderPath(), "");
    EXPECT_FALSE(GXUtils::isNetworkAvailable());
    EXPECT_EQ(GXUtils::getSystemUptime(), 0);
    EXPECT_EQ(GXUtils::javaActionRetString(5), "");
}

// The network checks accept exactly "Y", so "YES" reads as false. For backPressed both "1" and
// "10" count as true, and an uptime that isn't a number reads as 0. The folder path comes back
// unchanged.
TEST_F(GXUtilsBridgeTest, QueryAnswersAreInterpreted) {
    const struct {
        int code;
        const char* answer;
        // Every result is turned into text so that one table can hold bools, numbers and strings;
        // true becomes "1".
        std::function<std::string()> ask;
        const char* expected;
    } cases[] = {
        {64, "Y", [] { return std::to_string(GXUtils::isNetworkAvailable()); }, "1"},
        {64, "YES", [] { return std::to_string(GXUtils::isNetworkAvailable()); }, "0"},
        {64, "", [] { return std::to_string(GXUtils::isNetworkAvailable()); }, "0"},
        {104, "Y", [] { return std::to_string(GXUtils::isWifiNetworkAvailable()); }, "1"},
        {104, "N", [] { return std::to_string(GXUtils::isWifiNetworkAvailable()); }, "0"},
        {32, "1", [] { return std::to_string(GXUtils::backPressed()); }, "1"},
        {32, "10", [] { return std::to_string(GXUtils::backPressed()); }, "1"},
        {32, "0", [] { return std::to_string(GXUtils::backPressed()); }, "0"},
        {80, "", [] { return std::to_string(GXUtils::getSystemUptime()); }, "0"},
        {80, "3605", [] { return std::to_string(GXUtils::getSystemUptime()); }, "3605"},
        {80, "junk", [] { return std::to_string(GXUtils::getSystemUptime()); }, "0"},
        {40, "/tmp/x/", [] { return GXUtils::getTemporaryFolderPath(); }, "/tmp/x/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " answering '" + c.answer + "'");
        m_channel.setAnswer(c.code, c.answer);
        EXPECT_EQ(c.ask(), c.expected);
    }
}

// Four of the calls in the loop depend on the device type, twelve over three rounds, yet the host
// is asked for code 33 just once. The store name is cached in the same way under code 78.
TEST_F(GXUtilsBridgeTest, DeviceTypeAndStoreNameAreAskedOnce) {
    m_channel.setAnswer(33, "iPhone5");
    m_channel.setAnswer(78, "desktop");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GXUtils::getDeviceType(), "iPhone5");
        EXPECT_TRUE(GXUtils::isIPhone5());
        EXPECT_TRUE(GXUtils::isSmallScreen());
        EXPECT_FALSE(GXUtils::isLowPerformanceDevice());
        EXPECT_EQ(GXUtils::getPlatformStoreName(), "desktop");
    }
    m_channel.setAnswer(33, "Android-x");  // too late: the cache answers
    EXPECT_EQ(GXUtils::getDeviceType(), "iPhone5");
    EXPECT_EQ(m_channel.countOf(33), 1);
    EXPECT_EQ(m_channel.countOf(78), 1);
}

// The last three columns widen step by step: "iPad1" sets all three, "iPad2" the last two and
// "iPadMini1" only the last. The general low-performance flag is separate from them, being set for
// "Android-tablet" but not for "iPad1".
TEST_F(GXUtilsBridgeTest, DeviceClassesFollowTheDeviceType) {
    // small screen, low performance, iOS low, iOS low up to iPad 2, up to iPad mini 1
    const struct {
        const char* type;
        bool flags[5];
    } cases[] = {
        {"iPhone", {true, true, true, true, true}},
        {"iPad1", {false, false, true, true, true}},
        {"iPad2", {false, false, false, true, true}},
        {"iPadMini1", {false, false, false, false, true}},
        {"Android-tablet", {false, true, false, false, false}},
        {"Desktop", {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        GXUtils::shutdown();  // forget the cached type
        // The channel stays installed across shutdown, so the next question reaches it and gets
        // this row's type.
        m_channel.setAnswer(33, c.type);
        EXPECT_EQ(GXUtils::isSmallScreen(), c.flags[0]);
        EXPECT_EQ(GXUtils::isLowPerformanceDevice(), c.flags[1]);
        EXPECT_EQ(GXUtils::isIosLowPerformanceDevice(), c.flags[2]);
        EXPECT_EQ(GXUtils::isIosLowPerformanceDeviceIPad2(), c.flags[3]);
        EXPECT_EQ(GXUtils::isIosLowPerformanceDeviceIPad2Mini1(), c.flags[4]);
    }
}

}  // namespace
