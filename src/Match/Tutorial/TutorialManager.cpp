/*
 * Moves a player through the lessons by keeping one current panel index and one round count, and
 * changing them as hub events and taps arrive. Initialize slows the match's timers, changes the
 * animation speed and subscribes the handlers; each handler tests the index and moves on through
 * ShowPanel or HideCurrentPanel. A panel hidden without a follower stays the current one, so the
 * next rule can still start from it. Dispose drops the subscriptions and gives the speed back, at
 * the match's end and again on destruction.
 */
#include "Match/Tutorial/TutorialManager.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Json/Json.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Element.h"
#include "GameCore/GameBoard.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "Link/Brisko/Core/WebSocketClient.h"
#include "Link/ClientData.h"
#include "Link/Managers/ClientEventManager.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Targets/Dice.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Services/Utilities/PreferenceKeys.h"

#include <exception>

namespace Tutorial {

namespace {

using GameCore::Shared::Models::RoundActions::RoundAction;
using Utilities::Extensions;

// Seconds from the match start to the first panel, from a damage to panel 7 and from the sixth
// round to panel 3.
constexpr float FirstPanelDelay = 4;
constexpr float DamagePanelDelay = 1;
constexpr float CardsPanelDelay = 2;
// The round count at which the card lesson begins.
constexpr int CardLessonRound = 6;

// Looked up afresh on each call, so no pointer to a controller is kept between events. Null means
// there is no controller or that it has no hub.
Managers::ClientEventManager* Hub()
{
    auto* controller = Managers::GameViewManager::Instance.Get();
    return controller != nullptr ? controller->ListenerEvents() : nullptr;
}

// The raw pointer does not own the board: use it within the call and do not store it.
GameCore::GameBoard* Board()
{
    auto* controller = Managers::GameViewManager::Instance.Get();
    return controller != nullptr ? controller->GameBoard().get() : nullptr;
}

} // namespace

// ---- TutorialPanel ----

void TutorialPanel::ShowPanel()
{
    try {
        gameObject().SetActive(true);
    } catch (const std::exception& error) {
        Logger::LogWarning(std::string("TutorialPanel | ShowPanel | ") + error.what());
    }
}

void TutorialPanel::HidePanel()
{
    try {
        gameObject().SetActive(false);
    } catch (const std::exception& error) {
        Logger::LogWarning(std::string("TutorialPanel | HidePanel | ") + error.what());
    }
}

bool TutorialPanel::IsShown() const { return gameObject().ActiveSelf(); }

// ShowPanel and HidePanel switch only the object; the drawn content follows through these two
// hooks, and so stays in step when something else switches the object.
void TutorialPanel::OnEnable() { SetContentShown(true); }

void TutorialPanel::OnDisable() { SetContentShown(false); }

void TutorialPanel::SetContentShown(bool shown)
{
    if (content != nullptr)
        content->style.display = shown ? Engine::UI::Display::Flex : Engine::UI::Display::None;
}

// ---- TutorialManager ----

TutorialManager::TutorialManager()
    : registration(std::make_unique<Match::Targets::TutorialManager::Registration>(*this))
{
}

TutorialManager::~TutorialManager() = default;

void TutorialManager::SetActive(bool active) { gameObject().SetActive(active); }

void TutorialManager::Initialize()
{
    // Only the first call saves the factor. A second Initialize before RestoreSpeed would
    // otherwise save 0.84 as the earlier speed, and the real one would be lost.
    if (!speedBefore)
        speedBefore = GameCore::Shared::GameSettings::GameSpeedMultiplier;
    GameCore::Shared::GameSettings::GameSpeedMultiplier = SpeedMultiplier;
    if (GameCore::GameBoard* board = Board()) {
        if (board->GameSettings) {
            board->GameSettings->RoundTime = RoundTime;
            board->GameSettings->GameStartingTime = StartingTime;
        }
        // The first seat has a round time of its own, which the change to the board's settings
        // does not touch.
        if (!board->Players.empty() && board->Players.front())
            board->Players.front()->RoundTime = RoundTime;
    }
    if (auto* sounds = Managers::SoundManager::Instance.Get())
        sounds->SetMute(false);
    // Without a hub the subscription waits until there is one; Subscribe then looks it up itself.
    if (Hub() != nullptr)
        Subscribe();
    else
        Extensions::When(this, [] { return Hub() != nullptr; }, [this] { Subscribe(); });
}

void TutorialManager::Subscribe()
{
    Managers::ClientEventManager* hub = Hub();
    if (hub == nullptr)
        return;
    // Cleared first so that a repeated Initialize does not leave two handlers per event, which
    // would count every round twice.
    handlers.Clear();
    handlers += hub->OnServerInitialize.Subscribe([this](const auto& data) { HandleOnServerInitialize(data); });
    handlers += hub->OnRoundPlayed.Subscribe([this](const auto& data) { HandleOnRoundPlayed(data); });
    handlers += hub->OnDiceRollAvailable.Subscribe([this](const auto& data) { HandleOnDiceRollAvailable(data); });
    handlers += hub->OnDiceRoll.Subscribe([this](const auto& data) { HandleOnDiceRoll(data); });
    handlers += hub->OnTurnChange.Subscribe([this](const auto& data) { HandleOnTurnChange(data); });
    handlers += hub->OnCardUsed.Subscribe([this](const auto& data) { HandleOnCardUsed(data); });
    handlers += hub->OnGameEnded.Subscribe([this](const auto& data) { HandleOnGameEnded(data); });
}

void TutorialManager::Dispose()
{
    // The subscriptions are the hub's events': they end with the hub, or here.
    handlers.Clear();
    RestoreSpeed();
}

void TutorialManager::RestoreSpeed()
{
    if (speedBefore)
        GameCore::Shared::GameSettings::GameSpeedMultiplier = *speedBefore;
    // Emptied so that a second call cannot write an old factor over one set since, and so that the
    // next Initialize saves afresh.
    speedBefore.reset();
}

void TutorialManager::OnDestroy()
{
    Dispose();
    // Given up here instead of waiting for the destructor, so callers stop finding the overlay
    // once it is destroyed.
    registration.reset();
}

// An index outside the list gives null, which covers -1 before the first panel and, with nine
// panels, the 9 that HideCurrentPanel asks for after the last.
TutorialPanel* TutorialManager::Panel(int index) const
{
    if (index < 0 || index >= static_cast<int>(panels.size()))
        return nullptr;
    return panels[static_cast<std::size_t>(index)].Get();
}

void TutorialManager::ShowPanel(int index)
{
    Logger::Log(GameCore::FormatLog("TutorialManager | ShowPanel | Current: {0}", _currentPanelIndex));
    if (TutorialPanel* shown = Panel(_currentPanelIndex))
        shown->HidePanel();
    // The index moves even if no panel stands at it, because the event rules go by the index and
    // not by what is visible.
    _currentPanelIndex = index;
    if (TutorialPanel* next = Panel(index))
        next->ShowPanel();
}

// Hides the current panel and lets the next one follow only if it is flagged. Without that flag
// the index stays: panel 1, hidden by a roll, is still 1 when a destroyed tank later calls for
// panel 2.
void TutorialManager::HideCurrentPanel()
{
    TutorialPanel* current = Panel(_currentPanelIndex);
    if (current == nullptr)
        return;
    current->HidePanel();
    if (TutorialPanel* next = Panel(_currentPanelIndex + 1); next != nullptr && next->showAfterPrevious)
        ShowPanel(_currentPanelIndex + 1);
}

// Without a board the answer is no, so the rules tied to the local seat do nothing.
bool TutorialManager::LocalSeatsRound()
{
    const GameCore::GameBoard* board = Board();
    return board != nullptr && board->CurrentPlayerIndex == ClientData::InGameIndex;
}

void TutorialManager::DisableRollButton()
{
    if (auto* dice = Match::Targets::DiceManager::Get())
        dice->DisableRollButton();
}

// ---- the panel rules ----

void TutorialManager::HandleOnServerInitialize(const GameCore::Shared::DTO::GameData&)
{
    // A delayed action of this component: it does not run once the overlay is gone.
    Extensions::After(this, FirstPanelDelay, [this] { ShowPanel(0); });
}

void TutorialManager::HandleOnDiceRollAvailable(const GameCore::Shared::DTO::DiceRollAvailableData&)
{
    if (_currentPanelIndex == 0)
        ShowPanel(1);
    // Panel 2 is still current here when the sixth round belonged to another seat, since
    // HandleOnRoundPlayed brings panel 3 only in the local seat's round. The roll held back here
    // is offered again by the tap on panel 5.
    if (_roundCount == CardLessonRound && _currentPanelIndex == 2) {
        DisableRollButton();
        ShowPanel(4);
    }
}

void TutorialManager::HandleOnDiceRoll(const GameCore::Shared::DTO::DiceRollData&)
{
    // The count is of rounds already reported, so a roll before the first report finds 0 and
    // leaves panel 1 up.
    if (_currentPanelIndex == 1 && _roundCount == 1)
        HideCurrentPanel();
}

// Gathers the round's actions into three flags before applying any rule, so several actions of one
// kind move the panels once. The count goes up for every seat's round, ahead of the seat check.
void TutorialManager::HandleOnRoundPlayed(const GameCore::Shared::RoundActionTexts& data)
{
    ++_roundCount;
    bool damage = false;
    bool destroy = false;
    bool cycle = false;
    for (const auto& text : data) {
        // Each text has its own try block: one that cannot be read is logged and the others still
        // count.
        try {
            const auto action = Engine::Json::Read<GameCore::Shared::Models::RoundActions::RoundActionData>(
                text, Engine::Json::KeyMatch::IgnoreCase);
            damage = damage || action.Action == RoundAction::PieceDamage;
            destroy = destroy || action.Action == RoundAction::PieceDestroy;
            cycle = cycle || action.Action == RoundAction::PieceCycle;
        } catch (const std::exception& error) {
            Logger::LogWarning(std::string("TutorialManager | HandleOnRoundPlayed | ") + error.what());
        }
    }
    // Stands before the seat check because damage counts in any seat's round. The index remains 6
    // during the wait, so a lap in this same round does not lead on to panel 8.
    if (damage && _currentPanelIndex == 6)
        Extensions::After(this, DamagePanelDelay, [this] { ShowPanel(7); });
    if (!LocalSeatsRound())
        return;
    if (_currentPanelIndex == 2 && _roundCount == CardLessonRound) {
        Extensions::After(this, CardsPanelDelay, [this] { ShowPanel(3); });
        return;
    }
    // One lap moves one step: from 5 the index becomes 6, which the second test does not match.
    if (cycle) {
        if (_currentPanelIndex == 5)
            ShowPanel(6);
        if (_currentPanelIndex == 7)
            ShowPanel(8);
    }
    if (destroy && _currentPanelIndex == 1)
        ShowPanel(2);
}

void TutorialManager::HandleOnTurnChange(const GameCore::Shared::DTO::TurnChangeData& data)
{
    if (data.PlayerIndex != ClientData::InGameIndex || _currentPanelIndex != 3)
        return;
    // After the controller's own turn-change handling, which offers the roll.
    Extensions::AfterEndOfFrame(this, [] { DisableRollButton(); });
    // Shown at once although the button is disabled only at the end of the frame. A roll offer
    // arriving after this finds index 4, which HandleOnDiceRollAvailable leaves alone.
    ShowPanel(4);
}

void TutorialManager::HandleOnCardUsed(const GameCore::Shared::DTO::CardUsedData&)
{
    if (_currentPanelIndex == 4)
        HideCurrentPanel();
}

void TutorialManager::HandleOnGameEnded(const GameCore::Shared::DTO::GameEndedData&)
{
    // Without a client the message is skipped, but the preference is still written and the speed
    // still given back.
    if (auto* client = Brisko::Core::WebSocketClient::Instance.Get())
        client->Send(GameCore::Shared::ListenerKeys::SetTutorialAsCompleted, std::string());
    Engine::Storage::Preferences::Current().Set(Utilities::PreferenceKeys::Tutorial, 1);
    Dispose();
}

// ---- taps ----

void TutorialManager::Update()
{
    // Reads the pointer directly, so a press anywhere on the screen counts as a tap.
    if (Engine::Platform::InputState::Current().PointerDownThisFrame())
        OnTap();
}

void TutorialManager::OnTap()
{
    TutorialPanel* current = Panel(_currentPanelIndex);
    // A hidden panel stays current but must not react; otherwise every later tap at index 5 would
    // offer the roll again.
    if (current == nullptr || !current->IsShown())
        return;
    if (current->tapToSkip) {
        Logger::Log("TutorialManager | OnClick Skip");
        HideCurrentPanel();
    }
    // The index is read again after the hiding. Panel 0 without a follower is still 0 and ends the
    // start delay, while a skipped panel 4 that brought 5 offers the roll with the same tap.
    if (_currentPanelIndex == 0) {
        if (GameCore::GameBoard* board = Board())
            board->CancelStartingDelay();
    }
    // The roll is offered only while the local seat may throw: on another seat's turn the panel
    // would otherwise let the user throw out of turn.
    if (_currentPanelIndex == 5 && LocalSeatsRound()) {
        auto* controller = Managers::GameViewManager::Instance.Get();
        auto* seat = controller != nullptr ? controller->Seat(ClientData::InGameIndex) : nullptr;
        auto* dice = Match::Targets::DiceManager::Get();
        if (seat != nullptr && dice != nullptr)
            dice->EnableRollButton(seat->ColorRGB);
    }
}

} // namespace Tutorial
