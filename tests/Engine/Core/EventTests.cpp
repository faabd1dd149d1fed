#include "Engine/Core/Event.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Core::Event;
using Engine::Core::Subscription;

TEST(EventTests, InvokesInOrderAndHandlersMayUnsubscribeDuringRaise)
{
    Event<int> event;
    std::vector<int> calls;
    Subscription second;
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
    victim = event.Subscribe([&] { ++later; });
    event();
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(event.HasSubscribers() && event.SubscriberCount() != 1);
}

TEST(EventTests, SubscriptionMayOutliveEvent)
{
    Subscription sub;
    {
        Event<> event;
        sub = event.Subscribe([] {});
    }
    sub.Reset(); // no crash
    SUCCEED();
}
