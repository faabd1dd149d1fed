#pragma once
// Templates: object trees made on demand from builders registered by name.
//
// A scene's art (a tile, a tank, an effect) is registered once as a builder; views and scene
// assemblies instantiate it by name wherever they need a copy. Each instance is a fresh, independent
// tree in the scene being built (or the active one), so changing one copy never shows on another.
// The builder gives the template's own pose (its root's local position, rotation and scale);
// Instantiate at a pose replaces position and rotation in the world and keeps the scale.
//
// Registrations live for the process and survive World::Reset, as scene builders' art does; a
// later Register under the same name replaces the earlier builder.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Core {

class Templates {
public:
    // Builds the template's tree under `parent` (null: a root) and gives its root.
    using Builder = std::function<GameObject&(GameObject* parent)>;

    static void Register(std::string name, Builder builder);
    static void Unregister(std::string_view name);
    [[nodiscard]] static bool Has(std::string_view name);
    // Registered names, sorted.
    [[nodiscard]] static std::vector<std::string> Names();

    // The template with its own pose, under `parent` (its local pose is kept). Throws
    // std::out_of_range naming the template when none has that name.
    static GameObject& Instantiate(std::string_view name, GameObject* parent = nullptr);
    // At a world position, with the template's own rotation.
    static GameObject& Instantiate(std::string_view name, Vector3 position, GameObject* parent = nullptr);
    // At a world position and rotation.
    static GameObject& Instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                   GameObject* parent = nullptr);
};

} // namespace Engine::Core
