#include "engine/host/NativeHost.h"

#include "engine/host/HostSignature.h"

namespace engine {

namespace {
template <class H>
constexpr HostResult resultOf();
template <>
constexpr HostResult resultOf<NativeHost::VoidHandler>() {
    return HostResult::Void;
}
template <>
constexpr HostResult resultOf<NativeHost::BoolHandler>() {
    return HostResult::Bool;
}
template <>
constexpr HostResult resultOf<NativeHost::IntHandler>() {
    return HostResult::Int;
}
template <>
constexpr HostResult resultOf<NativeHost::StringHandler>() {
    return HostResult::String;
}
template <>
constexpr HostResult resultOf<NativeHost::BytesHandler>() {
    return HostResult::Bytes;
}
}  // namespace

void NativeHost::setVoidHandler(const std::string& c, const std::string& n, const std::string& s, VoidHandler h) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[Key{c, n, s}] = Handler(std::in_place_index<0>, std::move(h));
}

void NativeHost::setBoolHandler(const std::string& c, const std::string& n, const std::string& s, BoolHandler h) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[Key{c, n, s}] = Handler(std::in_place_index<1>, std::move(h));
}

void NativeHost::setIntHandler(const std::string& c, const std::string& n, const std::string& s, IntHandler h) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[Key{c, n, s}] = Handler(std::in_place_index<2>, std::move(h));
}

void NativeHost::setStringHandler(const std::string& c, const std::string& n, const std::string& s, StringHandler h) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[Key{c, n, s}] = Handler(std::in_place_index<3>, std::move(h));
}

void NativeHost::setBytesHandler(const std::string& c, const std::string& n, const std::string& s, BytesHandler h) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[Key{c, n, s}] = Handler(std::in_place_index<4>, std::move(h));
}

void NativeHost::removeHandler(const std::string& c, const std::string& n, const std::string& s) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.erase(Key{c, n, s});
}

std::vector<NativeHost::Call> NativeHost::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::vector<Call>(calls_.begin(), calls_.end());
}

std::vector<NativeHost::Call> NativeHost::callsTo(const std::string& classPath, const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Call> matching;
    for (const auto& call : calls_) {
        if (call.classPath == classPath && call.name == name) matching.push_back(call);
    }
    return matching;
}

void NativeHost::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void NativeHost::setCallRecordLimit(std::size_t calls) {
    std::lock_guard<std::mutex> lock(mutex_);
    recordLimit_ = calls;
    while (calls_.size() > recordLimit_) calls_.pop_front();
}

std::size_t NativeHost::callRecordLimit() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return recordLimit_;
}

std::uint64_t NativeHost::callCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return callCount_;
}

bool NativeHost::findStaticMethod(const std::string& c, const std::string& n, const std::string& s) {
    std::lock_guard<std::mutex> lock(mutex_);
    return handlers_.count(Key{c, n, s}) != 0;
}

template <class H>
H NativeHost::lookup(const std::string& c, const std::string& n, const std::string& s, const HostArgs& args) {
    std::lock_guard<std::mutex> lock(mutex_);
    H handler;
    const auto found = handlers_.find(Key{c, n, s});
    if (found != handlers_.end() && std::holds_alternative<H>(found->second) && signatureFits(s, args, resultOf<H>())) {
        handler = std::get<H>(found->second);
    }
    ++callCount_;
    if (recordLimit_ > 0) {
        if (calls_.size() >= recordLimit_) calls_.pop_front();
        calls_.push_back(Call{c, n, s, args, static_cast<bool>(handler)});
    }
    return handler;
}

// Handlers run outside the lock: they may call the host again.
bool NativeHost::callStaticVoid(const std::string& c, const std::string& n, const std::string& s, const HostArgs& args) {
    auto handler = lookup<VoidHandler>(c, n, s, args);
    if (!handler) return false;
    handler(args);
    return true;
}

std::optional<bool> NativeHost::callStaticBool(const std::string& c, const std::string& n, const std::string& s,
                                               const HostArgs& args) {
    auto handler = lookup<BoolHandler>(c, n, s, args);
    if (!handler) return std::nullopt;
    return handler(args);
}

std::optional<std::int32_t> NativeHost::callStaticInt(const std::string& c, const std::string& n, const std::string& s,
                                                      const HostArgs& args) {
    auto handler = lookup<IntHandler>(c, n, s, args);
    if (!handler) return std::nullopt;
    return handler(args);
}

std::optional<std::string> NativeHost::callStaticString(const std::string& c, const std::string& n,
                                                        const std::string& s, const HostArgs& args) {
    auto handler = lookup<StringHandler>(c, n, s, args);
    if (!handler) return std::nullopt;
    return handler(args);
}

std::optional<std::vector<unsigned char>> NativeHost::callStaticBytes(const std::string& c, const std::string& n,
                                                                      const std::string& s, const HostArgs& args,
                                                                      std::size_t maxBytes) {
    auto handler = lookup<BytesHandler>(c, n, s, args);
    if (!handler) return std::nullopt;
    auto bytes = handler(args);
    if (bytes && bytes->size() > maxBytes) return std::nullopt;
    return bytes;
}

}  // namespace engine
