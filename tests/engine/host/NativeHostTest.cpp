// The native host table as the desktop player and the game's tests use it, through the
// Host seam: answers, "not found" for anything that does not fit, and the call record.
#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "engine/host/NativeHost.h"

using namespace engine;

namespace {

const std::string kAds = "org/brimble/game/AdsHandler";

TEST(HostSeam, WithoutAnInstalledHostEveryLookupIsNotFound) {
    Host& host = Host::current();
    EXPECT_FALSE(host.findStaticMethod(kAds, "NetworkIsPresent", "()I"));
    // The answer is an optional, so a missing method stays distinct from a method that answers 0.
    EXPECT_FALSE(host.callStaticInt(kAds, "NetworkIsPresent", "()I", {}).has_value());
    EXPECT_FALSE(host.callStaticVoid(kAds, "rateApp", "(Ljava/lang/String;)V", {std::string("")}));
}

TEST(HostSeam, InstalledNativeHandlersAnswerAndEveryCallIsRecorded) {
    auto owned = std::make_unique<NativeHost>();
    // The plain pointer is taken before the move, since install takes the ownership and leaves
    // owned empty. It is good only as long as this host stays installed.
    NativeHost* native = owned.get();
    Host::install(std::move(owned));
    native->setIntHandler(kAds, "NetworkIsPresent", "()I", [](const HostArgs&) { return 2; });
    native->setBoolHandler(kAds, "isSignedIn", "()Z", [](const HostArgs&) { return true; });
    // nullopt from a text handler stands for Java's null; the caller gets the same empty answer as
    // for a method that does not exist.
    native->setStringHandler(kAds, "token", "()Ljava/lang/String;", [](const HostArgs&) { return std::nullopt; });
    native->setStringHandler(kAds, "echo", "(Ljava/lang/String;IJ)Ljava/lang/String;", [](const HostArgs& a) {
        return std::get<std::string>(a[0]) + ":" + std::to_string(std::get<std::int32_t>(a[1])) + ":" +
               std::to_string(std::get<std::int64_t>(a[2]));
    });
    std::vector<std::string> events;
    native->setVoidHandler(kAds, "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                           [&](const HostArgs& a) {
                               for (const auto& v : a) events.push_back(std::get<std::string>(v));
                           });

    Host& host = Host::current();
    EXPECT_EQ(&host, native);
    EXPECT_EQ(host.callStaticInt(kAds, "NetworkIsPresent", "()I", {}), 2);
    EXPECT_EQ(host.callStaticBool(kAds, "isSignedIn", "()Z", {}), true);
    EXPECT_EQ(host.callStaticString(kAds, "token", "()Ljava/lang/String;", {}), std::nullopt) << "null text";
    // 1 << 40 is 1099511627776, too large for 32 bits, so a long narrowed on its way would change
    // the text; -7 does the same for a lost sign.
    EXPECT_EQ(host.callStaticString(kAds, "echo", "(Ljava/lang/String;IJ)Ljava/lang/String;",
                                    {std::string("id"), std::int32_t{-7}, std::int64_t{1} << 40}),
              "id:-7:1099511627776");
    EXPECT_TRUE(host.callStaticVoid(kAds, "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    {std::string("cat"), std::string("act"), std::string("lab")}));
    EXPECT_EQ(events, (std::vector<std::string>{"cat", "act", "lab"}));

    const auto calls = native->callsTo(kAds, "echo");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].found);
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;IJ)Ljava/lang/String;");
    ASSERT_EQ(calls[0].args.size(), 3u);
    EXPECT_EQ(std::get<std::int64_t>(calls[0].args[2]), std::int64_t{1} << 40);
    // Five calls were made through the seam: the int, the bool, the null text, the echo and the
    // event. The one answered with null counts like the others.
    EXPECT_EQ(native->calls().size(), 5u);
}

