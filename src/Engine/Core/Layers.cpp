/*
 * Keeps one table of 32 layer names, built on first use, where an empty string marks a free slot;
 * lookups scan it and new names fill its upper slots.
 */
#include "Engine/Core/Layers.h"

#include <array>

namespace Engine::Core {
namespace {

std::array<std::string, 32>& Names()
{
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

} // namespace

int Layers::NameToLayer(std::string_view name)
{
    // Unnamed slots hold empty strings, so an empty name would otherwise match slot 3.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

std::string Layers::LayerToName(int layer)
{
    if (layer < 0 || layer >= 32)
        return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int Layers::Define(std::string_view name)
{
    if (const int existing = NameToLayer(name); existing >= 0)
        return existing;
    auto& names = Names();
    // Slots 0 to 7 are never handed out, even the unnamed 3, 6 and 7; the first new name gets 8.
    for (int i = 8; i < 32; ++i)
        if (names[static_cast<std::size_t>(i)].empty()) {
            names[static_cast<std::size_t>(i)] = std::string(name);
            return i;
        }
    return -1;
}

} // namespace Engine::Core
