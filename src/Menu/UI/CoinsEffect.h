#pragma once
// The coin burst: up to 30 coins pop out of a point, spread over a circle and fly to the menu's
// coin counter. Kept across scene loads; one burst at a time (a new one hides the old one's
// coins); coins are made on demand and reused for the run.
//
// Positions are panel units of the canvas the coins live on (x right, y down). The counter is
// looked up again at every burst, so a burst in a later menu visit flies to that visit's counter.
//
// Development key: H bursts 20 coins from the pointer, in debug builds only and never while a
// text field has the keyboard.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Math.h"
#include "Link/Listeners/Targets/Target.h"
#include "Menu/MenuPanelSlots.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine::UI {
class Element;
class UiDocument;
} // namespace Engine::UI

namespace UI {

class CoinsEffect final : public Engine::Core::Component, public Menu::ICoinsEffect {
public:
    static constexpr int MaxCoins = 30;
    static constexpr float CoinInterval = 0.02f;
    static constexpr float SpreadSeconds = 0.3f;
    static constexpr float HoldSeconds = 0.3f;
    static constexpr float FlightSeconds = 0.4f;
    // Where coins fly without a counter.
    static constexpr Engine::Core::Vector2 NoCounterTarget{0, -20};

    static inline Engine::Core::LiveInstance<CoinsEffect> Instance;

    // Set with the scene.
    std::function<Engine::UI::Element&(Engine::UI::Element& parent)> coinPrefab;
    Engine::UI::Element* coinsParent = nullptr;
    Engine::UI::UiDocument* document = nullptr;
    // The centre of the live menu's coin counter, if a menu with one lives.
    std::function<std::optional<Engine::Core::Vector2>()> coinsUi;

    void ShowEffect(Engine::Core::Vector2 screenPosition, int amount) override;

    // The coin elements made so far, shown or not.
    [[nodiscard]] const std::vector<Engine::UI::Element*>& Coins() const { return _coins; }
    [[nodiscard]] static Engine::Core::Vector2 CoinCentre(const Engine::UI::Element& coin);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Launch(int index, Engine::Core::Vector2 from, float radius, Engine::Core::Vector2 to);
    static void Place(Engine::UI::Element& coin, Engine::Core::Vector2 centre, float scale);

    std::vector<Engine::UI::Element*> _coins;
    std::vector<Engine::Core::RoutineHandle> _coinsCoroutine;
    std::optional<Listeners::Targets::Target<Menu::ICoinsEffect>::Registration> registration;
};

} // namespace UI
