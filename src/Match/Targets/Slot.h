#pragma once
// How the game scene reaches the parts of it that later work provides (the heads-up display, the
// dice thrower, the card hand, the tap handling, the end screen and popups, the tutorial
// overlay).
//
// Each of those is a small interface of this folder. The object that implements it holds a
// Slot<I>::Registration for as long as it lives; callers ask Slot<I>::Get() and find the live
// object or nothing, and with nothing they skip the call: an absent target means the call does
// nothing. Where a scene holds several objects of one interface (the five match popups), each
// takes its own slot through the `Role` argument.
//
// The rules are those of the server link's targets: the newest registration is the current one,
// and a registration that ends clears the slot only while it is still the current one. Main
// thread only.

#include "Link/Listeners/Targets/Target.h"

namespace Match::Targets {

template <class Interface, auto Role = 0>
class Slot {
    // One holder type per interface and role, so each role is a slot of its own.
    struct Holder {
        Interface* target;
    };
    using Inner = Listeners::Targets::Target<Holder>;

public:
    Slot() = delete;

    // The live object, or nullptr.
    [[nodiscard]] static Interface* Get()
    {
        const Holder* holder = Inner::Get();
        return holder != nullptr ? holder->target : nullptr;
    }

    class Registration {
    public:
        explicit Registration(Interface& target) : holder{&target}, inner(holder) {}
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        Holder holder;
        typename Inner::Registration inner;
    };
};

} // namespace Match::Targets
