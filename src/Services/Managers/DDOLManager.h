#pragma once
// The registry of the objects kept across scene loads: the app-wide services (settings, notices,
// sound players, purchases, the messaging client, its registry and its connection controller, the
// UI event system, the waiter) record themselves here, so that a restart can destroy all of them
// at once with Clear.
//
// The registry is a component of the start-up scene. Services created before it (or while none
// lives, after a restart's Clear) wait in a class-wide queue that the registry drains every frame;
// a queued object is kept once it is recorded, so create the registry in the same scene as them.
//
// Points of attention:
// - Add does not look for duplicates: recording an object twice destroys it twice, which is
//   harmless.
// - Clear's destructions take effect at the end of the frame, like every Destroy, so code that
//   runs later in the same frame still finds the services.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Object.h"

#include <cstddef>
#include <vector>

namespace Managers {

class DDOLManager final : public Engine::Core::Component {
public:
    // The live registry, or none.
    static inline Engine::Core::LiveInstance<DDOLManager> Instance;

    // Keeps the object across scene loads and records it; queues it while no registry lives.
    static void Add(Engine::Core::GameObject& object);
    static void Add(Engine::Core::Component& component) { Add(component.gameObject()); }
    // Destroys every recorded object in the order they were added, then the registry's own object.
    // Only the restart calls it; without a live registry it does nothing.
    static void Clear();

    // Objects waiting for a registry (dead ones included until the next drain).
    [[nodiscard]] static std::size_t QueuedCount();
    // The recorded objects that still live, in the order they were added.
    [[nodiscard]] std::vector<Engine::Core::GameObject*> KeptObjects() const;

protected:
    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] bool IsRegistered() const { return Instance.Get() == this; }
    void Record(Engine::Core::GameObject& object);

    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> _ddolObjects;
};

} // namespace Managers
