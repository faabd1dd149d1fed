/*
 * Builds one match from its settings, level and players, and keeps the records that the board's
 * other operations read. Construction checks its input, then fills the track, the things standing
 * on it and the seats. Each thing is held in Things and again in a list for each kind it belongs
 * to; both change together on adding and removing, so look-ups by kind need no casts. Round
 * actions pile up in RoundActions until SendRoundActions turns them into texts and raises one
 * event. Dispose ends the match once, whether called directly or by the destructor.
 */
#include "GameCore/GameBoard.h"

#include "GameCore/Barricade.h"
#include "GameCore/Card.h"
#include "GameCore/Crystal.h"
#include "GameCore/Drone.h"
#include "GameCore/InitialPlayerData.h"
#include "GameCore/LandMine.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/PrizeBox.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/Cards.h"
#include "GameCore/Shared/Models/Level.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "GameCore/Tile.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace GameCore {

namespace {

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Strings of earlier round-played events, whose room serves the next texts: a match sends a dozen
// texts per die. Shared by the boards of the thread; a send inside a send takes other strings.
thread_local std::vector<std::string> spareTexts;

std::string TakeSpareText()
{
    if (spareTexts.empty())
        return {};
    std::string text = std::move(spareTexts.back());
    spareTexts.pop_back();
    // Drops the old characters but in practice keeps the allocated room, which is what makes reuse
    // worthwhile.
    text.clear();
    return text;
}

// Moves the strings out, so the caller must not read its texts afterwards. Sends take from the
// pool before making new strings, so it grows only to the largest number of texts in use at once.
void GiveBackTexts(Shared::RoundActionTexts& texts)
{
    for (auto& text : texts)
        spareTexts.push_back(std::move(text));
}

// Checked before anything is built, so a bad level leaves nothing half made.
const Shared::Models::Level& PlayableLevel(const std::shared_ptr<Shared::Models::Level>& level)
{
    if (!level)
        throw std::invalid_argument("The level cannot be played: no level was given");
    Shared::Models::EnsurePlayable(*level);
    return *level;
}

} // namespace

GameBoard::GameBoard(std::shared_ptr<Shared::GameSettings> settings, std::shared_ptr<Shared::Models::Level> level,
                     const std::vector<InitialPlayerData>& players)
    : GameSettings(std::move(settings))
{
    // Tests the member, because the parameter was already moved from in the initializer list.
    if (!GameSettings)
        throw std::invalid_argument("A match needs its settings");
    // Has to come before the move on the next line, which leaves the parameter null.
    PlayableLevel(level);
    Level = std::move(level);

    Teams[0].Name = "Team 1";
    Teams[1].Name = "Team 2";
    CreateEventOutlet();
    _gameEnded = false;

    const auto& tiles = Level->Tiles;
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        auto tile = std::make_shared<Tile>(*this, i, tiles[static_cast<std::size_t>(i)]);
        AddThing(tile);
        // Appended in step with i, so that _tiles[i] is tile i; TileAt relies on this.
        _tiles.push_back(tile);
        // A tile listed for both gets only the prize box.
        if (Contains(Level->PrizeBoxes, i))
            AddThing(std::make_shared<PrizeBox>(*this, *tile));
        else if (Contains(Level->LandMines, i))
            AddThing(std::make_shared<LandMine>(*this, *tile, -1));
    }
    // Starts on the last tile, index 19 on a track of 20. Calling back() needs a track that is not
    // empty, hence the level check before anything is built.
    auto crystal = std::make_shared<Crystal>(*this, *_tiles.back());
    // Actives and Things share the one crystal, so taking it off the board for good needs both
    // RemoveActive and RemoveThing.
    AddActive(crystal);
    AddThing(crystal);

    for (int i = 0; i < static_cast<int>(players.size()); ++i) {
        const InitialPlayerData& entry = players[static_cast<std::size_t>(i)];
        auto player = std::make_shared<Player>(*this);
        player->Id = entry.Id;
        player->Name = entry.Name;
        player->Color = entry.Color;
        player->Ai = entry.Ai;
        // Seats alternate between the teams: 0 and 2 join the first, 1 and 3 the second. The
        // pointer leads into the board's own array and is valid only while the board lives.
        player->Team = &Teams[static_cast<std::size_t>(i % 2)];
        player->Index = i;
        player->Level = 1;
        player->SavedGems = Level->InitialGem;
        player->RoundTime = static_cast<float>(GameSettings->RoundTime);

        player->Drone = std::make_unique<Drone>(*this);
        player->Drone->Player = player.get();
        player->Drone->DroneViewType = entry.DroneViewType;

        // Deck positions 0 to 2 form the hand; an id the table does not know keeps its position
        // empty.
        for (std::size_t position = 0; position < entry.Cards.size(); ++position) {
            const auto* definition = Shared::Models::Cards::FindCard(entry.Cards[position]);
            // The position still advances past an unknown id: with five ids and the second
            // unknown, Set1 gets two cards and Set2 gets two; the fourth does not move up into the
            // hand.
            if (definition == nullptr)
                continue;
            auto card = std::make_shared<Card>(*definition);
            card->Level = 1;
            (position < 3 ? player->Deck.Set1 : player->Deck.Set2).Cards.push_back(std::move(card));
        }
        player->CurrentCards = player->Deck.Set1.Cards;
        player->ActiveCards.clear();

        // Listed before AddAiPlayer runs, so PlayerAt can already find the seat by then.
        Players.push_back(player);
        if (player->Ai)
            AddAiPlayer(*player);
    }

    GameStatus = GameCore::GameStatus::Initialized;
}

