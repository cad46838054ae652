/*
 * Runs static Java methods for the engine. A call passes through prepare, which checks the
 * signature, finds the environment, class and method and converts the arguments; then the JNI call
 * itself; then finish, which clears an exception and frees the argument strings. Classes come from
 * a mutex-guarded table filled at load by keepClass and later by classFor, which falls back on the
 * class loader saved from a class found at load. That saved loader is set up through the
 * constructor or resolve, so these belong before calls from other threads.
 */
#include "engine/host/JniHost.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/host/JavaException.h"
#include "engine/host/JavaText.h"

namespace engine {

namespace {

// Detaches a thread that this host attached, when the thread ends.
struct Attachment {
    // Set only by environment() after it attached the thread itself. On a thread that the JVM or
    // other code attached it stays null, and the destructor leaves that thread alone.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

// A failed lookup is an answer ("not found"), not a fault: its exception is dropped.
void dropLookupException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

// "com/x/AdsHandler" and "run" as "AdsHandler.run", for log lines.
std::string methodName(const std::string& classPath, const std::string& name) {
    const size_t slash = classPath.rfind('/');
    return (slash == std::string::npos ? classPath : classPath.substr(slash + 1)) + "." + name;
}

}  // namespace

// The state of one call between prepare and finish. The entries of strings are local references
// that values also points to, so they must live until the Java method has returned.
struct JniHost::Prepared {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;  // a global reference, not deleted
    jmethodID method = nullptr;
    std::vector<jvalue> values;
    std::vector<jstring> strings;
};

JniHost::JniHost(JavaVM* vm, const std::vector<std::string>& classPaths) : vm_(vm) {
    // Without an environment the class table just starts empty; later calls ask for an environment
    // again.
    JNIEnv* env = environment();
    if (!env) return;
    for (const std::string& path : classPaths) keepClass(env, path);
}

bool JniHost::keepClass(JNIEnv* env, const std::string& classPath) {
    {
        // Held for the table lookup alone: FindClass can run a Java class loader, and that must
        // not happen under this mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        if (classes_.count(classPath)) return true;
    }
    jclass local = env->FindClass(classPath.c_str());
    if (!local) {
        dropLookupException(env);
        errorLine("Host: no Java class " + classPath);
        return false;
    }
    // The first class that yields a usable loader supplies it; while loader_ is still null, the
    // next class found is tried.
    if (!loader_) keepLoaderOf(env, local);
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    std::lock_guard<std::mutex> lock(mutex_);
    classes_[classPath] = global;
    return true;
}

std::size_t JniHost::resolve(const std::vector<HostMethod>& methods) {
    JNIEnv* env = environment();
    // With no environment nothing can be looked up, so all the methods count as missing and none
    // is named.
    if (!env) return methods.size();
    std::size_t missing = 0;
    std::map<std::string, bool> present;  // each class looked up, and named, once
    for (const HostMethod& method : methods) {
        auto known = present.find(method.classPath);
        if (known == present.end()) known = present.emplace(method.classPath, keepClass(env, method.classPath)).first;
        // Three methods of one missing class add 3 to the count, but keepClass runs, and logs,
        // once for them.
        if (!known->second) {
            ++missing;
            continue;
        }
        if (!findStaticMethod(method.classPath, method.name, method.signature)) {
            errorLine("Host: no Java method " + methodName(method.classPath, method.name) + " " + method.signature);
            ++missing;
        }
    }
    return missing;
}

void JniHost::keepLoaderOf(JNIEnv* env, jclass cls) {
    // The class of a class object is java.lang.Class, which is where getClassLoader is declared.
    jclass classClass = env->GetObjectClass(cls);
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    // A class of the boot loader answers null: the calling thread's lookup covers those.
    jobject loader = getLoader ? env->CallObjectMethod(cls, getLoader) : nullptr;
    dropLookupException(env);
    if (loader) {
        jclass loaderClass = env->GetObjectClass(loader);
        loadClass_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        dropLookupException(env);
        // Stored only once loadClass_ is known, so a non-null loader_ means both can be used;
        // lookUpClass tests loader_ alone.
        if (loadClass_) loader_ = env->NewGlobalRef(loader);
        env->DeleteLocalRef(loaderClass);
        env->DeleteLocalRef(loader);
    }
    env->DeleteLocalRef(classClass);
}

jclass JniHost::lookUpClass(JNIEnv* env, const std::string& classPath) {
    jclass found = env->FindClass(classPath.c_str());
    if (found) return found;
    dropLookupException(env);
    if (!loader_) return nullptr;
    std::string dotted = classPath;
    // FindClass takes slashes but ClassLoader.loadClass takes dots: "org/brimble/game/GameHost"
    // becomes "org.brimble.game.GameHost".
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring name = newJavaString(env, dotted);
    if (!name) return nullptr;
    found = static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, name));
    env->DeleteLocalRef(name);
    if (env->ExceptionCheck()) {
        dropLookupException(env);  // ClassNotFoundException
        if (found) env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}

// The reference returned belongs to the table, so callers must not delete it. The lookup runs
// between two short locks, which lets two threads look for the same class at once; emplace then
// decides whose reference stays.
jclass JniHost::classFor(JNIEnv* env, const std::string& classPath) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto kept = classes_.find(classPath);
        if (kept != classes_.end()) return kept->second;
    }
    jclass local = lookUpClass(env, classPath);
    if (!local) return nullptr;
    // A local reference is valid only on its own thread and until it is released; the table is
    // shared between threads and needs a global one.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto [kept, added] = classes_.emplace(classPath, global);
    if (!added) env->DeleteGlobalRef(global);  // another thread was first
    return kept->second;
}

