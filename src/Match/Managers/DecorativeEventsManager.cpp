/*
 * Keeps a self-renewing timer: each firing spawns one airplane and then arms the next random wait.
 */
#include "Match/Managers/DecorativeEventsManager.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Platform/InputState.h"

namespace Managers {

Engine::Core::GameObject* DecorativeEventsManager::SpawnAirplane()
{
    if (passingAirplane.empty())
        return nullptr;
    return &Engine::Core::Templates::Instantiate(passingAirplane, objectsParent.Get());
}

void DecorativeEventsManager::Start() { ScheduleNext(); }

void DecorativeEventsManager::ScheduleNext()
{
    const float wait = Engine::Core::CosmeticRandom::Range(20.0f, 200.0f);
    // The next wait is armed even when SpawnAirplane finds no template, so an empty name does not
    // end the chain.
    Utilities::Extensions::After(this, wait, [this] {
        SpawnAirplane();
        ScheduleNext();
    });
}

void DecorativeEventsManager::Update()
{
    // In a local match this key also sets DiceCheat to 1, in GameViewManager::Update.
    if (Engine::Platform::InputState::Current().GetKeyDown(Engine::Platform::Key::Keypad1))
        SpawnAirplane();
}

} // namespace Managers
