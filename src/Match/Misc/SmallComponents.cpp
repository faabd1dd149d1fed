/*
 * Two of these components set their object's rotation every frame; the other two act once, through
 * a delayed call scheduled each time they are enabled.
 */
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Match/Misc/LockRotation.h"
#include "Match/Misc/ParticleDestroyer.h"
#include "Match/Misc/ParticleDisabler.h"
#include "Match/Misc/RotateOverTime.h"

namespace Misc {

namespace {

float ParticleDuration(const Engine::Scene::ParticleSystem* system)
{
    // A missing system adds nothing, so the wait is then `after` alone.
    return system != nullptr ? system->duration : 0.0f;
}

} // namespace

void RotateOverTime::Update()
{
    transform().Rotate(rotatingSpeed * Engine::Core::Time::deltaTime, Engine::Core::Space::Self);
}

void LockRotation::LateUpdate()
{
    transform().SetEulerAngles(eulerAngles);
}

void ParticleDestroyer::OnEnable()
{
    float wait = after;
    // The system is looked up on this very object, not its children. With `after` 1 and a duration
    // of 2, the object goes after 3 seconds.
    if (useParticleSystemDuration)
        wait += ParticleDuration(gameObject().GetComponent<Engine::Scene::ParticleSystem>());
    Engine::Core::GameObject* self = &gameObject();
    Utilities::Extensions::After(this, wait, [self] { Engine::Core::GameObject::Destroy(*self); });
}

void ParticleDisabler::OnEnable()
{
    float wait = after;
    if (useParticleSystemDuration)
        wait += ParticleDuration(particleSystem);
    // The system may be destroyed during the wait; the Ref then gives null and the stop is
    // skipped, where a plain pointer would dangle.
    Engine::Core::Ref<Engine::Scene::ParticleSystem> system = particleSystem;
    Utilities::Extensions::After(this, wait, [system] {
        if (auto* live = system.Get())
            live->Stop(true, Engine::Scene::StopBehavior::StopEmitting);
    });
}

} // namespace Misc