JNIEnv* JniHost::environment() {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    // A detached thread is the one case that attaching can cure; any other status, such as an
    // unsupported JNI version, gives null.
    if (status != JNI_EDETACHED) return nullptr;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // Touching the thread-local object here also makes its destructor run at thread end. A native
    // thread must detach before it exits, or Android's runtime aborts.
    t_attachment.vm = vm_;
    return env;
}

bool JniHost::prepare(Prepared& call, const std::string& classPath, const std::string& name,
                      const std::string& signature, const HostArgs& args, HostResult result) {
    // Comes before any JVM work. The JNI call reads each jvalue as the signature says, so a
    // mismatched argument would be read through the wrong union member.
    if (!signatureFits(signature, args, result)) return false;
    call.env = environment();
    if (!call.env) return false;
    JNIEnv* env = call.env;
    call.cls = classFor(env, classPath);
    if (!call.cls) return false;
    call.method = env->GetStaticMethodID(call.cls, name.c_str(), signature.c_str());
    if (!call.method) {
        // GetStaticMethodID leaves NoSuchMethodError pending when it fails, which would upset the
        // thread's next JNI call.
        dropLookupException(env);
        return false;
    }
    for (const HostArg& arg : args) {
        jvalue value{};
        if (const auto* text = std::get_if<std::string>(&arg)) {
            jstring s = newJavaString(env, *text);
            if (!s) {
                // Frees the strings made for earlier arguments, such as the title when the text of
                // a message box cannot be made.
                finish(call, classPath, name);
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
        // Pushed in argument order, since the JNI call matches values to parameters by position.
        call.values.push_back(value);
    }
    return true;
}

bool JniHost::finish(Prepared& call, const std::string& classPath, const std::string& name) {
    JNIEnv* env = call.env;
    // First, because the callers go on to read results with JNI functions that must not run while
    // an exception is pending.
    const bool threw = clearJavaException(env, "the Java method " + methodName(classPath, name));
    // A native thread does not return to Java after each call, so references left here would pile
    // up until it detaches.
    for (jstring s : call.strings) env->DeleteLocalRef(s);
    call.strings.clear();
    return threw;
}

bool JniHost::findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature) {
    JNIEnv* env = environment();
    if (!env) return false;
    jclass cls = classFor(env, classPath);
    if (!cls) return false;
    const jmethodID method = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    dropLookupException(env);
    return method != nullptr;
}

// True means that the method was found and called, even if it threw; HostLog then takes the line
// as delivered and does not print it.
bool JniHost::callStaticVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                             const HostArgs& args) {
    Prepared call;
    if (!prepare(call, classPath, name, signature, args, HostResult::Void)) return false;
    call.env->CallStaticVoidMethodA(call.cls, call.method, call.values.data());
    finish(call, classPath, name);
    return true;
}

