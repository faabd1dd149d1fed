/*
 * Runs a match on the client: events from the hub become changes to seats, tanks, board, HUD,
 * cards and camera, and the user's choices go out through the same hub as JSON actions.
 * StartController creates the hub and subscribes to it; CreateOfflineGame then joins a local board
 * to it, and in a match without a local board gameBoard stays empty. CurrentPlayerTurn, set at a
 * turn change, decides which seat may act. Screen parts are reached through slots that may be
 * empty, so they are checked before use.
 */
#include "Match/Managers/GameViewManager.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Storage/Preferences.h"
#include "GameCore/GameBoard.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/ServerInitializer.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/Models/Level.h"
#include "GameCore/Shared/Models/PlayerActionDataModels.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "GameCore/Shared/SettingsPatcher.h"
#include "Link/ClientData.h"
#include "Link/Managers/ClientEventManager.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/RoundActionPlayer.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Misc/BackgroundMusic.h"
#include "Match/Misc/Pointer.h"
#include "Match/Targets/CardHand.h"
#include "Match/Targets/ClickHandling.h"
#include "Match/Targets/Dice.h"
#include "Match/Targets/EndScreen.h"
#include "Match/Targets/HeadsUpDisplay.h"
#include "Match/Targets/Tutorial.h"
#include "Match/Views/GameBoardView.h"
#include "Match/Views/Prizes/CrystalRewardView.h"
#include "Match/Views/Prizes/PrizeView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Services/Utilities/PreferenceKeys.h"

#include <algorithm>
#include <exception>

namespace Managers {

namespace {

namespace DTO = GameCore::Shared::DTO;
namespace Actions = GameCore::Shared::Models::PlayerActionDataModels;
namespace Targets = Match::Targets;
using GameCore::FormatLog;

// Compared with LevelName both to find the level in StartTutorial and to switch on tutorial
// behaviour in CreateOfflineGame, so a renamed level has to be changed here too.
constexpr const char* TutorialLevelName = "Tutorial";

// Null while no HUD is registered. Callers test the result each time and do not keep the pointer,
// because the slot can change between two events.
Targets::IHeadsUpDisplay* Hud() { return Targets::HeadsUpDisplay::Get(); }

void DisableRollButton()
{
    if (auto* dice = Targets::DiceManager::Get())
        dice->DisableRollButton();
}

void PlaySound(const std::string& tag) { SoundManager::PlaySound(tag, 1); }

void PlayMatchMusic()
{
    if (auto* music = Misc::BackgroundMusic::Instance.Get())
        music->Play();
}

const char* PieceTypeName(GameCore::Shared::PieceType type)
{
    switch (type) {
    case GameCore::Shared::PieceType::RegularTank: return "RegularTank";
    case GameCore::Shared::PieceType::BigTank: return "BigTank";
    case GameCore::Shared::PieceType::FastTank: return "FastTank";
    }
    // Reached only by a value outside the cases above. The names are used in log lines alone, so
    // an unknown type is printed and does not stop the handler.
    return "Unknown";
}

// Puts the separator before each item but the first: three items with "," give "a,b,c", a single
// item has no separator, and an empty list gives an empty string.
template <class Items, class Text>
std::string Join(const Items& items, std::string_view separator, Text&& text)
{
    std::string out;
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            out += separator;
        first = false;
        out += text(item);
    }
    return out;
}

// A die without a value becomes empty text, so HandleOnDiceRoll logs a first die of 4 alone as "[4
// , ]".
std::string OptionalText(const std::optional<int>& value) { return value ? std::to_string(*value) : std::string(); }

void LogFailure(const char* what, const std::exception& error)
{
    Logger::LogError(std::string(what) + " | " + error.what());
}

// Wraps a handler so that its failure is logged and goes no further than the hub's raise.
template <class... Args>
auto Guarded(GameViewManager* self, const char* name, void (GameViewManager::*handler)(Args...))
{
    // `self` is a plain pointer, so the wrapper is valid only while the controller lives;
    // OnDestroy and DisposeGame clear the subscriptions for that reason. `name` is kept as a
    // pointer as well and must outlive the subscription, which string literals do. Only exceptions
    // derived from std::exception are caught.
    return [self, name, handler](Args... args) {
        try {
            (self->*handler)(args...);
        } catch (const std::exception& error) {
            LogFailure(name, error);
        }
    };
}

} // namespace

GameViewManager::GameViewManager() = default;
// Defined here, where RoundActionPlayer is a complete type, which destroying the unique_ptr
// elements of roundPlayers requires.
GameViewManager::~GameViewManager() = default;

// Null until StartController has added the hub.
ClientEventManager* GameViewManager::ListenerEvents() const { return listenerEvents.Get(); }

// ---- life ----

void GameViewManager::Start() { StartController(); }

void GameViewManager::StartController()
{
    // CreateOfflineGame may get here before Start does. The flag makes the second call do nothing;
    // otherwise a second hub would be added and each handler subscribed again.
    if (started)
        return;
    started = true;
    // The target frame rate of 60 belongs to the app's frame pacer (Platform::WindowOptions).
    listenerEvents = &gameObject().AddComponent<ClientEventManager>();
    // Subscribe dereferences listenerEvents, so the hub has to be added first. The instance and
    // the match controller slot are filled last, when the handlers are already in place.
    Subscribe();
    Instance.Claim(*this);
    registration = std::make_unique<Listeners::Targets::Target<Listeners::Targets::IMatchController>::Registration>(*this);
}

