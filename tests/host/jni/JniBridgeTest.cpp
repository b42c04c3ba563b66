/*
 * Drives GXUtils with a real Java VM on the other side, so strings, answers and exceptions really
 * cross JNI. Requests go from GXUtils through the installed HostChannel to the Java class
 * gx/utils/GXUtils, and takeRequests reads back what that class recorded. Answers start in a Java
 * method, enter native code and reach the game's callback on a later frame. The VM and the Java
 * class's static state outlive a test, so SetUp resets the answering mode and drains old requests.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <string>

#include "game/platform/GXUtils.h"
#include "host/jni/JniHostChannel.h"
#include "host/jni/JniStrings.h"
#include "tests/support/ManualClockFixture.h"
#include "tests/support/SanitizerOptions.h"

// The JVM handles its own SIGSEGVs (null checks, safepoints), so the sanitizer must leave that
// signal to it; and what the JVM allocates and keeps until exit is not ours to report.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1:" ZARVELLE_ASAN_TLS_OPTION; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n"; }

namespace {

// One JVM per process (a JVM cannot be created twice), made on first use and kept to the end.
JNIEnv* javaEnv() {
    // The initialiser runs once even if it fails: a null result is kept, and later tests stop at
    // SetUp's check. The two strings are named locals because the options hold bare pointers into
    // them, which must stay valid until JNI_CreateJavaVM returns.
    static JNIEnv* env = [] {
        std::string classPath = std::string("-Djava.class.path=") + ZARVELLE_JNI_CLASS_PATH;
        std::string library = std::string("-Dgx.jni.library=") + ZARVELLE_JNI_LIBRARY;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>(library.c_str()), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        JavaVM* vm = nullptr;
        JNIEnv* created = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args) != JNI_OK) return static_cast<JNIEnv*>(nullptr);
        // Shut down at exit, before the leak check: the VM's periodic and VM threads stop and the
        // rest stay blocked, so nothing of it runs while the check stops and scans the threads.
        static JavaVM* s_vm = vm;
        std::atexit([] { s_vm->DestroyJavaVM(); });
        return created;
    }();
    return env;
}

class JniBridgeTest : public testing_support::ManualClockTest {
protected:
    // The base class goes first, since the tests rely on its clock and director. A failed ASSERT
    // here makes googletest skip the test body, so tests use m_env and m_host unchecked.
    void SetUp() override {
        ManualClockTest::SetUp();
        m_env = javaEnv();
        ASSERT_NE(m_env, nullptr) << "no JVM";
        m_host = m_env->FindClass("gx/utils/GXUtils");
        ASSERT_NE(m_host, nullptr);
        callVoid("setAnswerAtOnce", "(Z)V", jboolean(JNI_FALSE));  // also loads the library, once
        takeRequests();
        ASSERT_NE(HostChannel::current(), nullptr) << "JNI_OnLoad installs the channel";
        ASSERT_EQ(JniHostChannel::getJavaVM() != nullptr, true);
    }
    void TearDown() override {
        EXPECT_FALSE(m_env->ExceptionCheck());
        m_env->DeleteLocalRef(m_host);
        GXUtils::shutdown();
        ManualClockTest::TearDown();
    }

    // The arguments travel as C varargs, which the compiler cannot check against the signature:
    // pass exact JNI types, such as jboolean for Z and jint for I. A failed ASSERT leaves this
    // helper, not the test that called it.
    template <typename... Args>
    void callVoid(const char* name, const char* signature, Args... args) {
        jmethodID id = m_env->GetStaticMethodID(m_host, name, signature);
        ASSERT_NE(id, nullptr) << name;
        m_env->CallStaticVoidMethod(m_host, id, args...);
        ASSERT_FALSE(m_env->ExceptionCheck()) << name;
    }

    template <typename... Args>
    std::string callString(const char* name, const char* signature, Args... args) {
        jmethodID id = m_env->GetStaticMethodID(m_host, name, signature);
        jobject result = m_env->CallStaticObjectMethod(m_host, id, args...);
        EXPECT_FALSE(m_env->ExceptionCheck()) << name;
        std::string text = jni_strings::fromJava(m_env, static_cast<jstring>(result));
        m_env->DeleteLocalRef(result);
        return text;
    }

    // An unknown method gives -1 and also fails the check below, since GetStaticMethodID leaves a
    // NoSuchMethodError pending.
    int callInt(const char* name, const char* signature) {
        jmethodID id = m_env->GetStaticMethodID(m_host, name, signature);
        const int value = id ? m_env->CallStaticIntMethod(m_host, id) : -1;
        EXPECT_FALSE(m_env->ExceptionCheck()) << name;
        return value;
    }

    std::string takeRequests() { return callString("takeRequests", "()Ljava/lang/String;"); }

    void setAnswer(int code, const char* answer) {
        jstring text = answer ? jni_strings::toJava(m_env, answer) : nullptr;
        callVoid("setAnswer", "(ILjava/lang/String;)V", jint(code), text);
        m_env->DeleteLocalRef(text);
    }

    // The host answers from Java through the native entry point.
    void hostAnswers(int result, const char* answer, int code) {
        // The Java method takes result, text and code in that order. The code picks the receiver:
        // 3 belongs to the yes/no question, whose recorded line starts "callback 3", and 16 ends
        // the director.
        jstring text = answer ? jni_strings::toJava(m_env, answer) : nullptr;
        callVoid("answer", "(ILjava/lang/String;I)V", jint(result), text, jint(code));
        m_env->DeleteLocalRef(text);
    }

    JNIEnv* m_env = nullptr;
    jclass m_host = nullptr;
};

// Fields of one request are joined by bars and requests by newlines, with none after the last. The
// null argument of sendEMail becomes an empty field, hence the two bars in a row.
TEST_F(JniBridgeTest, RequestsReachTheJavaHostWithTheirTexts) {
    GXUtils::openURL("https://例子.测试/页?q=1");
    GXUtils::sendEMail("妈妈@example.org", "看 😀", nullptr, "/tmp/a.png");
    GXUtils::showMessageYesNo("标题", "重来吗?", 106, nullptr);
    EXPECT_EQ(takeRequests(),
              "void 1 https://例子.测试/页?q=1\n"
              "void 2 妈妈@example.org|看 😀||/tmp/a.png\n"
              "callback 3 106 标题|重来吗?");

    GXUtils::openURL("😀");  // outside the basic plane: one surrogate pair in Java
    // "void 1 " is 7 characters and the emoji 2 UTF-16 units, so Java must count 9. The emoji is 4
    // bytes in UTF-8, so a byte-by-byte conversion would give 11.
    EXPECT_EQ(callInt("lastRequestLength", "()I"), int(std::string("void 1 ").size()) + 2);
}

// getDeviceType is a query with code 33 and an empty argument, which leaves the space at the end
// of its recorded line. A null from Java comes out as an empty string.
TEST_F(JniBridgeTest, QueriesReturnTheHostsAnswerOrNothing) {
    setAnswer(33, "Pixel 中文 😀");
    EXPECT_EQ(GXUtils::getDeviceType(), "Pixel 中文 😀");
    setAnswer(18, nullptr);  // Java answers null
    EXPECT_EQ(GXUtils::callaction_retstr(18, "v?"), "");
    EXPECT_EQ(takeRequests(), "query 33 \nquery 18 v?");
}

// The callback stays installed after its first answer: the second one reaches it without a new
// question.
TEST_F(JniBridgeTest, AnswersFromJavaArriveOnTheNextTick) {
    std::vector<std::pair<int, std::string>> received;
    GXUtils::showMessageYesNo("重来吗?", 106, [&](int result, const std::string& text) {
        received.emplace_back(result, text);
    });
    hostAnswers(1, "是 YES 😀", 3);
    EXPECT_TRUE(received.empty());  // never inside the host's call
    frame();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], std::make_pair(1, std::string("是 YES 😀")));

    hostAnswers(2, nullptr, 3);  // a null text reads as ""
    frame();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], std::make_pair(2, std::string()));
}

TEST_F(JniBridgeTest, AHostAnsweringInsideTheRequestIsStillDeliveredNextTick) {
    callVoid("setAnswerAtOnce", "(Z)V", jboolean(JNI_TRUE));
    std::string got = "<none>";
    GXUtils::showMessage3Button("选一个", 4, [&](int, const std::string& text) { got = text; });
    EXPECT_EQ(got, "<none>");
    frame();
    EXPECT_EQ(got, "re:|选一个|");
}

TEST_F(JniBridgeTest, JavaAsksTheGameAndGetsAnEmptyText) {
    jmethodID id = m_env->GetStaticMethodID(m_host, "askGame", "(I)Ljava/lang/String;");
    jobject answer = m_env->CallStaticObjectMethod(m_host, id, jint(5));
    // Checked before the answer is read, because GetStringLength must not be called with an
    // exception pending.
    ASSERT_FALSE(m_env->ExceptionCheck());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(m_env->GetStringLength(static_cast<jstring>(answer)), 0);
    m_env->DeleteLocalRef(answer);
}

TEST_F(JniBridgeTest, QuitFromJavaEndsTheDirector) {
    // No frame runs before the check: unlike an answer for a callback, this one takes effect
    // within the call.
    hostAnswers(0, "", 16);
    EXPECT_TRUE(m_director->isEnded());
}

TEST_F(JniBridgeTest, MissingOrThrowingHostMethodsDoNothing) {
    HostChannel* installed = HostChannel::current();
    for (const char* className : {"gx/utils/GXUtilsMissing", "gx/utils/GXUtilsThrowing", "gx/utils/NoSuchHost"}) {
        SCOPED_TRACE(className);
        // This channel lives on the stack for one pass, so the installed one has to be put back
        // after the loop, before TearDown uses GXUtils.
        JniHostChannel channel(className);
        HostChannel::setCurrent(&channel);
        bool called = false;
        GXUtils::openURL("x");
        GXUtils::showMessageYesNo("q", 1, [&](int, const std::string&) { called = true; });
        EXPECT_EQ(GXUtils::callaction_retstr(18, ""), "");
        // The channel has to clear what the lookup or the Java method threw; left pending, it
        // would spoil the next JNI call.
        EXPECT_FALSE(m_env->ExceptionCheck());
        frames(2);
        EXPECT_FALSE(called);
        EXPECT_TRUE(GXUtils::hasPendingCallback());  // installed, never answered
    }
    HostChannel::setCurrent(installed);
    EXPECT_EQ(takeRequests(), "");  // nothing reached the real host class
}

TEST_F(JniBridgeTest, RequestsKeepNoReferenceToTheirJavaStrings) {
    // A local reference left behind would keep the host's strings alive on this thread.
    setAnswer(78, "store");
    GXUtils::openURL(std::string(1000, 'x'));
    EXPECT_EQ(GXUtils::callaction_retstr(78, ""), "store");
    jmethodID id = m_env->GetStaticMethodID(m_host, "textsCollected", "()Z");
    EXPECT_TRUE(m_env->CallStaticBooleanMethod(m_host, id));
    EXPECT_FALSE(m_env->ExceptionCheck());
}

}  // namespace
