#pragma once
// The records that describe the registry's templates, filled when the game scene is assembled.
//
// A template is named, not held: the registry instantiates it by name through the engine's
// templates (the names the art publishes in Content/SceneTemplates.h). An empty name is a
// template the scene left unset.

#include "Engine/Core/Math.h"

#include <string>

namespace Managers {

// A visual effect: what to spawn, where relative to the spot asked for, its sound, how often it
// may fire and how long it stays.
struct EffectPrefab {
    EffectPrefab() = default;
    EffectPrefab(std::string prefab, Engine::Core::Vector3 offset, std::string soundEffect, float cooldown, float lifetime)
        : prefab(std::move(prefab)), offset(offset), soundEffect(std::move(soundEffect)), cooldown(cooldown),
          lifetime(lifetime)
    {
    }
    EffectPrefab(const EffectPrefab&) = default;
    EffectPrefab& operator=(const EffectPrefab&) = default;
    virtual ~EffectPrefab() = default;

    std::string prefab;                 // the effect's template
    Engine::Core::Vector3 offset;       // added to the spawn position
    std::string soundEffect;            // sound tag played with it; empty for none
    float cooldown = 0;                 // seconds; 0 or less: none
    float lifetime = 0;                 // seconds; 0 or less: the effect object stays

    // Engine time of the last spawn; the cooldown counts from it.
    [[nodiscard]] float LastPlay() const { return lastPlay; }
    void SetLastPlay(float value) { lastPlay = value; }

private:
    // Far in the past, so the first call is never inside a cooldown.
    float lastPlay = -1e9f;
};

// An effect of two objects spawned together; the second never outlives `lifetime` (it goes at
// once when the lifetime is 0 or less).
struct DualEffectPrefab final : EffectPrefab {
    DualEffectPrefab() = default;
    DualEffectPrefab(std::string prefab, std::string secondPrefab, Engine::Core::Vector3 offset, std::string soundEffect,
                     float cooldown, float lifetime)
        : EffectPrefab(std::move(prefab), offset, std::move(soundEffect), cooldown, lifetime),
          secondPrefab(std::move(secondPrefab))
    {
    }
    std::string secondPrefab;
};

// An item template (Views::ClaimableView) and how far along the world z axis it is put from the
// position asked for.
struct ClaimablePrefab {
    std::string prefab;
    float yOffset = 0;
};

} // namespace Managers