// Each hub event is bound to the handler of its name, in the hub's order.
void GameViewManager::Subscribe()
{
    ClientEventManager& hub = *listenerEvents;
    subscriptions += hub.OnServerInitialize.Subscribe(Guarded(this, "HandleOnServerInitialize", &GameViewManager::HandleOnServerInitialize));
    subscriptions += hub.OnDiceRollAvailable.Subscribe(Guarded(this, "HandleOnDiceRollAvailable", &GameViewManager::HandleOnDiceRollAvailable));
    subscriptions += hub.OnDiceRoll.Subscribe(Guarded(this, "HandleOnDiceRoll", &GameViewManager::HandleOnDiceRoll));
    subscriptions += hub.OnRoundCompleted.Subscribe(Guarded(this, "HandleOnRoundCompleted", &GameViewManager::HandleOnRoundCompleted));
    subscriptions += hub.OnTurnChange.Subscribe(Guarded(this, "HandleOnTurnChange", &GameViewManager::HandleOnTurnChange));
    subscriptions += hub.OnDicePlayed.Subscribe(Guarded(this, "HandleOnDicePlayed", &GameViewManager::HandleOnDicePlayed));
    subscriptions += hub.OnRoundPlayed.Subscribe(Guarded(this, "HandleOnRoundPlayed", &GameViewManager::HandleOnRoundPlayed));
    subscriptions += hub.OnTurnTimeout.Subscribe(Guarded(this, "HandleOnTurnTimeout", &GameViewManager::HandleOnTurnTimeout));
    subscriptions += hub.OnPauseTimeAdded.Subscribe(Guarded(this, "HandleOnPauseTimeAdded", &GameViewManager::HandleOnPauseTimeAdded));
    subscriptions += hub.OnPieceSelection.Subscribe(Guarded(this, "HandleOnPieceSelection", &GameViewManager::HandleOnPieceSelection));
    subscriptions += hub.OnPieceSelected.Subscribe(Guarded(this, "HandleOnPieceSelected", &GameViewManager::HandleOnPieceSelected));
    subscriptions += hub.OnCardUsed.Subscribe(Guarded(this, "HandleOnCardUsed", &GameViewManager::HandleOnCardUsed));
    subscriptions += hub.OnGameEnded.Subscribe(Guarded(this, "HandleOnGameEnded", &GameViewManager::HandleOnGameEnded));
    subscriptions += hub.OnExtraTargetCycleAdded.Subscribe(Guarded(this, "OnExtraTargetCycleAdded", &GameViewManager::OnExtraTargetCycleAdded));
    subscriptions += hub.OnChat.Subscribe(Guarded(this, "HandleOnChat", &GameViewManager::HandleOnChat));
    subscriptions += hub.OnSetChatItems.Subscribe(Guarded(this, "HandleOnSetChatItems", &GameViewManager::HandleOnSetChatItems));
    subscriptions += hub.OnAddCards.Subscribe(Guarded(this, "HandleOnAddCards", &GameViewManager::HandleOnAddCards));
    subscriptions += hub.OnTurnSkip.Subscribe(Guarded(this, "HandleOnTurnSkip", &GameViewManager::HandleOnTurnSkip));
}

void GameViewManager::Update()
{
    // Finished round players are removed here, from outside, so a player never has to delete
    // itself while its own code is running. Until the next frame a finished one can still be in
    // the list.
    std::erase_if(roundPlayers, [](const std::unique_ptr<RoundActionPlayer>& player) { return player->Done(); });

    // Development keys of a local match.
    if (!gameBoard)
        return;
    using Engine::Platform::Key;
    const auto& input = Engine::Platform::InputState::Current();
    // The position in the array gives the number: Keypad4 is entry 3 and sets DiceCheat to 4.
    constexpr std::array<Key, 6> keypad{Key::Keypad1, Key::Keypad2, Key::Keypad3, Key::Keypad4, Key::Keypad5, Key::Keypad6};
    for (std::size_t i = 0; i < keypad.size(); ++i)
        if (input.GetKeyDown(keypad[i]))
            gameBoard->DiceCheat = static_cast<int>(i) + 1;
    // M copies the first player's gems to the second player's piece on the board. Both pieces must
    // exist, and before a tank is selected they may not.
    if (input.GetKeyDown(Key::M) && gameBoard->Players.size() >= 2) {
        auto& from = gameBoard->Players[0]->Piece;
        auto& to = gameBoard->Players[1]->Piece;
        if (from && to)
            to->Gems = from->Gems;
    }
}

void GameViewManager::OnDestroy()
{
    // Unsubscribing comes first, so nothing the hub raises during the rest of the teardown, such
    // as while the board is disposed, reaches a handler of this controller.
    subscriptions.Clear();
    registration.reset();
    roundPlayers.clear();
    // Empty in a match without a local board, and also after DisposeGame, which resets it; the
    // board is therefore disposed once.
    if (gameBoard) {
        gameBoard->Dispose();
        gameBoard.reset();
    }
    Instance.Release(*this);
}

// ---- lookups and helpers ----

PlayerViewManager* GameViewManager::Seat(int index) const
{
    // Negative indexes are expected: ClientData::InGameIndex is -1 after DisposeGame. They give
    // null like an index past the end, so callers test only the result.
    if (index < 0 || index >= static_cast<int>(Players.size()))
        return nullptr;
    return Players[static_cast<std::size_t>(index)].Get();
}

PlayerViewManager* GameViewManager::EventSeat(int index, const char* handler) const
{
    PlayerViewManager* seat = Seat(index);
    // Null covers two cases, an index outside Players and a seat whose reference is empty.
    // Handlers that expect a valid seat use this lookup for the warning; those where a missing
    // seat is normal call Seat.
    if (seat == nullptr)
        Logger::LogWarning(FormatLog("{0} | Player[{1}] is not a seat of this scene", handler, index));
    return seat;
}

Engine::Core::RoutineHandle GameViewManager::Later(float seconds, const char* what, std::function<void()> action)
{
    // A negative delay is raised to 0. `what` is stored as a pointer and read when the timer
    // fires, so pass a string literal, not the text of a temporary string. A failing action is
    // logged here because the caller has long returned and its own try block no longer covers it.
    return Utilities::Extensions::After(this, std::max(seconds, 0.0f), [what, action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& error) {
            LogFailure(what, error);
        }
    });
}

