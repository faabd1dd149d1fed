#pragma once
// The one source of random bytes for the rules.
//
// It defaults to the operating system's cryptographic generator (getrandom). Tests install a fixed
// byte sequence or a seeded generator so that a match plays the same every time; production never
// seeds it.

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Installed.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine::Core {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Fill(std::span<std::uint8_t> bytes) = 0;

    [[nodiscard]] static RandomSource& Current();
    // Installs a source (not owned; nullptr restores the system source). Gives back the previous one.
    static RandomSource* Install(RandomSource* source);
};

class SystemRandomSource final : public RandomSource {
public:
    void Fill(std::span<std::uint8_t> bytes) override;
};

// Repeats a fixed byte sequence; tests use it to force particular draws.
class SequenceRandomSource final : public RandomSource {
public:
    explicit SequenceRandomSource(std::vector<std::uint8_t> bytes) : bytes(std::move(bytes)) {}
    void Fill(std::span<std::uint8_t> out) override;
    [[nodiscard]] std::size_t Drawn() const { return drawn; }

private:
    std::vector<std::uint8_t> bytes;
    std::size_t drawn = 0;
};

// A deterministic generator (splitmix64) for soak tests and the headless runner's --seed.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : state(seed) {}
    void Fill(std::span<std::uint8_t> out) override;

private:
    std::uint64_t state;
};

using ScopedRandomSource = ScopedInstall<RandomSource>;

} // namespace Engine::Core
