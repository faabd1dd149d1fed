/*
 * Builds the default tank set by asking ResourceManager for each tank type in each colour, then
 * answers lookups by type and colour from those lists. A sprite that can't be found doesn't fail
 * the load: its entry stays empty, and GetRenderSprite turns it into a message instead.
 */
#include "Shell/ResourceObjects/TankSetResource.h"

#include "Shell/ResourceManager.h"

#include <array>

namespace ResourceObjects {

namespace {

using GameCore::Shared::PieceType;
using GameCore::Shared::PlayerColor;

constexpr std::array<PlayerColor, 4> Colors{PlayerColor::Red, PlayerColor::Blue, PlayerColor::Green, PlayerColor::Yellow};

std::string_view TypeName(PieceType type)
{
    switch (type) {
    case PieceType::RegularTank: return "RegularTank";
    case PieceType::BigTank: return "BigTank";
    case PieceType::FastTank: return "FastTank";
    }
    // A value outside the enum gives an empty name, which NameOr replaces with the number.
    return {};
}

std::string_view ColorName(PlayerColor color)
{
    switch (color) {
    case PlayerColor::Red: return "Red";
    case PlayerColor::Blue: return "Blue";
    case PlayerColor::Green: return "Green";
    case PlayerColor::Yellow: return "Yellow";
    }
    return {};
}

// For example, ("BigTank", 1) gives "BigTank" and ("", 7) gives "7".
std::string NameOr(std::string_view name, int value) { return name.empty() ? std::to_string(value) : std::string(name); }

TankTypeData Renders(PieceType type)
{
    TankTypeData data;
    // Adds one entry per colour even when GetSprite finds nothing, for example for "Tank
    // Renders/BigTank Red".
    for (PlayerColor color : Colors)
        data.renderSprites.push_back(
            {ResourceManager::GetSprite("Tank Renders/" + std::string(TypeName(type)) + " " + std::string(ColorName(color))), color});
    return data;
}

} // namespace

std::optional<TankSetResource> TankSetResource::Load(std::string_view path)
{
    if (path != "Tank Sets/Default")
        return std::nullopt;
    TankSetResource set;
    set.set = GameCore::Shared::TankSet::Default;
    set.regularTank = Renders(PieceType::RegularTank);
    set.fastTank = Renders(PieceType::FastTank);
    set.bigTank = Renders(PieceType::BigTank);
    return set;
}

RenderSprite TankSetResource::GetRenderSprite(PieceType type, PlayerColor color) const
{
    // Stays null for a value that names no tank type, which is reported before the list is read.
    const TankTypeData* data = nullptr;
    switch (type) {
    case PieceType::RegularTank: data = &regularTank; break;
    case PieceType::FastTank: data = &fastTank; break;
    case PieceType::BigTank: data = &bigTank; break;
    }
    if (data == nullptr)
        return {std::nullopt, "type: " + std::to_string(static_cast<int>(type)) + " is not a tank type"};
    for (const ColorSpritePair& pair : data->renderSprites)
        if (pair.color == color) {
            if (pair.sprite)
                return {pair.sprite, {}};
            // Each colour occurs once per list, so an empty entry ends the search and leads to the
            // message below.
            break;
        }
    const std::string setName = set == GameCore::Shared::TankSet::Default ? "Default" : set == GameCore::Shared::TankSet::OldDefault ? "OldDefault" : "";
    // A missing red big tank in the default set reads "TankSet Default | Type: BigTank, Color:
    // Red".
    return {std::nullopt, "TankSet " + NameOr(setName, static_cast<int>(set)) + " | Type: " + NameOr(TypeName(type), static_cast<int>(type)) +
                              ", Color: " + NameOr(ColorName(color), static_cast<int>(color))};
}

} // namespace ResourceObjects