void GameViewManager::SetSkipTurnButtonActive(bool active)
{
    if (auto* hud = Hud())
        hud->SetSkipTurnButtonActive(active);
}

// ---- local match ----

void GameViewManager::CreateOfflineGame(const GameCore::Shared::Models::Level& level, int playerCount, int botsCount)
{
    // The hub is needed below, and this method may be called before the component's Start has run.
    StartController();
    gameBoard = ServerInitializer::InitializeServer(level, playerCount, botsCount, ClientData::DisplayName.value_or(""));

    // The link goes both ways: the board's events reach the hub, and the hub gets the board's
    // event manager. Both are set before StartGame, so the events raised while the game starts
    // already find their listener.
    gameBoard->EventManager->SetListenerEvents(listenerEvents.Get());
    listenerEvents->EventManager = gameBoard->EventManager;
    listenerEvents->IsOnlineGame = false;

    // A match of computer players alone on the tutorial's level (the demo behind the menu that a
    // new user's login names) teaches nobody: no overlay, no skip button, no completion report.
    isTutorial = level.LevelName == TutorialLevelName && playerCount > 0;
    if (isTutorial) {
        if (auto* hud = Hud())
            hud->EnableSkipTutorialButton();
        if (auto* tutorial = Targets::TutorialManager::Get()) {
            tutorial->SetActive(true);
            tutorial->Initialize();
        }
    }

    // These lists are handed to the HUD already split into texts and stickers, so they do not pass
    // through HandleOnSetChatItems, which sorts a mixed list by prefix.
    Later(1, "CreateOfflineGame | SetChatItems", [] {
        if (auto* hud = Hud())
            hud->SetChatItems({"سلام", "عالی بود", "تمومش کن!", "فقط همین؟"}, {"s_star", "s_sad", "s_cry"});
    });

    // Comes last because the events of the starting game run handlers that read gameBoard and
    // isTutorial.
    gameBoard->StartGame();
}

void GameViewManager::StartTutorial()
{
    const auto& levels = GameCore::Shared::LevelManager::Levels();
    const auto tutorial = std::find_if(levels.begin(), levels.end(),
                                       [](const auto& level) { return level.LevelName == TutorialLevelName; });
    // Without the level nothing is started: no board is made and the music stays as it was.
    if (tutorial == levels.end()) {
        Logger::LogError("StartTutorial | no level named Tutorial");
        return;
    }
    // One person and one computer player. The count of 1 person is what makes CreateOfflineGame
    // treat the match as a tutorial, since it asks for more than 0.
    CreateOfflineGame(*tutorial, 1, 1);
    // HandleOnServerInitialize starts the music only for a match without a local board, so a
    // tutorial has to start it itself.
    PlayMatchMusic();
}

void GameViewManager::SkipTutorial()
{
    // Only a local board can be ended from here; without one the call does nothing.
    if (gameBoard)
        gameBoard->ForceEndGame(0);
}

void GameViewManager::DisposeGame()
{
    // Does the work of OnDestroy at once instead of waiting for the object to be destroyed. From
    // here on no hub event reaches the controller, and the slots no longer lead to it.
    subscriptions.Clear();
    registration.reset();
    Instance.Release(*this);
    // With -1 no seat counts as the user's: Seat gives null for it, and comparisons with a seat's
    // index from 0 up fail.
    ClientData::InGameIndex = -1;
    if (gameBoard) {
        gameBoard->Dispose();
        gameBoard.reset();
    }
    if (auto* hub = listenerEvents.Get())
        Engine::Core::GameObject::Destroy(*hub);
    Engine::Core::GameObject::Destroy(gameObject());
}

// ---- match start ----

void GameViewManager::HandleOnServerInitialize(const DTO::GameData& data)
{
    Logger::Log("HandleOnServerInitialize");
    // A patch the settings refuse leaves them as they were; the match still starts.
    try {
        // Applied before anything else in the match is built, because later steps read these
        // settings: the crystals' starting charge in PlacePrizesAndTraps and CanSkipTurn in
        // HandleOnDiceRoll.
        GameCore::Shared::SettingsPatcher::ApplyPatch(GameCore::Shared::GameSettings::Instance(), data.Settings);
    } catch (const std::exception& error) {
        LogFailure("HandleOnServerInitialize | settings patch", error);
    }

    auto& world = Engine::Core::World::Main();
    // CreateOfflineGame sets gameBoard before it starts the game, so a local match never enters
    // this branch. Otherwise the menu is unloaded only while another scene is loaded beside it.
    if (!gameBoard && world.SceneCount() > 1) {
        Logger::Log("HandleOnServerInitialize | Unloading Menu");
        world.UnloadScene("Menu");
        PlayMatchMusic();
    }

    DisableRollButton();

    // The returned time is how long the items wait before they are placed on the new board.
    // Without a board view the wait is 0, and PlaceItem then checks whether the tile exists.
    const float delay = gameBoardView ? gameBoardView->InitializeGameBoard(data.Level) : 0.0f;

    CameraManager::FitCameraToTiles();
    CameraManager::Initialize();
    CameraManager::SetCameraOffset(data.Level.CameraOffset);

    // The level is copied into the action, since `data` is a reference that may no longer be valid
    // when the delay has passed.
    Later(delay, "HandleOnServerInitialize | prizes and traps",
          [this, level = data.Level] { PlacePrizesAndTraps(level); });

    // All seats are taken out of the game before the listed players are set up, so seats beyond
    // the list stay out: with four seats and two players, seats 2 and 3 keep false.
    for (const auto& seat : Players)
        if (seat)
            seat->IsInGame = false;
    for (std::size_t i = 0; i < data.Players.size(); ++i) {
        const DTO::PlayerData& player = data.Players[i];
        Logger::Log(FormatLog("HandleOnServerInitialize | Initialize Players: {0}, {1}", player.Id, player.AI));
        PlayerViewManager* seat = EventSeat(static_cast<int>(i), "HandleOnServerInitialize");
        if (seat == nullptr)
            continue;
        // A seat that fails to initialize is skipped before it can be marked as controlled, and
        // the remaining players are still set up.
        try {
            seat->Initialize(player);
        } catch (const std::exception& error) {
            LogFailure("HandleOnServerInitialize | Initialize Players", error);
            continue;
        }
        // Only people's seats are marked; a seat keeps a mark it had (one scene plays one match).
        if (!player.AI) {
            // UnderControl is what lets ActingSeat send actions for this seat. ClientData holds a
            // single user, so when several people are seated the last one in the list is the one
            // it names.
            seat->UnderControl = true;
            ClientData::InGameNickname = player.Name;
            ClientData::InGameId = player.Id;
            ClientData::InGameIndex = player.Index;
        }
    }

    // Empty seats are kept as null entries, so that a position in this list is still the seat
    // index; HighlightMovableTiles looks a player up by that index.
    std::vector<PlayerViewManager*> seats;
    for (const auto& seat : Players)
        seats.push_back(seat.Get());
    if (auto* registry = ObjectManager::Instance.Get())
        registry->SetPlayers(seats);

    if (auto* hud = Hud())
        hud->Initialize(seats, data.Level.TotalCycles, static_cast<int>(data.Level.Tiles.size()));
}

