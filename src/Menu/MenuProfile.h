#pragma once
// The profile badge of the menu's top bar: the user's name, level, avatar and the level ring's
// progress, each refreshed from ClientData on its own call.

#include "Link/Listeners/Targets/MenuPanels.h"

namespace Engine::UI {
class Image;
class Label;
} // namespace Engine::UI

namespace Menu {

class MenuProfile final : public Listeners::Targets::IMenuProfile {
public:
    Engine::UI::Label* nameText = nullptr;
    Engine::UI::Label* levelText = nullptr;
    Engine::UI::Image* avatarImage = nullptr;
    // The ring, filled 0..1 with the experience towards the next level.
    Engine::UI::Image* levelImage = nullptr;

    void UpdateDisplayName() override;
    void UpdateAvatar() override;
    void UpdateLevel() override;
    void UpdateXpProgress() override;
};

} // namespace Menu
