/*
 * Turns calls from the match into updates of the display's panels, and the panels' input into
 * calls back to the match controller. Rebuild makes the panels over the elements of one document
 * and DisposePanels drops them; OnEnable and Initialize both go through Rebuild, so values pushed
 * into the panels before it are gone afterwards. Initialize has to come before a match's updates,
 * because it fills the seat cards and gives the race bar its colours and laps. Update calls that
 * reach a panel check first that it exists, and are dropped while there is none. Update steps the
 * turn timer and drifts the footer pattern.
 */
#include "Match/UI/NewUIManager.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/World.h"
#include "GameCore/GameBoard.h"
#include "Link/ClientData.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Targets/CardHand.h"
#include "Match/UI/NewUIManager/BoardPanels.h"
#include "Match/UI/NewUIManager/DocumentLookup.h"
#include "Match/UI/NewUIManager/InputPanels.h"
#include "Match/UI/NewUIManager/SeatPanels.h"
#include "Services/ClientSettings.h"

#include <cmath>

namespace UI {

using Engine::UI::Display;
using Engine::UI::Element;

namespace {

// May be null, so each caller tests the result before using it.
Managers::GameViewManager* Controller() { return Managers::GameViewManager::Instance.Get(); }

// The match as the race bar and the timer see it, read at each call.
MatchFacts CurrentFacts()
{
    MatchFacts facts;
    facts.localSeat = ClientData::InGameIndex;
    facts.sfxVolume = ClientSettings::SfxVolume();
    if (auto* sounds = Managers::SoundManager::Instance.Get())
        facts.muted = sounds->IsMuted;
    // Without a controller the turn flags and localMatchNotStarted keep their false defaults.
    if (auto* controller = Controller()) {
        if (const auto& board = controller->GameBoard())
            facts.localMatchNotStarted = board->GameStatus != GameCore::GameStatus::Started;
        const int turn = controller->CurrentPlayerTurn;
        // The two turn facts are separate tests: this one compares seat numbers and picks the
        // timer's tint, while localTurn compares ids and lets the warning sound play.
        facts.currentTurnIsLocalSeat = turn == ClientData::InGameIndex;
        if (auto* seat = controller->Seat(turn))
            facts.localTurn = ClientData::InGameId && seat->Id == *ClientData::InGameId;
    }
    return facts;
}

// Whether the display's scene has the world to itself. The world's count leaves out scenes that
// are still loading (the game scene while it builds this component) or already unloading (the
// menu once a match from matchmaking starts), so the own scene is counted only once it is loaded.
bool AloneInWorld(const Engine::Core::Component& component)
{
    const Engine::Core::Scene* own = component.gameObject().GetScene();
    // Subtracting an own scene that is still loading would give -1 for an otherwise empty world.
    // As written, 0 - 0 and 1 - 1 count as alone, and 2 - 1 does not.
    const int others = Engine::Core::World::Main().SceneCount() - (own != nullptr && own->IsLoaded() ? 1 : 0);
    return others == 0;
}

} // namespace

// Fills in the default decisions. Each one looks the controller up when it is called, so the
// display can be built before the controller exists and holds no pointer to it.
NewUIManager::NewUIManager()
{
    decisions.SendChat = [](const std::string& message) {
        if (auto* controller = Controller())
            controller->SendChat(message);
    };
    decisions.SelectPiece = [](int index) {
        if (auto* controller = Controller())
            controller->SelectPiece(index);
    };
    decisions.SkipTurn = [] {
        if (auto* controller = Controller())
            controller->SkipTurn();
    };
    decisions.SkipTutorial = [] {
        if (auto* controller = Controller())
            controller->SkipTutorial();
    };
}

// Defined here because the header only forward-declares the panels, and unique_ptr needs their
// complete types to delete them.
NewUIManager::~NewUIManager() = default;

void NewUIManager::Awake()
{
    Instance.Claim(*this);
    registration.emplace(*this);
    if (!AloneInWorld(*this))
        gameObject().SetActive(false);
    // The document starts hidden whether or not the object stays active; Initialize shows it once
    // the scene is alone.
    if (gameUIDocument != nullptr)
        gameUIDocument->Root().style.display = Display::None;
}

void NewUIManager::OnEnable() { Rebuild(); }

void NewUIManager::OnDestroy()
{
    DisposePanels();
    registration.reset();
}

// A display style that was never set counts as Flex, that is, as shown.
bool NewUIManager::Running() const
{
    return IsActiveAndEnabled() && gameUIDocument != nullptr &&
           gameUIDocument->Root().style.display.value_or(Display::Flex) != Display::None;
}

// Leaves every panel pointer null, which the update calls and SeatCard's callers test for.
void NewUIManager::DisposePanels()
{
    _tankSelectionUI.reset();
    _settingsPanel.reset();
    _chatPanel.reset();
    _noSignalPanel.reset();
    _selfProfile.reset();
    for (auto& profile : _profiles)
        profile.reset();
    _progressBar.reset();
    _gameTimer.reset();
    // Points into the document rather than at something owned here, so it is cleared by hand;
    // Update skips the pattern while it is null.
    _bottomPanelPattern = nullptr;
}

// Disposes the old panels even when there is no document, so in that case the display ends up with
// no panels at all. The callbacks capture this, which holds because the display owns the panels.
void NewUIManager::Rebuild()
{
    DisposePanels();
    if (gameUIDocument == nullptr)
        return;
    Element& root = gameUIDocument->Root();
    Element& profiles = Hud::Need(Hud::Need(root, "ProfilesArea"), "Profiles");
    // The seat number is the child's position under "Profiles", so the layout needs one child per
    // seat, in seat order.
    for (std::size_t seat = 0; seat < _profiles.size(); ++seat)
        _profiles[seat] = std::make_unique<ProfileUI>(profiles.ChildAt(seat), static_cast<int>(seat));
    Element& footer = Hud::Need(root, "Footer");
    // Calls through decisions at the moment of the click, so a decision replaced later takes
    // effect without a rebuild. An empty std::function would throw when called, so a replacement
    // must not be empty.
    _selfProfile = std::make_unique<SelfProfileUI>(footer, [this] { decisions.SkipTurn(); });
    _progressBar = std::make_unique<ProgressBarUI>(Hud::Need(Hud::Need(root, "Header"), "ProgressBar"));
    _gameTimer = std::make_unique<GameTimer>(Hud::Need(Hud::Need(footer, "BottomPanel"), "Timer"), timerAudioSource);
    _tankSelectionUI = std::make_unique<TankSelectionUI>(root, [this](int index) { decisions.SelectPiece(index); });
    _settingsPanel = std::make_unique<SettingsPanel>(root, [this] { decisions.SkipTutorial(); });
    _chatPanel = std::make_unique<ChatPanel>(footer, stickers, [this](const std::string& message) { decisions.SendChat(message); });
    _noSignalPanel = std::make_unique<NoSignalPanel>(
        Hud::Need(Hud::Need(Hud::Need(footer, "BottomPanel"), "TankPreviewFrame"), "Noise"), noiseFrames);
    _bottomPanelPattern = &Hud::Need(Hud::Need(footer, "PatternMask"), "Pattern");
    // Picks a random drift direction in degrees and converts it to radians. The vector has length
    // 10, so the pattern moves 10 units a second: 90 degrees gives about (0, 10).
    const auto angle = static_cast<float>(Engine::Core::CosmeticRandom::Range(0, 360)) * 3.14159265f / 180.0f;
    _bottomPanelMoveDirection = {std::cos(angle) * 10.0f, std::sin(angle) * 10.0f};
}

void NewUIManager::Initialize(const std::vector<Managers::PlayerViewManager*>& players, int levelTotalCycles,
                              int levelTilesCount)
{
    if (AloneInWorld(*this)) {
        if (gameUIDocument != nullptr)
            gameUIDocument->Root().style.display = Display::Flex;
        // Created behind the menu (matchmaking), the display switched itself off; the match now
        // has the world to itself. Switching on rebuilds once; the rebuild below is the real one.
        if (!gameObject().ActiveSelf())
            gameObject().SetActive(true);
    }
    Rebuild();
    // The panels used below exist only if Rebuild found a document.
    if (gameUIDocument == nullptr)
        return;
    std::vector<Engine::Core::Color> colors;
    for (std::size_t seat = 0; seat < _profiles.size(); ++seat) {
        Managers::PlayerViewManager* player = seat < players.size() ? players[seat] : nullptr;
        ProfileUI& card = *_profiles[seat];
        // A seat past the end of the list, a null entry and a player who is not in the game are
        // treated alike: the card is hidden and adds no colour to the race bar.
        if (player == nullptr || !player->IsInGame) {
            card.SetVisible(false);
            continue;
        }
        card.SetVisible(true);
        card.SetProfileData(player->Name, player->ColorRGB);
        card.SetMaxHealth(4);
        card.UpdateHealth(0);
        colors.push_back(player->ColorRGB);
        // The local user is recognised by id, and only their colour goes to the footer and the
        // tank choice. If no id is set, both keep the look they were built with.
        if (ClientData::InGameId && player->Id == *ClientData::InGameId) {
            _selfProfile->SetBottomPanelColor(Utilities::Extensions::Saturate(player->ColorRGB, 0.9f));
            _tankSelectionUI->SetTanksColor(player->Color, tankRenders);
        }
    }
    _selfProfile->SetMaxHealth(4);
    // Kept here as well as in the race bar, so that AddExtraCycle can raise the lap count and pass
    // the same tile count again.
    _levelCycles = levelTotalCycles;
    _levelTiles = levelTilesCount;
    _progressBar->SetPlayersColors(colors);
    _progressBar->SetTotalCycles(levelTotalCycles, levelTilesCount);
}

void NewUIManager::Update()
{
    // The facts are read anew for each step, so a change of turn or of the mute setting reaches
    // the timer on the next frame.
    if (_gameTimer)
        _gameTimer->Step(Engine::Core::Time::deltaTime, CurrentFacts());
    if (_bottomPanelPattern != nullptr) {
        // The offset is scaled by the frame time, so the speed does not depend on the frame rate.
        // Rebuild does not reset it: the pattern goes on from where it was, in a new direction.
        _bottomPanelPatternX += _bottomPanelMoveDirection.x * Engine::Core::Time::deltaTime;
        _bottomPanelPatternY += _bottomPanelMoveDirection.y * Engine::Core::Time::deltaTime;
        _bottomPanelPattern->style.backgroundPositionX = _bottomPanelPatternX;
        _bottomPanelPattern->style.backgroundPositionY = _bottomPanelPatternY;
    }
}

NewUIManager::ProfileUI* NewUIManager::Profile(int seat) const { return SeatCard(seat); }

// Gives nullptr for an index outside the seats, such as -1, and also while the panels are
// disposed.
NewUIManager::ProfileUI* NewUIManager::SeatCard(int playerIndex) const
{
    if (playerIndex < 0 || playerIndex >= static_cast<int>(_profiles.size()))
        return nullptr;
    return _profiles[static_cast<std::size_t>(playerIndex)].get();
}

// Compares ids rather than seat numbers; an unknown seat, no controller or no local id all give
// false.
bool NewUIManager::IsLocalSeat(int playerIndex) const
{
    auto* controller = Controller();
    auto* seat = controller != nullptr ? controller->Seat(playerIndex) : nullptr;
    return seat != nullptr && ClientData::InGameId && seat->Id == *ClientData::InGameId;
}

void NewUIManager::ShowChat(int playerIndex, const std::string& message, float duration)
{
    Managers::SoundManager::PlaySound("TankEmote", 1);
    // A plain text never reaches the sticker search. The card gets the message as well as the
    // sticker pointer, which is null for text.
    const Sticker* sticker = message.starts_with("s_") ? FindSticker(stickers, message) : nullptr;
    if (auto* card = SeatCard(playerIndex))
        card->ShowChat(message, duration, sticker);
}

// Goes over all the cards so that the previous seat's mark is cleared too; an index that matches
// no seat, such as -1, clears them all.
void NewUIManager::SetTurn(int playerIndex)
{
    for (std::size_t seat = 0; seat < _profiles.size(); ++seat)
        if (_profiles[seat])
            _profiles[seat]->SetTurn(static_cast<int>(seat) == playerIndex);
}

void NewUIManager::OnPieceTurn(int playerIndex, int cycleCount)
{
    if (_progressBar)
        _progressBar->OnPieceCycle(playerIndex, cycleCount);
}

void NewUIManager::UpdateProgressBar(const std::vector<int>& playersPositions)
{
    if (_progressBar)
        _progressBar->UpdateProgressBar(playersPositions, CurrentFacts());
}

// Laps already captured survive, since SetTotalCycles only lengthens their list. Going from 5 to 6
// laps, the bar drops the first lap and shows laps 2 to 6.
void NewUIManager::AddExtraCycle()
{
    ++_levelCycles;
    if (_progressBar)
        _progressBar->SetTotalCycles(_levelCycles, _levelTiles);
}

void NewUIManager::TimerStart(float time)
{
    if (_gameTimer)
        _gameTimer->StartTimer(time);
}

void NewUIManager::TimerAddPauseTime(float time)
{
    if (_gameTimer)
        _gameTimer->AddPauseTime(time);
}

void NewUIManager::TimerStopSound()
{
    if (_gameTimer)
        _gameTimer->StopTimerSound();
}

void NewUIManager::SetChatMenActive(bool status)
{
    if (_chatPanel)
        _chatPanel->TogglePanel(status);
}

void NewUIManager::SetTankSelectionPanel(bool status)
{
    if (_tankSelectionUI)
        _tankSelectionUI->SetVisibility(status);
}

void NewUIManager::SetTankType(int playerIndex, std::optional<GameCore::Shared::PieceType> type)
{
    auto* card = SeatCard(playerIndex);
    if (card == nullptr)
        return;
    using GameCore::Shared::PieceType;
    // Stays null when no type is given, as an empty optional equals none of the types below.
    const Engine::UI::Sprite* icon = nullptr;
    // Chosen by name because the icons are ordered regular, fast, big while PieceType runs
    // regular, big, fast; using the enum value as an index would swap the last two.
    if (type == PieceType::RegularTank)
        icon = &tankIcons[0];
    else if (type == PieceType::FastTank)
        icon = &tankIcons[1];
    else if (type == PieceType::BigTank)
        icon = &tankIcons[2];
    card->SetTankType(icon);
}

// The seat's card is updated for any player, but the footer and the card hand only for the local
// user, whose gems they reflect.
void NewUIManager::UpdateGems(int playerIndex, int gems)
{
    if (auto* card = SeatCard(playerIndex))
        card->UpdateGems(gems);
    if (!IsLocalSeat(playerIndex))
        return;
    if (_selfProfile)
        _selfProfile->UpdateGems(gems);
    // Does not depend on the footer, so the hand's costs follow the gems even while the panels are
    // disposed.
    if (auto* hand = Match::Targets::CardManager::Get())
        hand->UpdateCardsCost(gems);
}

void NewUIManager::UpdateGemsMultiplier(int playerIndex, float multiplier)
{
    if (auto* card = SeatCard(playerIndex))
        card->UpdateGemsMultiplier(multiplier);
    if (_selfProfile && IsLocalSeat(playerIndex))
        _selfProfile->UpdateGemsMultiplier(multiplier);
}

void NewUIManager::UpdateHealth(int playerIndex, int health)
{
    if (auto* card = SeatCard(playerIndex))
        card->UpdateHealth(health);
    if (_selfProfile && IsLocalSeat(playerIndex))
        _selfProfile->UpdateHealth(health);
}

void NewUIManager::SetMaxHealth(int playerIndex, int maxHealth)
{
    if (auto* card = SeatCard(playerIndex))
        card->SetMaxHealth(maxHealth);
    if (_selfProfile && IsLocalSeat(playerIndex))
        _selfProfile->SetMaxHealth(maxHealth);
}

void NewUIManager::SetNoSignal(bool status)
{
    if (_noSignalPanel)
        _noSignalPanel->SetActive(status);
}

void NewUIManager::SetSkipTurnButtonActive(bool status)
{
    if (skipTurnButton != nullptr)
        skipTurnButton->SetActive(status);
}

// The lists are not stored here: with no chat panel they are dropped, and after a rebuild they
// have to be sent again.
void NewUIManager::SetChatItems(const std::vector<std::string>& texts, const std::vector<std::string>& stickerIds)
{
    if (_chatPanel)
        _chatPanel->UpdateItems(texts, stickerIds);
}

void NewUIManager::EnableSkipTutorialButton()
{
    if (_settingsPanel)
        _settingsPanel->EnableSkipTutorialButton();
}

} // namespace UI
