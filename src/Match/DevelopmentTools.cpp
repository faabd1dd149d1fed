/*
 * Polls the keyboard for the speed and round-skip shortcuts and slides a side panel open and shut
 * by tweening its width. The width the panel has at Start is kept as the closed width, and
 * openPanelSizeX is the other end of the slide. Skipping a round just writes to the current
 * player's record on the board; the round timer does the ending.
 */
#include "Match/DevelopmentTools.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/ValueTween.h"
#include "Engine/UI/Element.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Player.h"
#include "Match/Managers/GameViewManager.h"
#include "Shell/ConnectionScene.h"

namespace {

using Engine::Platform::Key;

constexpr float PanelSlideSeconds = 0.2f;

Engine::Tween::TweenTarget PanelTarget(const Engine::UI::Element& panel)
{
    return Engine::Tween::TweenTarget(panel.LifeToken().lock());
}

// Ends the current round of a local match at once: the round timer ends a round when its elapsed
// time reaches RoundTime + PauseTime.
void SkipRound()
{
    const auto* controller = Managers::GameViewManager::Instance.Get();
    if (controller == nullptr || !controller->GameBoard())
        return;
    const auto& board = *controller->GameBoard();
    // With a round time of 30 the limit becomes 30 - 120 = -90, which an elapsed time of 0 or more
    // has already passed.
    for (const auto& player : board.Players)
        if (player && player->Index == board.CurrentPlayerIndex)
            player->PauseTime = DevelopmentTools::SkipPauseTime;
}

} // namespace

void DevelopmentTools::Start()
{
    // A panel without an explicit width counts as 0 wide when closed.
    if (developmentPanel != nullptr)
        _closePanelSizeX = developmentPanel->style.width ? developmentPanel->style.width->value : 0.0f;
}

void DevelopmentTools::Update()
{
    const auto& input = Engine::Platform::InputState::Current();
    if (input.GetKeyDown(Key::K))
        Engine::Core::Time::timeScale = FastTimeScale;
    else if (input.GetKeyUp(Key::K))
        Engine::Core::Time::timeScale = 1;
    else if (input.GetKeyUp(Key::S))
        SkipRound();
}

void DevelopmentTools::TogglePanelActive()
{
    _panelActive = !_panelActive;
    Engine::UI::Element* panel = developmentPanel;
    if (panel == nullptr)
        return;
    const auto target = PanelTarget(*panel);
    // A slide still running is stopped first, or two tweens would write the same width. The new
    // one starts from the current width, so a toggle halfway turns back from there.
    Engine::Tween::Kill(target);
    const float to = _panelActive ? openPanelSizeX : _closePanelSizeX;
    Engine::Tween::To<float>(
        target, [panel] { return panel->style.width ? panel->style.width->value : 0.0f; },
        [panel](float width) { panel->style.width = Engine::UI::Px(width); }, to, PanelSlideSeconds);
}

void DevelopmentTools::ResetGame()
{
    Engine::Core::World::Main().LoadScene(ConnectionScene::Name);
}
