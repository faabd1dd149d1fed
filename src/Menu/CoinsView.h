#pragma once
// The menu's coin counter: the user's coins as a plain number, refreshed whenever it is shown
// and by the server's coin updates.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Link/Listeners/Targets/MenuPanels.h"

namespace Engine::UI {
class Label;
}

namespace Menu {

class CoinsView final : public Engine::Core::Component, public Listeners::Targets::ICoinsView {
public:
    Engine::UI::Label* coinsText = nullptr;

    void UpdateCoins(int amount) override;

    // Raised after each update with the amount shown (the server's coin updates among them).
    Engine::Core::Event<int> CoinsUpdated;

protected:
    void OnEnable() override;
};

} // namespace Menu
