// The message box's record and log line, and the notification centre's delivery rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/services/MessageBox.h"
#include "engine/services/NotificationCenter.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

TEST(MessageBoxTest, RecordsAndPrintsEveryBox) {
    std::vector<std::pair<LogStream, std::string>> lines;
    // The sink is shared by the whole process and refers to the local vector, so it is reset
    // before the assertions, one of which could leave the test early.
    setLogSink([&](LogStream s, const std::string& line) { lines.emplace_back(s, line); });
    MessageBox::show("Reward", "You earned a star");
    MessageBox::show("", "");
    setLogSink(nullptr);
    ASSERT_EQ(MessageBox::shown().size(), 2u);
    EXPECT_EQ(MessageBox::shown()[0].title, "Reward");
    EXPECT_EQ(MessageBox::shown()[0].text, "You earned a star");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, LogStream::Log);
    EXPECT_EQ(lines[0].second, "MessageBox: Reward: You earned a star");
    // Empty strings still produce a box and a line, with both separators kept.
    EXPECT_EQ(lines[1].second, "MessageBox: : ");
}

class Notifications : public EngineFixture {
protected:
    NotificationCenter& centre() { return NotificationCenter::shared(); }
    // Names pushed by the callbacks, so one comparison checks both who was called and in what
    // order.
    std::vector<std::string> calls_;
};

TEST_F(Notifications, PostReachesObserversOfThatNameInOrderWithTheObject) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* payload = Node::create();
    Object* seen = nullptr;
    centre().addObserver(a, "changed", [&](Object* o) {
        calls_.push_back("a");
        seen = o;
    });
    centre().addObserver(b, "changed", [&](Object*) { calls_.push_back("b"); });
    // The same target under another name must stay silent when "changed" is posted.
    centre().addObserver(b, "other", [&](Object*) { calls_.push_back("b-other"); });
    centre().post("changed", payload);
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(seen, payload);
    // Posting a name without observers does nothing, and the object may be left out.
    centre().post("nobody");
    EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(Notifications, RemovingByTargetAndByName) {
    Node* a = Node::create();
    centre().addObserver(a, "one", [&](Object*) { calls_.push_back("one"); });
    centre().addObserver(a, "two", [&](Object*) { calls_.push_back("two"); });
    // Removes one name only, so "two" still arrives; the later call without a name removes
    // whatever the target has left.
    centre().removeObserver(a, "one");
    centre().post("one");
    centre().post("two");
    EXPECT_EQ(calls_, (std::vector<std::string>{"two"}));
    centre().removeObserver(a);
    centre().post("two");
    EXPECT_EQ(calls_.size(), 1u);
    EXPECT_EQ(centre().observerCount("two"), 0u);
}

TEST_F(Notifications, ObserversChangingTheListDuringAPostAreSafe) {
    Node* self = Node::create();
    Node* later = Node::create();
    Node* added = Node::create();
    // The first callback removes itself, removes an observer that is still due in this post, and
    // adds a new one. The first post must therefore reach only "self" and the second only "added".
    centre().addObserver(self, "tick", [&](Object*) {
        calls_.push_back("self");
        // The callback goes on using its captures after this line, so the centre must keep the
        // function alive until it returns, although its observer is already removed.
        centre().removeObserver(self);
        centre().removeObserver(later, "tick");
        centre().addObserver(added, "tick", [&](Object*) { calls_.push_back("added"); });
    });
    centre().addObserver(later, "tick", [&](Object*) { calls_.push_back("later"); });
    centre().post("tick");
    EXPECT_EQ(calls_, (std::vector<std::string>{"self"})) << "a removed observer is not called, an added one waits";
    centre().post("tick");
    EXPECT_EQ(calls_, (std::vector<std::string>{"self", "added"}));
}

}  // namespace
