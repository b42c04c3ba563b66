#pragma once

#include <jni.h>

#include <string>

#include "game/platform/HostChannel.h"

// The host channel of the Android build: each request calls one of the three static methods of
// the Java class "gx/utils/GXUtils", looked up by name and signature at every call. A missing
// class or method makes a request do nothing and a query answer ""; a Java exception is logged
// and cleared. Every local reference made is deleted before returning. Engine thread only (the
// thread the host calls the game on, attached to the JavaVM).
class JniHostChannel : public HostChannel {
public:
    static constexpr const char* kClassName = "gx/utils/GXUtils";

    // The JavaVM the library was loaded into (JNI_OnLoad keeps it); null before.
    static void setJavaVM(JavaVM* vm) { s_vm = vm; }
    static JavaVM* getJavaVM() { return s_vm; }

    explicit JniHostChannel(std::string className = kClassName) : m_className(std::move(className)) {}

    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int code, int value, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

private:
    // The environment of this thread and the static method, or false (nothing to call).
    bool lookUp(const char* method, const char* signature, JNIEnv*& env, jclass& cls, jmethodID& id) const;
    static void clearException(JNIEnv* env, const char* method);

    static JavaVM* s_vm;
    std::string m_className;
};
