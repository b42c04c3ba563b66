/*
 * Turns each request of the game into a static Java call: lookUp finds the environment, class and
 * method, the text becomes a Java string, and an exception is cleared right after the call. The
 * JavaVM is shared by all channels and has to be set before the first request, or lookUp logs and
 * fails.
 */
#include "host/jni/JniHostChannel.h"

#include "game/platform/GXLog.h"
#include "host/jni/JniStrings.h"

JavaVM* JniHostChannel::s_vm = nullptr;

namespace {

// Names and signatures have to match the Java class exactly. (ILjava/lang/String;)V takes an int
// and a String and returns nothing.
constexpr const char* kVoidMethod = "cpp_actionvoid";
constexpr const char* kVoidSignature = "(ILjava/lang/String;)V";
constexpr const char* kCallbackMethod = "cpp_actionvoid_callback";
constexpr const char* kCallbackSignature = "(IILjava/lang/String;)V";
constexpr const char* kStringMethod = "cpp_action_retstring";
constexpr const char* kStringSignature = "(ILjava/lang/String;)Ljava/lang/String;";

}  // namespace

// Has to follow each call into Java, because most JNI functions must not be used while an
// exception is pending.
void JniHostChannel::clearException(JNIEnv* env, const char* method) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionClear();
    gxLog("JniHostChannel", std::string("Java exception in ") + method);
}

// On true the caller owns the local reference in `cls` and has to delete it; on false there is
// nothing to release.
bool JniHostChannel::lookUp(const char* method, const char* signature, JNIEnv*& env, jclass& cls,
                            jmethodID& id) const {
    env = nullptr;
    // GetEnv does not attach a thread, so a call from one unknown to the JavaVM fails here.
    if (!s_vm || s_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) {
        gxLog("JniHostChannel", std::string("no Java environment on this thread for ") + method);
        return false;
    }
    cls = env->FindClass(m_className.c_str());
    if (!cls) {
        // A failed lookup leaves a Java exception pending, here and for the method below.
        env->ExceptionClear();
        gxLog("JniHostChannel", "class not found: " + m_className);
        return false;
    }
    id = env->GetStaticMethodID(cls, method, signature);
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        gxLog("JniHostChannel", std::string("method not found: ") + method);
        return false;
    }
    return true;
}

void JniHostChannel::actionVoid(int code, const std::string& text) {
    JNIEnv* env;
    jclass cls;
    jmethodID id;
    if (!lookUp(kVoidMethod, kVoidSignature, env, cls, id)) return;
    jstring jtext = jni_strings::toJava(env, text);
    env->CallStaticVoidMethod(cls, id, jint(code), jtext);
    clearException(env, kVoidMethod);
    // Local references otherwise last until native code returns to Java, and a long native run
    // could fill their table.
    env->DeleteLocalRef(jtext);
    env->DeleteLocalRef(cls);
}

void JniHostChannel::actionVoidCallback(int code, int value, const std::string& text) {
    JNIEnv* env;
    jclass cls;
    jmethodID id;
    if (!lookUp(kCallbackMethod, kCallbackSignature, env, cls, id)) return;
    jstring jtext = jni_strings::toJava(env, text);
    env->CallStaticVoidMethod(cls, id, jint(code), jint(value), jtext);
    clearException(env, kCallbackMethod);
    env->DeleteLocalRef(jtext);
    env->DeleteLocalRef(cls);
}

std::string JniHostChannel::actionRetString(int code, const std::string& text) {
    JNIEnv* env;
    jclass cls;
    jmethodID id;
    if (!lookUp(kStringMethod, kStringSignature, env, cls, id)) return std::string();
    jstring jtext = jni_strings::toJava(env, text);
    jobject result = env->CallStaticObjectMethod(cls, id, jint(code), jtext);
    clearException(env, kStringMethod);
    // Done after the exception is cleared, since it makes JNI calls. The answer is a copy, so the
    // Java string can be released next; a Java null gives "".
    const std::string answer = jni_strings::fromJava(env, static_cast<jstring>(result));
    env->DeleteLocalRef(result);
    env->DeleteLocalRef(jtext);
    env->DeleteLocalRef(cls);
    return answer;
}
