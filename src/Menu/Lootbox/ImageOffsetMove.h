#pragma once
// Scrolls the tiled picture of an image: every frame it moves the texture offset by `speed` (per
// second of game time) and writes it into the image's material as "_OffsetX" and "_OffsetY",
// which the UI shader adds to the texture coordinates. An image without a material gets one of its
// own when the component starts.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Material.h"

namespace Engine::UI {
class Image;
}

namespace Menu::Lootbox {

class ImageOffsetMove final : public Engine::Core::Component {
public:
    // Set with the scene.
    Engine::UI::Image* image = nullptr;
    Engine::Core::Vector2 speed{0.05f, 0.05f};

    [[nodiscard]] Engine::Core::Vector2 Offset() const { return _offset; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Render::MaterialPtr _material;
    Engine::Core::Vector2 _offset;
};

} // namespace Menu::Lootbox
