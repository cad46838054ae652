#include "engine/host/JniHost.h"

#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Detaches a thread that this host attached, when the thread ends.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

struct JniHost::Prepared {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jmethodID method = nullptr;
    std::vector<jvalue> values;
    std::vector<jstring> strings;
};

JNIEnv* JniHost::environment() {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    t_attachment.vm = vm_;
    return env;
}

bool JniHost::prepare(Prepared& call, const std::string& classPath, const std::string& name,
                      const std::string& signature, const HostArgs& args, HostResult result) {
    if (!signatureFits(signature, args, result)) return false;
    call.env = environment();
    if (!call.env) return false;
    JNIEnv* env = call.env;
    call.cls = env->FindClass(classPath.c_str());
    if (!call.cls) {
        clearException(env);
        return false;
    }
    call.method = env->GetStaticMethodID(call.cls, name.c_str(), signature.c_str());
    if (!call.method) {
        clearException(env);
        env->DeleteLocalRef(call.cls);
        call.cls = nullptr;
        return false;
    }
    for (const HostArg& arg : args) {
        jvalue value{};
        if (const auto* text = std::get_if<std::string>(&arg)) {
            jstring s = env->NewStringUTF(text->c_str());
            if (!s) {
                clearException(env);
                finish(call, name);
                return false;
            }
            call.strings.push_back(s);
            value.l = s;
        } else if (const auto* i = std::get_if<std::int32_t>(&arg)) {
            value.i = *i;
        } else if (const auto* j = std::get_if<std::int64_t>(&arg)) {
            value.j = *j;
        } else if (const auto* z = std::get_if<bool>(&arg)) {
            value.z = *z ? JNI_TRUE : JNI_FALSE;
        } else if (const auto* f = std::get_if<float>(&arg)) {
            value.f = *f;
        }
        call.values.push_back(value);
    }
    return true;
}

bool JniHost::finish(Prepared& call, const std::string& name) {
    JNIEnv* env = call.env;
    const bool threw = clearException(env);
    if (threw) logLine("Host: the Java method " + name + " threw an exception");
    for (jstring s : call.strings) env->DeleteLocalRef(s);
    call.strings.clear();
    if (call.cls) env->DeleteLocalRef(call.cls);
    call.cls = nullptr;
    return threw;
}

bool JniHost::findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature) {
    JNIEnv* env = environment();
    if (!env) return false;
    jclass cls = env->FindClass(classPath.c_str());
    if (!cls) {
        clearException(env);
        return false;
    }
    const jmethodID method = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    clearException(env);
    env->DeleteLocalRef(cls);
    return method != nullptr;
}

bool JniHost::callStaticVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                             const HostArgs& args) {
    Prepared call;
    if (!prepare(call, classPath, name, signature, args, HostResult::Void)) return false;
    call.env->CallStaticVoidMethodA(call.cls, call.method, call.values.data());
    finish(call, name);
    return true;
}

std::optional<bool> JniHost::callStaticBool(const std::string& classPath, const std::string& name,
                                            const std::string& signature, const HostArgs& args) {
    Prepared call;
    if (!prepare(call, classPath, name, signature, args, HostResult::Bool)) return std::nullopt;
    const jboolean value = call.env->CallStaticBooleanMethodA(call.cls, call.method, call.values.data());
    if (finish(call, name)) return std::nullopt;
    return value == JNI_TRUE;
}

std::optional<std::int32_t> JniHost::callStaticInt(const std::string& classPath, const std::string& name,
                                                   const std::string& signature, const HostArgs& args) {
    Prepared call;
    if (!prepare(call, classPath, name, signature, args, HostResult::Int)) return std::nullopt;
    const jint value = call.env->CallStaticIntMethodA(call.cls, call.method, call.values.data());
    if (finish(call, name)) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::string> JniHost::callStaticString(const std::string& classPath, const std::string& name,
                                                     const std::string& signature, const HostArgs& args) {
    Prepared call;
    if (!prepare(call, classPath, name, signature, args, HostResult::String)) return std::nullopt;
    JNIEnv* env = call.env;
    auto result = static_cast<jstring>(env->CallStaticObjectMethodA(call.cls, call.method, call.values.data()));
    const bool threw = finish(call, name);
    std::optional<std::string> text;
    if (result && !threw) {
        const char* chars = env->GetStringUTFChars(result, nullptr);
        if (chars) {
            text = std::string(chars);
            env->ReleaseStringUTFChars(result, chars);
        } else {
            clearException(env);
        }
    }
    if (result) env->DeleteLocalRef(result);
    return text;
}

}  // namespace engine