// Items pop in one by one, 0.1 s apart, in tile order, a tile's prize before its trap. The first
// tile, where the tanks start, gets none.
void GameViewManager::PlacePrizesAndTraps(const DTO::LevelData& level)
{
    // Only an item adds to the wait, a bare tile does not. If tile 1 has a prize and a trap and
    // tile 3 has a trap, they appear after 0.1, 0.2 and 0.3 s.
    float counter = 0;
    for (std::size_t t = 1; t < level.Tiles.size(); ++t) {
        // Two numbers are in play: prizes and traps name the tile's own Index, while the board is
        // addressed by the position in the list. Records are matched by the first and placed by
        // the second.
        const int recordIndex = level.Tiles[t].Index;
        const int tileIndex = static_cast<int>(t);
        const auto prize = std::find_if(level.Prizes.begin(), level.Prizes.end(),
                                        [&](const DTO::PrizeData& p) { return p.Index == recordIndex; });
        if (prize != level.Prizes.end()) {
            counter += 0.1f;
            // The record is copied into the action because `level` is gone by the time it runs.
            // The inner lambda may hold it by reference, since PlaceItem calls it before
            // returning.
            Later(counter, "HandleOnServerInitialize | prize", [this, tileIndex, prize = *prize] {
                PlaceItem(tileIndex, [this, &prize](Views::TileView& tile) {
                    if (prize.Type == GameCore::Shared::PrizeType::Crystal) {
                        // The crystal is loaded first because ShowCrystalReward takes the first
                        // entry of the tile's Prizes and shows nothing when there is none.
                        tile.LoadCrystal(prize.Id, GameCore::Shared::GameSettings::Instance().CrystalStartingCharge);
                        ShowCrystalReward(tile, prize.Amount);
                    } else if (prize.Type == GameCore::Shared::PrizeType::PrizeBox) {
                        tile.LoadPrizeBox(prize.Id);
                    }
                });
            });
        }
        const auto trap = std::find_if(level.Traps.begin(), level.Traps.end(),
                                       [&](const DTO::TrapData& p) { return p.Index == recordIndex; });
        if (trap != level.Traps.end()) {
            counter += 0.1f;
            Later(counter, "HandleOnServerInitialize | trap", [this, tileIndex, trap = *trap] {
                PlaceItem(tileIndex, [&trap](Views::TileView& tile) { tile.LoadLandMine(trap); });
            });
        }
    }
}

void GameViewManager::PlaceItem(int tileIndex, const std::function<void(Views::TileView&)>& place)
{
    // The tiles are looked up when the item is placed, not when it was scheduled, so a tile that
    // is not on the board then costs only this one item and a warning.
    const auto tiles = ObjectManager::Tiles();
    if (tileIndex < 0 || tileIndex >= tiles.Count()) {
        Logger::LogWarning(FormatLog("GameViewManager | no tile {0} on the board", tileIndex));
        return;
    }
    place(*tiles[tileIndex]);
}

void GameViewManager::ShowCrystalReward(Views::TileView& tile, int amount)
{
    auto* label = crystalRewardView.Get();
    // The label needs a crystal to attach to, so a tile without a loaded prize is left without a
    // reward text.
    if (label == nullptr || tile.Prizes.empty() || !tile.Prizes.front())
        return;
    label->SetReward(Engine::Core::Ref<Engine::Core::GameObject>(&tile.Prizes.front()->gameObject()), amount);
}

// ---- turn events ----

void GameViewManager::HandleOnTurnChange(const DTO::TurnChangeData& data)
{
    Logger::Log(FormatLog("HandleOnTurnChange | Player[{0}]", data.PlayerIndex));
    PlayerViewManager* seat = EventSeat(data.PlayerIndex, "HandleOnTurnChange");
    // Returning before any change means an unknown index leaves the previous turn, its timer and
    // its highlights as they were.
    if (seat == nullptr)
        return;
    PlaySound("TurnChanged");
    DisableRollButton();
    if (auto* hud = Hud())
        hud->SetTankSelectionPanel(false);
    if (auto* roller = Targets::DiceRoller::Get())
        roller->HideDices();
    if (auto* cards = Targets::CardManager::Get())
        cards->DestroyUsedCards();
    CameraManager::UnFocus();
    // From here on ActingSeat sends the user's actions for this seat, and HandleOnTurnSkip takes
    // its popup colour from it.
    CurrentPlayerTurn = seat->Index;
    // A skip button still waiting to show belongs to the turn that ended.
    skipTurnButtonShow.Stop();
    SetSkipTurnButtonActive(false);
    ResetHighlightedTiles();
    if (auto* hud = Hud()) {
        hud->SetTurn(data.PlayerIndex);
        hud->TimerStopSound();
        hud->TimerStart(data.Time);
    }
    if (auto* pointer = turnPointer.Get()) {
        // A seat has no tank until a piece has been selected. The pointer then gets a null target
        // with the seat's colour, and HandleOnDiceRollAvailable sets it again.
        Views::TankView* tank = seat->Piece.Get();
        pointer->SetTarget(tank != nullptr ? &tank->transform() : nullptr, seat->ColorRGB);
    }
}

