/*
 * Holds the hosts and hands out the current one through an atomic pointer, taking the mutex only
 * to install one or to create the empty default on first use.
 */
#include "engine/host/Host.h"

#include <atomic>
#include <mutex>

#include "engine/host/NativeHost.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::vector<std::unique_ptr<Host>> g_hosts;  // every host ever installed; the last is current
std::atomic<Host*> g_current{nullptr};
}  // namespace

Host& Host::current() {
    Host* host = g_current.load(std::memory_order_acquire);
    if (host) return *host;
    std::lock_guard<std::mutex> lock(g_mutex);
    // Another thread may have set a host while this one waited for the lock.
    host = g_current.load(std::memory_order_acquire);
    if (!host) {
        g_hosts.push_back(std::make_unique<NativeHost>());
        host = g_hosts.back().get();
        g_current.store(host, std::memory_order_release);
    }
    return *host;
}

void Host::install(std::unique_ptr<Host> host) {
    if (!host) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hosts.push_back(std::move(host));
    g_current.store(g_hosts.back().get(), std::memory_order_release);
}

}  // namespace engine
