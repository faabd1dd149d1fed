#pragma once
// Named object layers (for drawing cameras, ray casts and overlaps), 0 to 31.

#include <string>
#include <string_view>

namespace Engine::Core {

class Layers {
public:
    // -1 when the name is unknown.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    [[nodiscard]] static std::string LayerToName(int layer);
    // Gives a name to a free layer (or the existing one); -1 when all 32 are taken.
    static int Define(std::string_view name);
    [[nodiscard]] static unsigned Mask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

} // namespace Engine::Core