void GameViewManager::HandleOnPieceSelection(const DTO::PieceSelectionData& data)
{
    Logger::Log(FormatLog("HandleOnPieceSelection | Player[{0}], Options: [{1}]", data.PlayerIndex,
                          Join(data.Pieces, ",", PieceTypeName)));
    PlayerViewManager* seat = EventSeat(data.PlayerIndex, "HandleOnPieceSelection");
    // The selection panel is for people playing here; the choices of computer players and
    // opponents open nothing.
    if (seat == nullptr || !seat->UnderControl)
        return;
    DisableRollButton();
    PlaySound("PieceSelectionPanelOpened");
    if (auto* hud = Hud())
        hud->SetTankSelectionPanel(true);
    // Kept so that SelectPiece can turn the tapped position back into a piece type. With options
    // BigTank and FastTank, a tap on position 1 sends FastTank.
    _piecesToSelectFrom = data.Pieces;
}

void GameViewManager::HandleOnPieceSelected(const DTO::PieceSelectedData& data)
{
    Logger::Log(FormatLog("HandleOnPieceSelected | Player[{0}], Piece: {1}", data.PlayerIndex,
                          PieceTypeName(data.Piece.Type)));
    PlayerViewManager* seat = EventSeat(data.PlayerIndex, "HandleOnPieceSelected");
    if (seat == nullptr)
        return;
    PlaySound("PieceSelectionPanelSelect");
    const auto tiles = ObjectManager::Tiles();
    // Checked before the tank is made: with a bad tile index the seat gets no new tank and the HUD
    // keeps the old type.
    if (data.SpawnTileIndex < 0 || data.SpawnTileIndex >= tiles.Count()) {
        Logger::LogWarning(FormatLog("HandleOnPieceSelected | no tile {0} on the board", data.SpawnTileIndex));
        return;
    }
    seat->CreatePiece(data.Piece, *tiles[data.SpawnTileIndex]);
    if (auto* hud = Hud())
        hud->SetTankType(data.PlayerIndex, data.Piece.Type);
    // Read only after CreatePiece, which is expected to fill it; if it is still empty, the tank's
    // camera and cycle count have nothing to act on.
    Views::TankView* tank = seat->Piece.Get();
    if (tank == nullptr)
        return;
    // The seat's Id decides, not UnderControl, because a local match may have several controlled
    // seats and the tank camera follows only the one ClientData names.
    if (ClientData::InGameId && seat->Id == *ClientData::InGameId) {
        tank->EnableRenderCamera();
        if (auto* hud = Hud())
            hud->SetNoSignal(false);
    }
    tank->Cycles = 0;
}

void GameViewManager::HandleOnDiceRollAvailable(const DTO::DiceRollAvailableData& data)
{
    // Opponents' throws arrive here as well and are simply ignored, so the lookup is the one
    // without a warning.
    PlayerViewManager* seat = Seat(data.PlayerIndex);
    if (seat == nullptr || !seat->UnderControl)
        return;
    Logger::Log(FormatLog("HandleOnDiceRollAvailable | Player[{0}]", data.PlayerIndex));
    // The seat number is part of the sound tag, for example "DiceRollButtonEnabled for Player0".
    PlaySound(FormatLog("DiceRollButtonEnabled for Player{0}", data.PlayerIndex));
    // The roll panel refuses itself after the match's end too; this keeps it so without one.
    if (!isEnded)
        if (auto* dice = Targets::DiceManager::Get())
            dice->EnableRollButton(seat->ColorRGB);
    if (auto* cards = Targets::CardManager::Get())
        cards->EnableCards();
    if (auto* hud = Hud()) {
        hud->TimerStart(data.Time);
        hud->SetChatMenActive(false);
    }
    Views::TankView* tank = seat->Piece.Get();
    // A negative PieceIndex leaves the tank where it is. From 0 up, the tank is put on the index
    // the event names, which corrects a view that has drifted from the match's state.
    if (tank != nullptr && data.PieceIndex >= 0)
        tank->ForceUpdateIndex(data.PieceIndex);
    if (auto* pointer = turnPointer.Get())
        pointer->SetTarget(tank != nullptr ? &tank->transform() : nullptr, seat->ColorRGB);
}

void GameViewManager::HandleOnDiceRoll(const DTO::DiceRollData& data)
{
    Logger::Log(FormatLog("HandleOnDiceRoll | Dices: [{0} , {1}]", OptionalText(data.Dice1), OptionalText(data.Dice2)));
    // The hand is closed as soon as the dice are thrown; the next HandleOnDiceRollAvailable for a
    // controlled seat opens it again.
    if (auto* cards = Targets::CardManager::Get())
        cards->DisableCards();
    PlaySound("DiceRoll");
    if (auto* dice = Targets::DiceManager::Get())
        dice->RollDice(data.Dice1, data.Dice2);
    if (auto* hud = Hud())
        hud->TimerStopSound();
    const bool localTutorial = gameBoard && isTutorial;
    if (GameCore::Shared::GameSettings::Instance().CanSkipTurn && data.PlayerIndex == ClientData::InGameIndex &&
        !localTutorial) {
        // An earlier pending timer is stopped before its handle is overwritten, since afterwards
        // nothing could stop it. Keeping the handle lets a turn change or the end of the match
        // cancel the button.
        skipTurnButtonShow.Stop();
        skipTurnButtonShow = Later(2, "HandleOnDiceRoll | skip button", [this] { SetSkipTurnButtonActive(true); });
    }
}

