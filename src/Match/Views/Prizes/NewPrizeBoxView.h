#pragma once
// A prize box carried by a hovering drone that descends from the sky (after 0 or 1 s, over 2 s,
// its shadow growing under it), then bobs at its rest height, and breaks apart when destroyed: its
// parts fly off burning and go 15 s later.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"
#include "Match/Views/Prizes/PrizeView.h"

#include <vector>

namespace Views::Prizes {

class NewPrizeBoxView final : public PrizeView {
public:
    Engine::Core::Ref<Engine::Core::GameObject> drone;
    Engine::Core::Ref<Engine::Core::GameObject> shadow;
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> rotors;
    float rotorsRotationSpeed = 1440;
    float floatingDistance = 0.1f;
    float floatingSpeed = 3;
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> droneParts;
    // Kept from the scene data; no live operation reads it.
    float shakeDistance = 0;

    static constexpr float DescentHeight = 50;
    static constexpr float DescentDuration = 2;
    static constexpr float PartLifetime = 15;

    void OnDestruct() override;
    void Initialize(int id, int index) override;
    [[nodiscard]] bool IsSpawning() const { return _spawining; }

    // Binds the carrier's art by name ("Drone", "Shadow", "Rotor k").
    void Bind();

protected:
    void Awake() override { Bind(); }
    void Update() override;

private:
    Engine::Core::Task<void> Descend(float wait, Engine::Core::Vector3 shadowScale);

    Engine::Core::Vector3 _originalPosition;
    float _timeOnInitialize = 0;
    bool _initialized = false;
    bool _spawining = false;
};

} // namespace Views::Prizes