std::optional<bool> JniHost::callStaticBool(const std::string& classPath, const std::string& name,
                                            const std::string& signature, const HostArgs& args) {
    Prepared call;
    if (!prepare(call, classPath, name, signature, args, HostResult::Bool)) return std::nullopt;
    const jboolean value = call.env->CallStaticBooleanMethodA(call.cls, call.method, call.values.data());
    // After an exception the returned value means nothing, so it is dropped rather than passed on
    // as false.
    if (finish(call, classPath, name)) return std::nullopt;
    return value == JNI_TRUE;
}

std::optional<std::int32_t> JniHost::callStaticInt(const std::string& classPath, const std::string& name,
                                                   const std::string& signature, const HostArgs& args) {
    Prepared call;
    if (!prepare(call, classPath, name, signature, args, HostResult::Int)) return std::nullopt;
    const jint value = call.env->CallStaticIntMethodA(call.cls, call.method, call.values.data());
    // An answer of 0 is thus distinct from a failed call, which gives nullopt.
    if (finish(call, classPath, name)) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::string> JniHost::callStaticString(const std::string& classPath, const std::string& name,
                                                     const std::string& signature, const HostArgs& args) {
    Prepared call;
    if (!prepare(call, classPath, name, signature, args, HostResult::String)) return std::nullopt;
    JNIEnv* env = call.env;
    auto result = static_cast<jstring>(env->CallStaticObjectMethodA(call.cls, call.method, call.values.data()));
    const bool threw = finish(call, classPath, name);
    std::optional<std::string> text;
    // A null answer from Java leaves text empty, the same as a failure; an empty Java string gives
    // an engaged, empty string.
    if (result && !threw) text = copyJavaString(env, result);
    if (result) env->DeleteLocalRef(result);
    return text;
}

std::optional<std::vector<unsigned char>> JniHost::callStaticBytes(const std::string& classPath, const std::string& name,
                                                                   const std::string& signature, const HostArgs& args,
                                                                   std::size_t maxBytes) {
    Prepared call;
    if (!prepare(call, classPath, name, signature, args, HostResult::Bytes)) return std::nullopt;
    JNIEnv* env = call.env;
    auto result = static_cast<jbyteArray>(env->CallStaticObjectMethodA(call.cls, call.method, call.values.data()));
    const bool threw = finish(call, classPath, name);
    std::optional<std::vector<unsigned char>> bytes;
    if (result && !threw) {
        const auto length = static_cast<std::size_t>(env->GetArrayLength(result));
        // The limit itself is allowed: with maxBytes 10, an array of 10 bytes is copied and one of
        // 11 is logged and left.
        if (length > maxBytes) {
            logLine("Host: the Java method " + methodName(classPath, name) + " answered " + std::to_string(length) +
                    " bytes, over the limit of " + std::to_string(maxBytes));
        } else {
            // Engages the result even at length 0, so an empty array stays distinct from a null
            // answer.
            bytes.emplace(length);
            if (length > 0) {
                env->GetByteArrayRegion(result, 0, static_cast<jsize>(length), reinterpret_cast<jbyte*>(bytes->data()));
            }
        }
    }
    // Reached on every path after the call, including a refused oversized array, so the result's
    // reference is released in each case.
    if (result) env->DeleteLocalRef(result);
    return bytes;
}

}  // namespace engine
