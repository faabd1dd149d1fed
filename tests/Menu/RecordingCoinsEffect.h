#pragma once
// Stands in for the menu's coin burst while it lives: records the amount of each burst.

#include "Link/Listeners/Targets/Target.h"
#include "Menu/MenuPanelSlots.h"

#include <vector>

namespace Testing {

class RecordingCoinsEffect final : public Menu::ICoinsEffect {
public:
    void ShowEffect(Engine::Core::Vector2, int amount) override { bursts.push_back(amount); }
    std::vector<int> bursts;
    Listeners::Targets::Target<Menu::ICoinsEffect>::Registration registration{*this};
};

} // namespace Testing
