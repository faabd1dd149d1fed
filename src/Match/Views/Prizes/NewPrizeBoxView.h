#pragma once
// A prize box carried by a hovering drone that descends from the sky and breaks apart when
// destroyed. Today it stands at its rest height at once; the descent and the hover are the tweens
// that go inside Initialize and Update.

#include "Engine/Core/GameObject.h"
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

    void OnDestruct() override;
    void Initialize(int id, int index) override;
    [[nodiscard]] bool IsSpawning() const { return _spawining; }

    // Binds the carrier's art by name ("Drone", "Shadow", "Rotor k").
    void Bind();

protected:
    void Awake() override { Bind(); }
    void Update() override;

private:
    Engine::Core::Vector3 _originalPosition;
    float _timeOnInitialize = 0;
    bool _initialized = false;
    bool _spawining = false;
};

} // namespace Views::Prizes