void GameViewManager::HandleOnDicePlayed(const DTO::DicePlayedData& data)
{
    // The closing parenthesis without an opening one is the line as the logs have always had it.
    Logger::Log(FormatLog("HandleOnDicePlayed | Player={0}, IsFirstDice={1})", data.PlayerIndex, data.IsFirstDice));
    DisableRollButton();
    // The dice are numbered from 0, so the first die is 0 and the second is 1.
    if (auto* roller = Targets::DiceRoller::Get())
        roller->DisableDiceFlashing(data.IsFirstDice ? 0 : 1);
    SetSkipTurnButtonActive(false);
    if (auto* hud = Hud())
        hud->TimerStopSound();
}

void GameViewManager::HandleOnRoundPlayed(const GameCore::Shared::RoundActionTexts& data)
{
    Logger::Log("HandleOnRoundPlayed");
    if (auto* hud = Hud())
        hud->TimerStopSound();
    try {
        // The player is kept in roundPlayers because it works on after this handler returns;
        // Update removes it when it is done. A new round is added beside those still running.
        roundPlayers.push_back(std::make_unique<RoundActionPlayer>(*this, data));
    } catch (const std::exception&) {
        // When the round cannot be read, its raw action texts are logged instead of the error
        // message, to show what arrived. The round is then not played, and the match goes on.
        Logger::LogError(Join(data, " , ", [](const std::string& text) { return text; }));
    }
}

void GameViewManager::HandleOnRoundCompleted(const DTO::RoundCompletedData& data)
{
    Logger::Log(FormatLog("HandleOnRoundCompleted | Player[{0}]", data.PlayerIndex));
    // Clears the tiles offered for this round's dice, so none of them still looks playable when
    // the next round starts.
    ResetHighlightedTiles();
}

void GameViewManager::HandleOnTurnTimeout(const DTO::TurnTimeoutData& data)
{
    Logger::Log(FormatLog("HandleOnTurnTimeout | Player[{0}]", data.PlayerIndex));
    PlayerViewManager* seat = EventSeat(data.PlayerIndex, "HandleOnTurnTimeout");
    if (seat == nullptr)
        return;
    if (auto* popup = Targets::TimesUpPopup::Get())
        popup->Show(seat->ColorRGB, data.PenaltyGems);
    // GemsAfter is the total after the penalty, so it is shown as it stands; PenaltyGems goes to
    // the popup alone.
    if (auto* hud = Hud())
        hud->UpdateGems(data.PlayerIndex, data.GemsAfter);
    if (auto* pointer = turnPointer.Get())
        pointer->Hide();
}

void GameViewManager::HandleOnPauseTimeAdded(const DTO::PauseTimeAddedData& data)
{
    Logger::Log(FormatLog("HandleOnPauseTimeAdded | Player[{0}], Time: {1}", data.PlayerIndex, data.Time));
    if (auto* hud = Hud())
        hud->TimerAddPauseTime(data.Time);
}

void GameViewManager::HandleOnCardUsed(const DTO::CardUsedData& data)
{
    Logger::Log(FormatLog("HandleOnCardUsed | Player[{0}], CardId: {1}", data.PlayerIndex, data.CardData.Id));
    PlayerViewManager* seat = EventSeat(data.PlayerIndex, "HandleOnCardUsed");
    if (seat == nullptr)
        return;
    // The hand learns of the use first, with the cost that was paid; only this event changes the
    // hand, not the request sent by UseCard.
    if (auto* cards = Targets::CardManager::Get())
        cards->OnCardUsed(data.PlayerIndex, data.CardData, data.Cost);
    // The tank takes the remaining amount from the event and does not subtract Cost, so receiving
    // the same event twice gives the same total.
    if (auto* tank = seat->Piece.Get())
        tank->Gems = data.RemainingGems;
    if (auto* hud = Hud())
        hud->UpdateGems(data.PlayerIndex, data.RemainingGems);
    // Both the throw and the hand stay closed after a card until HandleOnDiceRollAvailable opens
    // them again.
    DisableRollButton();
    if (auto* cards = Targets::CardManager::Get())
        cards->DisableCards();
}

void GameViewManager::HandleOnChat(const DTO::ChatData& data)
{
    Logger::Log(FormatLog("HandleOnChat | Player[{0}], Chat: {1}", data.PlayerIndex, data.Message));
    // The seat itself is not needed; the lookup only keeps an index without a seat from reaching
    // the HUD.
    if (EventSeat(data.PlayerIndex, "HandleOnChat") == nullptr)
        return;
    if (auto* hud = Hud())
        hud->ShowChat(data.PlayerIndex, data.Message, data.Duration);
}

void GameViewManager::HandleOnSetChatItems(const std::vector<std::string>& data)
{
    Logger::Log("HandleOnSetChatItems");
    std::vector<std::string> texts;
    std::vector<std::string> stickers;
    // The prefix alone decides: "s_star" goes to the stickers with its prefix kept, anything else
    // to the texts. The order within each list stays as received.
    for (const auto& item : data)
        (item.starts_with("s_") ? stickers : texts).push_back(item);
    if (auto* hud = Hud())
        hud->SetChatItems(texts, stickers);
}

void GameViewManager::HandleOnAddCards(const DTO::AddCardsData& data)
{
    Logger::Log("HandleOnAddCards | Card: [" +
                Join(data.Cards, ",", [](const DTO::CardData& card) { return std::to_string(card.Id); }) + "]");
    // Other players' new cards are only logged, so the hand holds just the user's. In a match
    // where the user has no seat, no card is created.
    if (data.PlayerIndex != ClientData::InGameIndex)
        return;
    if (auto* cards = Targets::CardManager::Get())
        for (const auto& card : data.Cards)
            cards->CreateCard(card, true);
}

