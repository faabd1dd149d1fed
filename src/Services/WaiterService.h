#pragma once
// Work that must wait for the menu, or for a delay, whatever scene asked for it.
//
// The waiter is one component on its own object "[ WaiterService ]", made on first use and kept
// across scene loads when a kept-objects registry lives at that moment (else it goes with the
// current scene, and its pending work with it). Each piece of pending work is a task of the
// waiter, so a restart, which destroys it with the other kept objects, drops what waits; the next
// use makes a new one.
//
// The waiter sits below the server link and the match scene, which both use it, so it cannot name
// the menu controller: the menu installs the query that tells whether a live one exists
// (SetMenuQuery). Until then no menu exists and InvokeInMenu waits.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Object.h"

#include <functional>

class WaiterService final : public Engine::Core::Component {
public:
    // The live waiter; made (and kept, when a registry lives) if there is none.
    [[nodiscard]] static WaiterService& Instance();

    // Runs `action` once a live menu controller exists: inside this call when one does already,
    // else in the first frame in which one does. Never runs if the menu never comes.
    static void InvokeInMenu(std::function<void()> action);
    // Destroys the object after `time` seconds of wall-clock time, unless it is gone by then.
    static void DestroyAfter(Engine::Core::GameObject& targetObject, float time);

    // Installed by the menu controller: whether its live instance exists. Empty: no menu.
    static void SetMenuQuery(std::function<bool()> query);
    [[nodiscard]] static bool MenuExists();

private:
    static inline Engine::Core::LiveInstance<WaiterService> _instance;
};
