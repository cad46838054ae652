/*
 * Clears a pending Java exception and logs its class name. The order matters: the throwable is
 * fetched while still pending, then cleared, and only then is its class name read, because that
 * reading makes JNI calls which are not allowed with an exception pending.
 */
#include "engine/host/JavaException.h"

#include "engine/base/Log.h"
#include "engine/host/JavaText.h"

namespace engine {

namespace {

// The exception's class name, read with the exception already cleared; any exception
// while reading it is dropped too.
std::string classNameOf(JNIEnv* env, jthrowable thrown) {
    std::string name = "an exception";
    jclass type = env->GetObjectClass(thrown);
    // The object's class is itself an object of java.lang.Class, and getName has to be looked up
    // on that class.
    jclass typeOfType = type ? env->GetObjectClass(type) : nullptr;
    jmethodID getName = typeOfType ? env->GetMethodID(typeOfType, "getName", "()Ljava/lang/String;") : nullptr;
    if (getName) {
        auto text = static_cast<jstring>(env->CallObjectMethod(type, getName));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (text) {
            name = copyJavaString(env, text).value_or(name);
        }
        if (text) env->DeleteLocalRef(text);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (typeOfType) env->DeleteLocalRef(typeOfType);
    if (type) env->DeleteLocalRef(type);
    return name;
}

}  // namespace

bool clearJavaException(JNIEnv* env, const std::string& what) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string name = "an exception";
    if (thrown) {
        name = classNameOf(env, thrown);
        env->DeleteLocalRef(thrown);
    }
    // If the exception came from the log method itself, HostLog's per-thread flag makes this line
    // print instead of calling Java again.
    logLine("Host: " + what + " threw " + name);
    return true;
}

}  // namespace engine
