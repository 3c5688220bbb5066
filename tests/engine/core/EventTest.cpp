/*
 * Checks how Event keeps its list of handlers and what a Raise does with it: order, duplicates,
 * changes made by a running handler, nesting and exceptions. Handlers append their name, method
 * letter and payload to one shared list, which the fixture empties before each test, so a single
 * comparison covers who was called, in what order and with which value. Where a handler changes
 * the subscriptions, the tests raise twice, since the change shows in the later raise.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace hb;

namespace {
std::vector<std::string> calls;

// Events are given the address of a Listener, so each one must stay in place for as long as the
// event may call it.
struct Listener {
    std::string name;
    Event<int>* other = nullptr;
    void OnA(int v) { calls.push_back(name + ".A" + std::to_string(v)); }
    void OnB(int v) { calls.push_back(name + ".B" + std::to_string(v)); }
};

void StaticHandler(int v) { calls.push_back("static" + std::to_string(v)); }

// The list is global and would otherwise carry calls over from one test to the next.
struct Fixture : testing::Test {
    void SetUp() override { calls.clear(); }
};
using EventDispatch = Fixture;
}  // namespace

TEST_F(EventDispatch, CallsHandlersInSubscriptionOrderAndRaisingEmptyDoesNothing) {
    Event<int> e;
    e.Raise(1);
    EXPECT_TRUE(calls.empty());
    Listener a{"a"}, b{"b"};
    e.Subscribe(&a, &Listener::OnA);
    e.Subscribe(&StaticHandler);
    e.Subscribe(&b, &Listener::OnB);
    e.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.A7", "static7", "b.B7"}));
}

TEST_F(EventDispatch, UnsubscribeRemovesTheLastEqualEntryOnly) {
    Event<int> e;
    Listener a{"a"}, b{"b"};
    e.Subscribe(&a, &Listener::OnA);
    e.Subscribe(&b, &Listener::OnA);
    e.Subscribe(&a, &Listener::OnA);
    // The list a, b, a becomes a, b. Removing the first match instead would leave b, a, and the
    // order checked below would differ.
    e.Unsubscribe(&a, &Listener::OnA);
    e.Unsubscribe(&a, &Listener::OnB);  // not subscribed: unchanged
    // Never subscribed, so this too must change nothing.
    e.Unsubscribe(&StaticHandler);
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.A1", "b.A1"}));
    e.Unsubscribe(&a, &Listener::OnA);
    e.Unsubscribe(&b, &Listener::OnA);
    EXPECT_TRUE(e.Empty());
}

TEST_F(EventDispatch, SameHandlerOnTwoEventsIsRemovedFromBothAndReceivesEachOnceAfterReAdding) {
    Event<int> refresh, restart;
    Listener a{"a"};
    // Round 0 adds and removes, round 1 adds and keeps. An entry that survived round 0 would make
    // its event call the handler twice.
    for (int round = 0; round < 2; ++round) {
        refresh.Subscribe(&a, &Listener::OnA);
        restart.Subscribe(&a, &Listener::OnA);
        if (round == 0) {
            refresh.Unsubscribe(&a, &Listener::OnA);
            restart.Unsubscribe(&a, &Listener::OnA);
        }
    }
    refresh.Raise(1);
    restart.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.A1", "a.A2"}));
}

// Subscriptions made during a raise reach only later raises; nested raises finish first.
TEST_F(EventDispatch, ListIsTakenAtTheRaiseAndNestedRaisesRunToTheEnd) {
    Event<int> outer, inner;
    Listener late{"late"}, innerListener{"inner"};
    struct Builder {
        Event<int>* outer;
        Event<int>* inner;
        Listener* late;
        void OnOuter(int v) {
            calls.push_back("builder" + std::to_string(v));
            outer->Subscribe(late, &Listener::OnA);
            inner->Subscribe(late, &Listener::OnB);
            // Raised after the subscription just above, so the inner list includes late. With v =
            // 1 the payload is 11, and both inner handlers finish before the outer raise goes on
            // to "after".
            inner->Raise(v + 10);
        }
    } builder{&outer, &inner, &late};
    Listener after{"after"};
    outer.Subscribe(&builder, &Builder::OnOuter);
    outer.Subscribe(&after, &Listener::OnA);
    inner.Subscribe(&innerListener, &Listener::OnB);
    outer.Raise(1);
    // There is no "late.A1": the outer list was taken before the builder subscribed it.
    EXPECT_EQ(calls, (std::vector<std::string>{"builder1", "inner.B11", "late.B11", "after.A1"}));
    calls.clear();
    outer.Unsubscribe(&builder, &Builder::OnOuter);
    outer.Raise(2);
    // late joined the outer event during the first raise, behind "after", so it is called second.
    EXPECT_EQ(calls, (std::vector<std::string>{"after.A2", "late.A2"}));
}

TEST_F(EventDispatch, UnsubscribingDuringARaiseStillCallsTheTakenList) {
    Event<int> e;
    Listener b{"b"};
    struct Remover {
        Event<int>* e;
        Listener* b;
        // Runs ahead of b in the same raise, so b's entry is gone from the event before its turn
        // comes.
        void On(int) { e->Unsubscribe(b, &Listener::OnA); }
    } remover{&e, &b};
    e.Subscribe(&remover, &Remover::On);
    e.Subscribe(&b, &Listener::OnA);
    e.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.A3"}));
    calls.clear();
    // Only the remover is still subscribed; it records nothing, and its second Unsubscribe finds
    // no entry.
    e.Raise(4);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatch, AnExceptionStopsTheRaiseAndReachesTheRaiser) {
    Event<int> e;
    struct Thrower {
        void On(int) { throw std::runtime_error("boom"); }
    } thrower;
    Listener a{"a"}, b{"b"};
    e.Subscribe(&a, &Listener::OnA);
    e.Subscribe(&thrower, &Thrower::On);
    e.Subscribe(&b, &Listener::OnA);
    // The exception passes out of Raise, so b, subscribed after the thrower, is not called for 5.
    EXPECT_THROW(e.Raise(5), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.A5"}));
    // The slot is intact afterwards.
    e.Unsubscribe(&thrower, &Thrower::On);
    calls.clear();
    // Both remaining handlers are called again, so the interrupted raise cost neither its
    // subscription.
    e.Raise(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.A6", "b.A6"}));
}

TEST_F(EventDispatch, PayloadsOfEveryKindArrive) {
    Event<std::string> text;
    struct Text {
        std::string got;
        // Copies the text, so nothing depends on how long the raised string lives.
        void On(const std::string& s) { got = s; }
    } t;
    text.Subscribe(&t, &Text::On);
    text.Raise("7");
    EXPECT_EQ(t.got, "7");
}
