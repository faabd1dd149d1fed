#pragma once
// How the handlers of server events reach what lies above the server link (the menus, the login
// screen, the match controller, the notices, the store, the picture cache, the browser).
//
// Each of those is a small interface of this folder. The object that implements it holds a
// Target<I>::Registration for as long as it lives; the handlers ask Target<I>::Get() and find the
// live object or nothing. Nothing is registered until the upper layers are built, so a handler
// whose target is absent does only its ClientData writes and its log lines.
//
// The newest registration is the current one (a freshly loaded menu replaces the one going away);
// a registration that ends clears the slot only while it is still the current one. Main thread
// only.

#include <utility>

namespace Listeners::Targets {

template <class Interface>
class Target {
public:
    Target() = delete;

    // The live object, or nullptr.
    [[nodiscard]] static Interface* Get() { return current; }

    class Registration {
    public:
        explicit Registration(Interface& target) : target(&target) { current = &target; }
        ~Registration()
        {
            if (current == target)
                current = nullptr;
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        Interface* target;
    };

private:
    static inline Interface* current = nullptr;
};

} // namespace Listeners::Targets
