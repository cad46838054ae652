/*
 * Guards against nested natives with a per-thread mark, and remembers the last renderer thread so
 * that post() can tell whether to drain the queue at once.
 */
#include "NativeEntry.h"

#include <atomic>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/common/MainThreadQueue.h"

namespace {

// The native running on this thread, or null.
thread_local const char* t_running = nullptr;
// The thread of the last renderer native.
std::atomic<std::thread::id> g_mainThread{};

}  // namespace

NativeEntry::NativeEntry(const char* name) {
    if (t_running) {
        engine::errorLine(std::string("brimble: ") + name + " called while " + t_running +
                          " runs on the same thread is ignored");
        return;
    }
    t_running = name;
    entered_ = true;
    g_mainThread.store(std::this_thread::get_id());
}

NativeEntry::~NativeEntry() {
    // A refused entry must leave the mark alone, since it belongs to the outer native.
    if (entered_) t_running = nullptr;
}

void NativeEntry::post(const char* name, std::function<void()> work) {
    engine::MainThreadQueue::shared().post(std::move(work));
    // Until a renderer native has run, the stored id matches no thread, so work just waits in the
    // queue.
    if (t_running || g_mainThread.load() != std::this_thread::get_id()) return;
    NativeEntry entry(name);
    engine::MainThreadQueue::shared().drain();
}
