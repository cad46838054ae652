// The host on a real JVM, from the JavaVM handed over at library load.
//
// Classes: the host's classes are resolved once, when the library loads (on the loading
// thread, whose class loader sees them), and kept as global references. A native thread
// that the JVM attaches later sees only the system class loader, which on a phone does not
// know the app's classes; with the classes kept, calls work from any thread: the host's
// render thread, threads the host starts itself, and native threads attached here. A class
// not named at load is looked up on first use (on the calling thread, then through the
// class loader of the classes named at load) and kept once found.
//
// A class or method missing at load is named once there, as an error line (resolve).
//
// Calls: each call takes the calling thread's environment (attaching a native thread when
// needed; it detaches when that thread ends), looks up the static method (a failed lookup
// is "not found", its exception cleared), turns text arguments into new Java strings,
// calls, copies a text or byte-array result out (an array over the caller's limit is
// logged and not copied), and deletes every local reference it made. A Java
// exception is never left pending: one thrown by the method is cleared and logged, and a
// bool, int or text call then answers nullopt. Text crosses as UTF-16 (JavaText.h).
//
// Threads: any; the class table is guarded by a mutex, global references are shared. The
// host lives for the rest of the process (Host::install), and so do its global references.
#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/HostSignature.h"

namespace engine {

class JniHost : public Host {
public:
    // Must run on a thread attached to `vm` whose class loader sees `classPaths` (library
    // load). A class that is missing then is logged and looked up again on each use.
    JniHost(JavaVM* vm, const std::vector<std::string>& classPaths);
    explicit JniHost(JavaVM* vm) : JniHost(vm, {}) {}

    // At library load, on the same kind of thread as the constructor: keeps the class of
    // every method, and names in one error line each a class the host lacks ("Host: no
    // Java class org/x/Name") and a method missing from a class it has ("Host: no Java
    // method Name.method (I)V"), as a release build's shrinker may have stripped them.
    // Install the log first so these lines reach it. Answers how many methods are missing.
    std::size_t resolve(const std::vector<HostMethod>& methods);
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    bool findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature) override;
    bool callStaticVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                        const HostArgs& args) override;
    std::optional<bool> callStaticBool(const std::string& classPath, const std::string& name,
                                       const std::string& signature, const HostArgs& args) override;
    std::optional<std::int32_t> callStaticInt(const std::string& classPath, const std::string& name,
                                              const std::string& signature, const HostArgs& args) override;
    std::optional<std::string> callStaticString(const std::string& classPath, const std::string& name,
                                                const std::string& signature, const HostArgs& args) override;
    std::optional<std::vector<unsigned char>> callStaticBytes(const std::string& classPath, const std::string& name,
                                                              const std::string& signature, const HostArgs& args,
                                                              std::size_t maxBytes) override;

    // The calling thread's environment, attaching it when needed; null without a JVM.
    JNIEnv* environment();

private:
    struct Prepared;
    // A global reference to the class, or null when no class loader knows it.
    jclass classFor(JNIEnv* env, const std::string& classPath);
    // A new local reference to the class, through the calling thread's loader and then the
    // kept one; null (exceptions cleared) when neither knows it.
    jclass lookUpClass(JNIEnv* env, const std::string& classPath);
    // Keeps the class through the calling thread's loader; false (named in an error line)
    // when it does not know the class.
    bool keepClass(JNIEnv* env, const std::string& classPath);
    void keepLoaderOf(JNIEnv* env, jclass cls);
    // Looks up and converts; false (with nothing left to delete) when not found.
    bool prepare(Prepared& call, const std::string& classPath, const std::string& name, const std::string& signature,
                 const HostArgs& args, HostResult result);
    // Deletes the local references; true when the method threw (the exception is cleared).
    bool finish(Prepared& call, const std::string& classPath, const std::string& name);

    JavaVM* vm_;
    std::mutex mutex_;
    std::map<std::string, jclass> classes_;  // global references
    jobject loader_ = nullptr;               // global reference to a java.lang.ClassLoader
    jmethodID loadClass_ = nullptr;
};

}  // namespace engine
