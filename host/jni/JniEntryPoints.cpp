// The native entry points of the Java host: library load, the host's answers, its queries.
#include <jni.h>

#include "game/platform/GXUtils.h"
#include "host/jni/JniHostChannel.h"
#include "host/jni/JniStrings.h"

extern "C" {

// Keeps the JavaVM and makes the JNI channel the game's host channel.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    static JniHostChannel channel;
    JniHostChannel::setJavaVM(vm);
    HostChannel::setCurrent(&channel);
    return JNI_VERSION_1_6;
}

// The host's answer to an action; GXUtils delivers it to the waiting callback on the next tick.
JNIEXPORT void JNICALL Java_gx_utils_GXUtils_cppcallback(JNIEnv* env, jclass /*cls*/, jint result, jstring text,
                                                         jint code) {
    const std::string answer = jni_strings::fromJava(env, text);
    GXUtils::cppcallback(int(result), answer.c_str(), int(code));
}

// The host's query into the game.
JNIEXPORT jstring JNICALL Java_gx_utils_GXUtils_javaActionRetString(JNIEnv* env, jclass /*cls*/, jint code) {
    return jni_strings::toJava(env, GXUtils::javaActionRetString(int(code)));
}

}  // extern "C"
