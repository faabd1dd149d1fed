#pragma once
// A tank set: the rendered picture of each tank type in each seat colour, for the tank choice.
// The set "Tank Sets/Default" holds the twelve "Tank Renders/..." pictures of the sprite manifest,
// as ResourceManager finds them: drawn from the tank models by the build, else the SVG drawings.

#include "GameCore/Shared/Enums.h"
#include "Engine/UI/Style.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ResourceObjects {

struct ColorSpritePair {
    std::optional<Engine::UI::Sprite> sprite;
    GameCore::Shared::PlayerColor color = GameCore::Shared::PlayerColor::Red;
};

struct TankTypeData {
    std::vector<ColorSpritePair> renderSprites;
};

// A picture of the set, or why there is none.
struct RenderSprite {
    std::optional<Engine::UI::Sprite> Sprite;
    // Empty when Sprite is set: "TankSet <set> | Type: <type>, Color: <color>" for a colour the
    // type has no picture in, "type: <number> is not a tank type" for a type outside the three.
    std::string Error;
    explicit operator bool() const { return Sprite.has_value(); }
};

class TankSetResource {
public:
    GameCore::Shared::TankSet set = GameCore::Shared::TankSet::Default;
    TankTypeData regularTank;
    TankTypeData fastTank;
    TankTypeData bigTank;

    // The asset at a resource path ("Tank Sets/Default"); none for any other path.
    [[nodiscard]] static std::optional<TankSetResource> Load(std::string_view path);

    // The first pair of the type whose colour is `color`.
    [[nodiscard]] RenderSprite GetRenderSprite(GameCore::Shared::PieceType type, GameCore::Shared::PlayerColor color) const;
};

} // namespace ResourceObjects
