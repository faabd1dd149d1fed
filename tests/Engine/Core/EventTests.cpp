/*
 * Fixes what Event guarantees when its handlers change it in the middle of a raise, by
 * unsubscribing, subscribing, clearing, raising again or destroying it. Handlers record their
 * calls in a list or a counter, often with the value multiplied by 10, 100 or 1000 to tell them
 * apart, and the tests compare the exact sequence. A Subscription removes its handler when reset
 * and may outlive the event.
 */
#include "Engine/Core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::Core::Event;
using Engine::Core::Subscription;

TEST(EventTests, InvokesInOrderAndHandlersMayUnsubscribeDuringRaise)
{
    Event<int> event;
    std::vector<int> calls;
    Subscription second;
    // The handler captures first by reference before it has been assigned. That works because the
    // handler reads it only during a raise, after the assignment.
    Subscription first = event.Subscribe([&](int v) {
        calls.push_back(v);
        first.Reset(); // unsubscribes itself
    });
    second = event.Subscribe([&](int v) { calls.push_back(v * 10); });
    Subscription third = event.Subscribe([&](int v) {
        calls.push_back(v * 100);
        event.SubscribeForever([&](int w) { calls.push_back(w * 1000); }); // joins the next raise
    });
    EXPECT_TRUE(event.HasSubscribers());
    event(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 100}));
    calls.clear();
    // Without this the second raise would run third again, giving 200 and adding one more handler.
    third.Reset();
    event(2);
    EXPECT_EQ(calls, (std::vector<int>{20, 2000}));
}

TEST(EventTests, HandlerRemovedByAnEarlierHandlerIsSkipped)
{
    Event<> event;
    int later = 0;
    Subscription victim;
    Subscription killer = event.Subscribe([&] { victim.Reset(); });
    // Subscribed after killer, so killer runs first and removes it before its turn.
    victim = event.Subscribe([&] { ++later; });
    event();
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(event.HasSubscribers() && event.SubscriberCount() != 1);
}

TEST(EventTests, SubscriptionMayOutliveEvent)
{
    auto captured = std::make_shared<int>(0);
    // Moving the pointer into the handler below makes the handler its sole owner, so this weak
    // pointer expires exactly when the handler is destroyed.
    const std::weak_ptr<int> handlerState = captured;
    Subscription sub;
    {
        Event<> event;
        sub = event.Subscribe([captured = std::move(captured)] {});
        EXPECT_EQ(event.SubscriberCount(), 1u);
    }
    EXPECT_TRUE(handlerState.expired()) << "the handler went with its event, not with the subscription";
    // Active tells that the subscription has not been reset, not that its event still exists.
    // Resetting must therefore cope with an event that is gone.
    EXPECT_TRUE(sub.Active());
    sub.Reset();
    EXPECT_FALSE(sub.Active());
    sub.Reset();
    EXPECT_FALSE(sub.Active());
}

TEST(EventTests, AHandlerMayReleaseTheEventsOwnerAndTheRaiseEndsThere)
{
    struct Owner {
        Event<std::string> Changed;
    };
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> calls;
    owner->Changed.SubscribeForever([&](const std::string& text) {
        calls.push_back("first " + text);
        // This destroys the event together with its handler list, yet the next line still uses the
        // lambda's captures. The raise has to keep the running handler alive until it returns and
        // then stop without touching the event.
        owner.reset();
        calls.push_back("still running " + text);
    });
    owner->Changed.SubscribeForever([&](const std::string& text) { calls.push_back("second " + text); });
    // Taken before the raise, because owner is null afterwards; the reference dangles from then on
    // and is not used again.
    Event<std::string>& changed = owner->Changed;
    changed.Invoke("tank");
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first tank", "still running tank"}));
}

// A handler may raise the same event again, and remove handlers or all of them, while raises are
// under way: every raise skips what was removed before its turn came, and nothing added during a
// raise runs in it.
TEST(EventTests, RaisesInsideRaisesSeeRemovalsAtOnceAndAdditionsNextTime)
{
    Event<int> event;
    std::vector<int> calls;
    Subscription second;
    Subscription third;
    Subscription first = event.Subscribe([&](int v) {
        calls.push_back(v);
        if (v == 1) {
            second.Reset();
            event(2); // nested: the removed handler is skipped here too
            event.SubscribeForever([&](int w) { calls.push_back(w * 1000); });
        }
    });
    second = event.Subscribe([&](int v) { calls.push_back(v * 10); });
    third = event.Subscribe([&](int v) { calls.push_back(v * 100); });
    event(1);
    // The outer raise gives 1, the nested one 2 and 200, and then the outer one goes on to third
    // with 100. The handler added after the nested raise runs in neither.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 200, 100}));
    EXPECT_EQ(event.SubscriberCount(), 3u);

    calls.clear();
    Subscription clearer = event.Subscribe([&](int) { event.Clear(); });
    third.Reset();
    event(3); // the handler added last time runs; the clearer empties the list before its own end
    EXPECT_EQ(calls, (std::vector<int>{3, 3000}));
    EXPECT_FALSE(event.HasSubscribers());
    event(4);
    EXPECT_EQ(calls, (std::vector<int>{3, 3000}));
}
