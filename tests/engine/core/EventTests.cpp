/*
 * Checks which handlers an Event calls, and in what order, while its list of subscriptions
 * changes. Handlers append to a local list of calls, which is then compared with the expected
 * sequence. Changes are made between invocations and from inside a running handler, through
 * tokens, through owners and by destroying an owner. The rule behind these tests is that a removal
 * counts at once, even for an invocation already under way, while a new subscription waits for the
 * next one. Nested invocations and a handler that throws must leave the list just as usable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::EventToken;
using engine::Object;

namespace {

using Calls = std::vector<std::string>;

TEST(EventTest, CallsHandlersInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    Calls calls;
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    const EventToken b = event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
    // The call operator and Invoke are two ways to do the same; the test uses one before the
    // removal and the other after it.
    event(1, "x");
    event.Unsubscribe(b);
    event.Invoke(2, "y");
    EXPECT_EQ(calls, (Calls{"a1x", "b1x", "c1x", "a2y", "c2y"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, ChangesDuringAnInvocationApplyFromTheirTurn) {
    struct Case {
        const char* name;
        // What the first handler does; the tokens are those of handlers "b" and "c".
        void (*change)(Event<>&, EventToken b, EventToken c, const Object& cOwner, Calls& calls);
        // The expected calls of the invocation in which the change is made, and of the one after
        // it.
        Calls first, second;
    };
    const Case cases[] = {
        {"unsubscribe the next by token",
         [](Event<>& e, EventToken b, EventToken, const Object&, Calls&) { e.Unsubscribe(b); },
         {"a", "c"}, {"a", "c"}},
        {"unsubscribe a later one by owner",
         [](Event<>& e, EventToken, EventToken, const Object& owner, Calls&) { e.UnsubscribeOwner(&owner); },
         {"a", "b"}, {"a", "b"}},
        {"subscribe a new one",
         [](Event<>& e, EventToken, EventToken, const Object&, Calls& calls) {
             // The handler outlives this function, so it refers to the test's list and not to a
             // local variable. The list comes in as a parameter because a lambda with captures
             // would not convert to the plain function pointer in Case.
             e.Subscribe([&calls] { calls.push_back("new"); });
         },
         {"a", "b", "c"}, {"a", "b", "c", "new"}},
        {"clear",
         [](Event<>& e, EventToken, EventToken, const Object&, Calls&) { e.Clear(); },
         {"a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        Calls calls;
        Object cOwner;
        // Both tokens are still 0 when the first handler is subscribed. It captures them by
        // reference and so reads the real values when the event is invoked.
        EventToken b = 0, cToken = 0;
        bool changed = false;
        event.Subscribe([&] {
            calls.push_back("a");
            // The change is made only once; otherwise the second invocation would subscribe one
            // more "new". In the clear case the handler removes itself here and still writes its
            // flag afterwards, so it has to stay alive until it returns.
            if (!changed) c.change(event, b, cToken, cOwner, calls);
            changed = true;
        });
        b = event.Subscribe([&] { calls.push_back("b"); });
        // Only "c" has an owner, so removal by owner must leave "a" and "b" in place.
        cToken = event.Subscribe(&cOwner, [&] { calls.push_back("c"); });
        event();
        EXPECT_EQ(calls, c.first);
        calls.clear();
        event();
        EXPECT_EQ(calls, c.second);
    }
}

TEST(EventTest, HandlerMayUnsubscribeItselfAndKeepUsingWhatItCaptured) {
    Event<> event;
    Calls calls;
    EventToken self = 0;
    // A capture big enough to live on the heap inside the handler.
    const std::string note(64, 'n');
    // self is captured by reference because the token is known only after Subscribe returns. note
    // is captured by value, so it lives and dies with the handler.
    self = event.Subscribe([&event, &calls, &self, note] {
        // From here on the handler is off the list but still running. The next line reads its
        // captured note, which would be freed memory if the removal destroyed the handler at once.
        event.Unsubscribe(self);
        calls.push_back(note);
    });
    event.Subscribe([&] { calls.push_back("after"); });
    event();
    event();
    EXPECT_EQ(calls, (Calls{note, "after", "after"}));
}

TEST(EventTest, HandlersOfADestroyedOwnerAreNeverCalled) {
    Event<> event;
    Calls calls;
    // Held by a pointer so that the test can choose the moment of its destruction, while keeper
    // lives to the end.
    auto doomed = std::make_unique<Object>();
    Object keeper;
    event.Subscribe(doomed.get(), [&] { calls.push_back("doomed"); });
    event.Subscribe(&keeper, [&] { calls.push_back("keeper"); });
    event.Subscribe([&] { calls.push_back("free"); });
    EXPECT_EQ(event.Count(), 3u);

    doomed.reset();
    // The count drops as soon as the owner is gone, before another invocation and without a call
    // to Unsubscribe.
    EXPECT_EQ(event.Count(), 2u);
    event();
    EXPECT_EQ(calls, (Calls{"keeper", "free"}));
    // A new object in the recycled slot does not revive the old subscription.
    auto successor = std::make_unique<Object>();
    calls.clear();
    event();
    EXPECT_EQ(calls, (Calls{"keeper", "free"}));
}

TEST(EventTest, MemberHandlerIsBoundToItsObject) {
    struct Listener : Object {
        Calls* calls;
        explicit Listener(Calls& c) : calls(&c) {}
        void OnHit(int damage) { calls->push_back("hit " + std::to_string(damage)); }
    };
    Event<int> event;
    Calls calls;
    auto listener = std::make_unique<Listener>(calls);
    // The object passed here is both the one the method is called on and the owner, so its
    // destruction ends the subscription.
    event.Subscribe(listener.get(), &Listener::OnHit);
    event(3);
    listener.reset();
    event(4);
    EXPECT_EQ(calls, Calls{"hit 3"});
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, OwnerDestroyedByAnEarlierHandlerIsSkippedInTheSameInvocation) {
    Event<> event;
    Calls calls;
    auto doomed = std::make_unique<Object>();
    // The owner is alive when the invocation starts and gone when its turn comes, so owners have
    // to be checked just before each call and not once at the start.
    event.Subscribe([&] {
        calls.push_back("killer");
        doomed.reset();
    });
    event.Subscribe(doomed.get(), [&] { calls.push_back("doomed"); });
    event();
    EXPECT_EQ(calls, Calls{"killer"});
}

TEST(EventTest, NestedInvocationRunsTheHandlersAgainInside) {
    Event<int> event;
    Calls calls;
    event.Subscribe([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // Only the outer call with 0 starts another one, so the nesting stops at depth 1.
        if (depth == 0) event(1);
    });
    const EventToken b = event.Subscribe([&](int depth) {
        calls.push_back("b" + std::to_string(depth));
    });
    event.Subscribe([&](int depth) {
        calls.push_back("c" + std::to_string(depth));
        // Removed inside the nested call: the outer call must not reach it any more.
        if (depth == 1) event.Unsubscribe(b);
    });
    event(0);
    // a0 starts the nested call, which runs a1, b1 and c1 in full; c1 removes "b". Back in the
    // outer call the turn of "b" is skipped and c0 follows.
    EXPECT_EQ(calls, (Calls{"a0", "a1", "b1", "c1", "c0"}));
    calls.clear();
    // The argument 2 neither nests nor removes, so this shows the plain list that is left.
    event(2);
    EXPECT_EQ(calls, (Calls{"a2", "c2"}));
}

TEST(EventTest, FailingHandlerLeavesTheEventUsable) {
    Event<> event;
    Calls calls;
    bool fail = true;
    event.Subscribe([&] {
        if (fail) throw std::runtime_error("handler");
        calls.push_back("a");
    });
    // The exception passes through the event to the caller. The invocation must still count as
    // ended, or later subscriptions would be held back as if it were running.
    EXPECT_THROW(event(), std::runtime_error);
    // Subscriptions made after a failed invocation reach the list as usual.
    event.Subscribe([&] { calls.push_back("b"); });
    fail = false;
    event();
    EXPECT_EQ(calls, (Calls{"a", "b"}));
}

}  // namespace
