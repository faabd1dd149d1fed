#pragma once
// Ready-made particle looks for the board's effects (explosions, smoke, sparks, landing dust,
// wreck fire, confetti, radar pulses, stun stars, gem shatter, exhaust, muzzle flash), built from
// ParticleSystem settings so effect templates need no art files. Start colours are multiplied by
// `tint` (a seat colour, a gem colour).

#include "Engine/Core/GameObject.h"
#include "Engine/Scene/ParticleSystem.h"

#include <string>

namespace Content::Effects {

enum class EffectLook { Explosion, Smoke, Sparks, Dust, Fire, Confetti, Pulse, Stars, Shatter, Exhaust, Flash };

// Sets `system` to a single-system look (an Explosion here is its fireball alone).
void Configure(Engine::Scene::ParticleSystem& system, EffectLook look,
               Engine::Core::Color tint = Engine::Core::Color::White());
// An object with every system of the look (an Explosion has a flash, a fireball, debris and smoke),
// playing from the next frame.
Engine::Core::GameObject& BuildEffect(EffectLook look, std::string name,
                                      Engine::Core::Color tint = Engine::Core::Color::White(),
                                      Engine::Core::GameObject* parent = nullptr);
// Seconds until a non-looping effect has shown its last particle: delay, duration and longest life.
[[nodiscard]] float EffectLifetime(const Engine::Core::GameObject& root);

} // namespace Content::Effects