GameBoard::~GameBoard()
{
    Log("Destructor was called");
    Dispose();
}

void GameBoard::Dispose()
{
    // The destructor calls this again after an explicit Dispose; the flag turns that second call
    // into a no-op.
    if (IsDisposed)
        return;
    IsDisposed = true;
    // Makes operations that test the flag, such as AddExtraRound, return without recording
    // anything.
    _gameEnded = true;
    _playerActionSubscription.Reset();
    // Pending waits are dropped, never resumed into a disposed board.
    _tasks.Clear();
    Log("Dispose | Server has been disposed!");
}

Shared::ReadOnlyList<std::shared_ptr<Tile>> GameBoard::Tiles() const
{
    return Shared::ReadOnlyList<std::shared_ptr<Tile>>(_tiles);
}

Shared::ReadOnlyList<std::shared_ptr<IDamageable>> GameBoard::Damageables() const
{
    // ThingsOfKind copies the list, so a caller can loop over the result while things are added or
    // removed; such changes show only in a new call.
    return Shared::ReadOnlyList(ThingsOfKind<IDamageable>());
}

Shared::ReadOnlyList<std::shared_ptr<Piece>> GameBoard::Pieces() const { return Shared::ReadOnlyList(ThingsOfKind<Piece>()); }

Shared::ReadOnlyList<std::shared_ptr<IPrize>> GameBoard::Prizes() const { return Shared::ReadOnlyList(ThingsOfKind<IPrize>()); }

Shared::ReadOnlyList<std::shared_ptr<ITrap>> GameBoard::Traps() const { return Shared::ReadOnlyList(ThingsOfKind<ITrap>()); }

Tile& GameBoard::TileAt(int index) const
{
    // Does not wrap: an index that may run past the end of the track goes through WrapTileIndex
    // first.
    if (index < 0 || index >= TileCount())
        throw std::out_of_range("tile index " + std::to_string(index) + " is outside the track of " +
                                std::to_string(TileCount()) + " tiles");
    return *_tiles[static_cast<std::size_t>(index)];
}

int GameBoard::WrapTileIndex(long long index) const
{
    const long long count = TileCount();
    // An empty track would otherwise mean a division by zero.
    if (count == 0)
        return 0;
    // The remainder takes the sign of the index in C++, so count is added before the second
    // remainder. With 20 tiles, -1 gives -1, then 19; 45 gives 5, then 25, then 5 again.
    return static_cast<int>(((index % count) + count) % count);
}

Player* GameBoard::PlayerAt(int index) const
{
    for (const auto& player : Players)
        if (player->Index == index)
            return player.get();
    return nullptr;
}

std::shared_ptr<Piece> GameBoard::PieceOn(int tileIndex) const { return FirstThingOn<Piece>(tileIndex); }

