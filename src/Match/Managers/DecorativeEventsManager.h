#pragma once
// Sends a decorative airplane across the scene now and then: one after a random 20 to 200 s, then
// the next the same way. The development key keypad 1 sends one at once.

#include "Engine/Core/GameObject.h"

#include <string>

namespace Managers {

class DecorativeEventsManager final : public Engine::Core::Component {
public:
    Engine::Core::Ref<Engine::Core::GameObject> objectsParent;
    std::string passingAirplane; // template name

    // Spawns one airplane under objectsParent; null without a template.
    Engine::Core::GameObject* SpawnAirplane();

protected:
    void Start() override;
    void Update() override;

private:
    void ScheduleNext();
};

} // namespace Managers