void GameViewManager::HandleOnTurnSkip()
{
    Logger::Log("HandleOnTurnSkip");
    // The event carries no player, so the skipped turn is taken to be the current one. It
    // therefore has to arrive before the turn change that replaces CurrentPlayerTurn.
    PlayerViewManager* seat = EventSeat(CurrentPlayerTurn, "HandleOnTurnSkip");
    if (seat == nullptr)
        return;
    if (auto* popup = Targets::SkippedPopup::Get())
        popup->Show(seat->ColorRGB);
}

void GameViewManager::OnExtraTargetCycleAdded()
{
    // A match without a seat of the user (the demo) has no colour to show the popup in.
    if (PlayerViewManager* seat = Seat(ClientData::InGameIndex))
        if (auto* popup = Targets::ExtraCyclePopup::Get())
            popup->Show(seat->ColorRGB);
    // The cycle is added to the HUD even when no popup could be shown.
    if (auto* hud = Hud())
        hud->AddExtraCycle();
}

void GameViewManager::HandleOnGameEnded(const DTO::GameEndedData& data)
{
    // The list is ordered with the winner first. An empty list leaves no winner: the logged name
    // is empty, the losing sound plays, and the confetti at the scene's origin still appears, but
    // none above a tank.
    const DTO::EndGamePlayerData* winner = data.OrderedPlayers.empty() ? nullptr : &data.OrderedPlayers.front();
    Logger::Log("HandleOnGameEnded | Winner: Player[" + (winner != nullptr ? winner->Name : std::string()) + "]");
    // Set before the panel is closed below; DiceManager::EnableRollButton reads it and keeps the
    // panel shut if a throw is offered late.
    isEnded = true;
    skipTurnButtonShow.Stop();
    DisableRollButton();
    if (auto* hud = Hud())
        hud->TimerStart(0);
    PlaySound(winner != nullptr && winner->Index == ClientData::InGameIndex ? "EndWin" : "EndLoose");

    // The result is copied into the action, because the event's data may be gone when the 2.5 s
    // have passed.
    Later(2.5f, "HandleOnGameEnded | end screen", [data] {
        if (auto* menu = Targets::EndMenu::Get())
            menu->ShowMenu(data);
    });

    if (auto* registry = ObjectManager::Instance.Get()) {
        ObjectManager::CreateEffect(registry->confettiEffect, Engine::Core::Vector3::Zero());
        PlayerViewManager* seat = winner != nullptr ? Seat(winner->Index) : nullptr;
        // The second effect starts above the winner's tank, so it needs a winner, a seat and a
        // tank; if one is missing only the first effect is shown.
        if (Views::TankView* tank = seat != nullptr ? seat->Piece.Get() : nullptr)
            ObjectManager::CreateEffect(registry->confetti2Effect, tank->transform().GetPosition() + Engine::Core::Vector3::Up());
    }
}

void GameViewManager::ShowEndGameRewards(const DTO::GameEndedRewardsData& data)
{
    if (auto* menu = Targets::EndMenu::Get())
        menu->ShowRewards(data);
    // Stored whether or not an end screen is there to show the rewards. Missing coins are saved as
    // 0, which also overwrites the amount of an earlier match.
    Engine::Storage::Preferences::Current().Set(Utilities::PreferenceKeys::RewardedCoins, data.Coin.value_or(0));
}

// ---- player actions ----

PlayerViewManager* GameViewManager::ActingSeat(const char* action) const
{
    // The common gate for actions that belong to a turn: a seat is returned only if it is the one
    // to play and is controlled here. A null result means the caller must send nothing.
    PlayerViewManager* seat = Seat(CurrentPlayerTurn);
    if (seat != nullptr && seat->UnderControl)
        return seat;
    Logger::LogWarning(FormatLog("{0} | Player[{1}] is not played here: nothing is sent", action, CurrentPlayerTurn));
    return nullptr;
}

void GameViewManager::Send(const std::string& actionJson)
{
    // Local and online matches share this path: the action is raised on the hub as text, and the
    // screen changes when the answering events arrive.
    if (auto* hub = listenerEvents.Get())
        hub->OnPlayerAction.Invoke(actionJson);
}

void GameViewManager::ThrowDice()
{
    PlayerViewManager* seat = ActingSeat("ThrowDice");
    if (seat == nullptr)
        return;
    Actions::RollDiceData action;
    action.PlayerIndex = seat->Index;
    Send(Actions::WritePlayerAction(action));
    // Set only after an action was really sent; a refused throw returns above and leaves the flag
    // alone. EnableRollButton clears it for the next throw.
    if (auto* roller = Targets::DiceRoller::Get())
        roller->RequestSent = true;
}

void GameViewManager::PlayDice(bool isFirstDice)
{
    PlayerViewManager* seat = ActingSeat("PlayDice");
    if (seat == nullptr)
        return;
    // Taps and highlights are switched off before the die is sent, so a second tap cannot choose
    // another tile while the answer is on its way. A refused action has already returned and
    // leaves them active.
    if (auto* taps = Targets::ClickManager::Get())
        taps->DisableClickDetection();
    ResetHighlightedTiles();
    Actions::PlayDiceData action;
    action.PlayerIndex = seat->Index;
    action.IsFirstDice = isFirstDice;
    Send(Actions::WritePlayerAction(action));
}