// Expects a thing that is not null, which AddThing has already tested. Each kind list tries a cast
// at run time, and the thing joins every list whose cast succeeds.
void GameBoard::AddThingOfAnyKind(std::shared_ptr<IThing> thing)
{
    std::apply(
        [&thing](auto&... lists) {
            const auto listIfOfKind = [&thing](auto& list) {
                using Kind = typename std::remove_reference_t<decltype(list)>::value_type::element_type;
                if (auto typed = std::dynamic_pointer_cast<Kind>(thing))
                    list.push_back(std::move(typed));
            };
            (listIfOfKind(lists), ...);
        },
        _thingsByKind);
    // Moved only after all the lists have tried their cast, since they read the same pointer.
    Things.push_back(std::move(thing));
}

bool GameBoard::RemoveThing(const IThing& thing)
{
    // Compares addresses, so only this very object matches, not another one like it.
    const auto found = std::find_if(Things.begin(), Things.end(),
                                    [&thing](const std::shared_ptr<IThing>& held) { return held.get() == &thing; });
    if (found == Things.end())
        return false;
    // A kind list holds the thing under another pointer type; the owner it shares is the same.
    const std::shared_ptr<IThing>& owner = *found;
    // Two pointers share an owner when neither orders before the other; comparing raw addresses
    // could fail, as a base may sit at another address within the same object.
    std::apply(
        [&owner](auto&... lists) {
            (std::erase_if(lists, [&owner](const auto& held) { return !held.owner_before(owner) && !owner.owner_before(held); }),
             ...);
        },
        _thingsByKind);
    // Comes last because owner refers to this slot. It may also drop the last pointer to the
    // thing, so the thing argument must not be used after it.
    Things.erase(found);
    return true;
}

void GameBoard::AddActive(std::shared_ptr<IActive> active)
{
    if (active)
        Actives.push_back(std::move(active));
}

bool GameBoard::RemoveActive(const IActive& active)
{
    const auto found = std::find_if(Actives.begin(), Actives.end(),
                                    [&active](const std::shared_ptr<IActive>& held) { return held.get() == &active; });
    if (found == Actives.end())
        return false;
    Actives.erase(found);
    return true;
}

void GameBoard::AddDestroyedRespawnable(std::shared_ptr<IRespawnable> thing, int tileIndex, int roundsToWait)
{
    if (thing)
        DestroyedRespawnables.push_back({std::move(thing), tileIndex, roundsToWait});
}

// Waits of 0.5 and 1.5 give 2. SendRoundActions empties the list, so a caller that needs the sum
// takes it before sending.
float GameBoard::TotalWaitTime() const
{
    float total = 0;
    for (const auto& record : RoundActions)
        total += record->WaitTime;
    return total;
}

void GameBoard::AddExtraRound(Player& player, int count)
{
    if (_gameEnded)
        return;
    player.ExtraRounds += count;
    Shared::Models::RoundActions::ExtraRoundAddedData added;
    // Only the seat is filled in here; the count goes into ExtraRounds and not into the record.
    added.PlayerIndex = player.Index;
    AddRoundAction(std::move(added));
}

void GameBoard::SendRoundActions()
{
    if (RoundActions.empty())
        return;
    Log("SendRoundActions | Actions List:\n");
    // Taken out of the board first: a listener that records new actions while this one is being
    // raised starts the next list instead of losing them.
    RoundActionList sending = std::exchange(RoundActions, {});
    Shared::RoundActionTexts texts;
    texts.reserve(sending.size());
    // One text for each record, in the order they were recorded.
    for (const auto& record : sending) {
        std::string text = TakeSpareText();
        Shared::Models::RoundActions::WriteRoundAction(text, *record);
        texts.push_back(std::move(text));
    }
    // The list's room serves the next die.
    sending.clear();
    // Has to happen before the raise: a swap afterwards would throw away what a listener recorded,
    // and might touch a board that is gone.
    RoundActions.swap(sending);
    // Without an outlet the records are still cleared and the texts still go back to the pool.
    if (EventManager)
        Raise(EventManager->OnRoundPlayed, texts);
    // A listener may have dropped the board: from here on only the texts are touched.
    GiveBackTexts(texts);
}

} // namespace GameCore
