/*
 * Turns pointer events on the roll panel into swipe calls on the dice thrower, and lets the match
 * controller open and close that panel. Awake claims the instance, registers the target and binds
 * the panel's events; afterwards EnableRollButton and DisableRollButton switch the thrower's
 * permission and the panel together, while RollDice goes straight to the thrower. References set
 * in the scene may be empty, so they are checked before use.
 */
#include "Match/Managers/DiceManager.h"

#include "Engine/Core/Utilities/Logger.h"
#include "Engine/UI/Label.h"
#include "Match/DiceRoller.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/ScreenCanvas.h"

#include <array>

namespace Managers {

namespace {

// The panel's events come in panel units; the thrower works in screen pixels like the camera.
Engine::Core::Vector2 ToScreen(const Match::ScreenCanvas* canvas, const Engine::UI::PointerData& data)
{
    // Without a canvas the position passes through unconverted, in panel units.
    return canvas != nullptr ? canvas->Document().PanelToScreen(data.position) : data.position;
}

} // namespace

DiceManager::DiceManager() = default;
DiceManager::~DiceManager() = default;

void DiceManager::Awake()
{
    Instance.Claim(*this);
    registration = std::make_unique<Match::Targets::DiceManager::Registration>(*this);
    Bind();
}

void DiceManager::OnDestroy()
{
    subscriptions.clear();
    registration.reset();
    Instance.Release(*this);
}

void DiceManager::Bind()
{
    if (diceRollPanel == nullptr)
        return;
    // The handlers hold a Ref instead of `this` and look up manager and roller at each event, so
    // an event that comes after either is gone does nothing.
    Engine::Core::Ref<DiceManager> self = this;
    auto forward = [self](void (DiceRoller::*handler)(Engine::Core::Vector2)) {
        return [self, handler](const Engine::UI::PointerData& data) {
            DiceManager* live = self.Get();
            if (live == nullptr)
                return;
            if (DiceRoller* roller = live->diceRoller.Get())
                (roller->*handler)(ToScreen(live->canvas.Get(), data));
        };
    };
    subscriptions.push_back(diceRollPanel->PointerDown.Subscribe(forward(&DiceRoller::OnSwipeStart)));
    subscriptions.push_back(diceRollPanel->PointerMove.Subscribe(forward(&DiceRoller::OnSwipeMove)));
    subscriptions.push_back(diceRollPanel->PointerUp.Subscribe(forward(&DiceRoller::OnSwipeEnd)));
    subscriptions.push_back(diceRollPanel->PointerLeave.Subscribe(forward(&DiceRoller::OnPointerExit)));
    // The panel stays hidden until the first EnableRollButton.
    diceRollPanel->style.display = Engine::UI::Display::None;
}

bool DiceManager::RollPanelShown() const
{
    return diceRollPanel != nullptr && diceRollPanel->style.display != Engine::UI::Display::None;
}

void DiceManager::RollDice(std::optional<int> dice1, std::optional<int> dice2)
{
    Logger::Log("DiceManager | RollDice");
    if (DiceRoller* roller = diceRoller.Get())
        roller->RollDices({dice1, dice2});
}

void DiceManager::EnableRollButton(Engine::Core::Color color)
{
    // Only an ended match refuses the throw; with no controller present the panel still opens.
    if (auto* controller = GameViewManager::Instance.Get(); controller != nullptr && controller->isEnded)
        return;
    Logger::Log("DiceManager | EnableRollButton");
    if (DiceRoller* roller = diceRoller.Get()) {
        roller->SetCanRollDice(true);
        // GameViewManager::ThrowDice sets this flag after sending, so it is cleared for each new
        // throw.
        roller->RequestSent = false;
    }
    if (diceRollPanel != nullptr)
        diceRollPanel->style.display = Engine::UI::Display::Flex;
    if (diceRollPanelText != nullptr)
        diceRollPanelText->style.color = color;
}

void DiceManager::DisableRollButton()
{
    Logger::Log("DiceManager | DisableRollButton");
    if (DiceRoller* roller = diceRoller.Get())
        roller->SetCanRollDice(false);
    if (diceRollPanel != nullptr)
        diceRollPanel->style.display = Engine::UI::Display::None;
}

} // namespace Managers