void GameViewManager::SelectPiece(int index)
{
    // Empty when no selection is open, so a late or repeated tap is refused here, as is a position
    // outside the offered list.
    if (!_piecesToSelectFrom || index < 0 || index >= static_cast<int>(_piecesToSelectFrom->size())) {
        Logger::LogWarning(FormatLog("SelectPiece | no tank choice {0} is offered", index));
        return;
    }
    PlayerViewManager* seat = ActingSeat("SelectPiece");
    if (seat == nullptr)
        return;
    Actions::SelectPieceData action;
    action.PlayerIndex = seat->Index;
    action.PieceType = (*_piecesToSelectFrom)[static_cast<std::size_t>(index)];
    Send(Actions::WritePlayerAction(action));
    if (auto* hud = Hud())
        hud->SetTankSelectionPanel(false);
    // Dropped once the choice is sent, so one offer gives at most one action. A refusal by
    // ActingSeat returns earlier and keeps the offer.
    _piecesToSelectFrom.reset();
}

void GameViewManager::SkipTurn()
{
    // Hidden before the seat is checked, so the button goes away even when nothing is sent, and a
    // second press is not offered.
    SetSkipTurnButtonActive(false);
    PlayerViewManager* seat = ActingSeat("SkipTurn");
    if (seat == nullptr)
        return;
    Actions::SkipTurnData action;
    action.PlayerIndex = seat->Index;
    Send(Actions::WritePlayerAction(action));
}

void GameViewManager::SendChat(const std::string& message)
{
    // The seat whose turn it is when the user plays it (a local match may seat several people),
    // else the user's own seat.
    PlayerViewManager* seat = Seat(CurrentPlayerTurn);
    if (seat == nullptr || !seat->UnderControl) {
        seat = nullptr;
        // Goes by Id, not by index. Empty seats are passed over, and without a known user Id no
        // seat matches, so nothing is sent.
        for (const auto& candidate : Players)
            if (candidate && ClientData::InGameId && candidate->Id == *ClientData::InGameId) {
                seat = candidate.Get();
                break;
            }
    }
    if (seat == nullptr) {
        Logger::LogWarning("SendChat | the user has no seat in this match: nothing is sent");
        return;
    }
    Actions::ChatData action;
    action.PlayerIndex = seat->Index;
    action.Message = message;
    Send(Actions::WritePlayerAction(action));
}

void GameViewManager::UseCard(int id)
{
    // Only the turn is checked here. Whether the gems cover the cost is checked by the card hand
    // before it calls this, so another caller would have to check that itself.
    PlayerViewManager* seat = ActingSeat("UseCard");
    if (seat == nullptr)
        return;
    Actions::UseCardData action;
    action.PlayerIndex = seat->Index;
    action.CardId = id;
    Send(Actions::WritePlayerAction(action));
}

// ---- tiles ----

bool GameViewManager::IsDiceSelectable() const
{
    // A seat without a tank counts as standing still, so a scene with no tanks yet allows a
    // choice; one moving tank of any player blocks it.
    return std::none_of(Players.begin(), Players.end(), [](const Engine::Core::Ref<PlayerViewManager>& seat) {
        const Views::TankView* tank = seat ? seat->Piece.Get() : nullptr;
        return tank != nullptr && tank->IsMoving;
    });
}

void GameViewManager::HighlightMovableTiles(const PlayerViewManager& player, std::optional<int> dice1,
                                           std::optional<int> dice2)
{
    // The old highlights go first, so they disappear even when neither die names a tile.
    ResetHighlightedTiles();
    std::vector<std::pair<int, bool>> entries;
    // A die of -1 is one the rules did not throw; below 1 names no tile ahead.
    if (dice1 && *dice1 >= 1)
        entries.emplace_back(*dice1, true);
    // The flag tells the two dice apart on the tile. With dice 3 and 5 the entries are (3, true)
    // and (5, false); a missing first die leaves just the second, still marked false.
    if (dice2 && *dice2 >= 1)
        entries.emplace_back(*dice2, false);

    for (const auto& [number, isFirstDice] : entries) {
        const auto tiles = ObjectManager::Tiles();
        const auto seats = ObjectManager::Players();
        const std::size_t seatIndex = static_cast<std::size_t>(player.Index);
        PlayerViewManager* seat = player.Index >= 0 && seatIndex < seats.size() ? seats[seatIndex] : nullptr;
        Views::TankView* tank = seat != nullptr ? seat->Piece.Get() : nullptr;
        Views::TileView* standing = tank != nullptr ? tank->CurrentTile.Get() : nullptr;
        const auto found = std::find(tiles.begin(), tiles.end(), standing);
        // Ends the whole method, not just this die, because both dice start from the same tank and
        // the second would fail in the same way.
        if (standing == nullptr || found == tiles.end()) {
            Logger::LogWarning(FormatLog("HighlightMovableTiles | Player[{0}] has no tank on the board", player.Index));
            return;
        }
        const int count = tiles.Count();
        // The board is a ring, so a target past the last tile wraps to the start. With 40 tiles, a
        // tank on tile 38 and a die of 5: 38 + 5 = 43, and 43 - 40 = 3.
        int target = static_cast<int>(found - tiles.begin()) + number;
        if (target >= count)
            target -= count;
        // One subtraction is enough while the die is no larger than the board. On 4 tiles, a tank
        // on tile 3 with a die of 6 gives 9 - 4 = 5, which is still outside and is skipped.
        if (target < 0 || target >= count)
            continue;
        tiles[target]->Highlight(isFirstDice, player, number);
    }
}

void GameViewManager::ResetHighlightedTiles()
{
    // While the controller is being destroyed the tiles may already be gone too, so they are not
    // touched.
    if (IsDestroying())
        return;
    for (Views::TileView* tile : ObjectManager::Tiles())
        tile->UnHighlight();
}

std::size_t GameViewManager::RunningRoundPlayers() const
{
    // Finished players are left out of the count because they stay in the list until the next
    // Update removes them.
    return static_cast<std::size_t>(std::count_if(roundPlayers.begin(), roundPlayers.end(),
                                                  [](const auto& player) { return !player->Done(); }));
}

} // namespace Managers
