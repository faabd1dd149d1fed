#pragma once
// The look of a lootbox of one kind, set with the scene: the box's pictures closed and opened, and
// the colours of its glow and rays. `type` is compared with the box's ImageName.

#include "Engine/Core/Math.h"
#include "Engine/UI/Style.h"

#include <string>

namespace Menu::Lootbox {

struct LootboxRarityAppearance {
    std::string type;
    Engine::UI::Sprite closedLootbox;
    Engine::UI::Sprite openedLootBox;
    Engine::Core::Color backLightColor = Engine::Core::Color::White();
    Engine::Core::Color backRaysColor = Engine::Core::Color::White();
};

} // namespace Menu::Lootbox