// This host is used directly and never installed, so the handler set here does not reach
// Host::current().
TEST(HostSeam, CallsThatDoNotFitTheirHandlerAreNotFoundButRecorded) {
    NativeHost host;
    // The handler reads two 32-bit integers without looking at what it was given. The cases with
    // too few arguments or another kind therefore pass only if the host turns them away before the
    // handler runs.
    host.setIntHandler(kAds, "add", "(II)I",
                       [](const HostArgs& a) { return std::get<std::int32_t>(a[0]) + std::get<std::int32_t>(a[1]); });
    struct Case {
        const char* what;
        std::string cls, name, sig;
        HostArgs args;
    } cases[] = {
        {"unknown class", "org/brimble/Missing", "add", "(II)I", {std::int32_t{1}, std::int32_t{2}}},
        {"unknown method", kAds, "sub", "(II)I", {std::int32_t{1}, std::int32_t{2}}},
        {"other signature", kAds, "add", "(JJ)I", {std::int64_t{1}, std::int64_t{2}}},
        {"too few arguments", kAds, "add", "(II)I", {std::int32_t{1}}},
        {"too many arguments", kAds, "add", "(II)I", {std::int32_t{1}, std::int32_t{2}, std::int32_t{3}}},
        {"wrong argument kind", kAds, "add", "(II)I", {std::string("1"), std::int32_t{2}}},
        {"64-bit for 32-bit", kAds, "add", "(II)I", {std::int64_t{1}, std::int32_t{2}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host.callStaticInt(c.cls, c.name, c.sig, c.args), std::nullopt) << c.what;
    }
    // Name, signature and arguments all fit here; only the result differs, a bool asked of a
    // method whose signature ends in I.
    EXPECT_EQ(host.callStaticBool(kAds, "add", "(II)I", {std::int32_t{1}, std::int32_t{2}}), std::nullopt)
        << "asked for another result kind";
    EXPECT_EQ(host.callStaticInt(kAds, "add", "(II)I", {std::int32_t{40}, std::int32_t{2}}), 42);
    const auto calls = host.calls();
    // The two calls beyond the table are the bool one and the one that answers 42, so 7 + 2 = 9
    // are recorded.
    ASSERT_EQ(calls.size(), std::size(cases) + 2);
    // Every entry but the last must be marked not found. Comparing i + 1 with the size keeps the
    // unsigned arithmetic from wrapping if the record is empty.
    for (size_t i = 0; i + 1 < calls.size(); ++i) EXPECT_FALSE(calls[i].found) << i;
    EXPECT_TRUE(calls.back().found);
    EXPECT_TRUE(host.findStaticMethod(kAds, "add", "(II)I"));
    // A lookup matches the whole signature, so the right name with one parameter fewer is not
    // found.
    EXPECT_FALSE(host.findStaticMethod(kAds, "add", "(I)I"));
}

// A long run (millions of monkey events) makes millions of host calls: the record keeps
// only the latest, so the host's memory stays flat, and still counts every call.
TEST(HostSeam, TheCallRecordKeepsOnlyTheLatestCallsAndCountsEveryCall) {
    NativeHost host;
    const std::string signature = "(Ljava/lang/String;)V";
    host.setVoidHandler(kAds, "GASendScreenMeasure", signature, [](const HostArgs&) {});
    // Each call carries its own number in its text, so the first and last entries kept tell
    // exactly which calls were dropped.
    auto screen = [&](std::size_t i) {
        host.callStaticVoid(kAds, "GASendScreenMeasure", signature, {"screen " + std::to_string(i)});
    };
    auto argOf = [](const NativeHost::Call& call) { return std::get<std::string>(call.args.at(0)); };

    // Numbering starts at 0, so going 2500 past the limit drops "screen 0" to "screen 2499" and
    // leaves "screen 2500" as the oldest.
    const std::size_t made = NativeHost::kDefaultCallRecord + 2500;
    for (std::size_t i = 0; i < made; ++i) screen(i);
    auto calls = host.calls();
    ASSERT_EQ(calls.size(), NativeHost::kDefaultCallRecord);
    EXPECT_EQ(argOf(calls.front()), "screen 2500");
    EXPECT_EQ(argOf(calls.back()), "screen " + std::to_string(made - 1));
    EXPECT_EQ(host.callCount(), made);

    // After one more call under the lower limit, the three latest remain: made - 2, made - 1 and
    // made.
    host.setCallRecordLimit(3);
    screen(made);
    calls = host.callsTo(kAds, "GASendScreenMeasure");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(argOf(calls.front()), "screen " + std::to_string(made - 2));
    EXPECT_EQ(argOf(calls.back()), "screen " + std::to_string(made));

    // A limit of 0 keeps no calls at all, the three held before included, yet the count goes on:
    // the first run plus the two single calls gives made + 2.
    host.setCallRecordLimit(0);
    screen(made + 1);
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(host.callCount(), made + 2);
}

}  // namespace
