#pragma once
// A match on the manual clock for the tests of the turn loop, the player actions, the play of a die
// and the computer player: a rectangular loop of tiles (or a built-in level), people or computer
// players at the seats, the events as the hub hears them (in the order raised) and the log.

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Json/Json.h"
#include "GameCore/GameBoard.h"
#include "GameCore/InitialPlayerData.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/MatchEventJson.h"
#include "GameCore/Shared/MatchEvents.h"
#include "GameCore/Shared/Models/Level.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "GameCore/Tile.h"
#include "Support/EngineFixture.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

namespace RA = GameCore::Shared::Models::RoundActions;
namespace Dto = GameCore::Shared::DTO;

// Every event the hub would hear, as (name, payload JSON), in the order raised.
class EventLog final : public GameCore::Shared::MatchEvents {
public:
    struct Raised {
        std::string Name;
        std::string Payload;
    };

    EventLog()
        : subscriptions(GameCore::Shared::SubscribeAsJson(*this, [this](std::string_view name, const std::string& payload) {
              raised.push_back({std::string(name), payload});
          }))
    {
    }

    [[nodiscard]] std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : raised)
            names.push_back(entry.Name);
        return names;
    }
    [[nodiscard]] int Count(const std::string& name) const
    {
        return static_cast<int>(std::count_if(raised.begin(), raised.end(), [&](const Raised& e) { return e.Name == name; }));
    }
    // The payloads of one event, read back as their records.
    template <class T>
    [[nodiscard]] std::vector<T> Payloads(const std::string& name) const
    {
        std::vector<T> out;
        for (const auto& entry : raised)
            if (entry.Name == name)
                out.push_back(Engine::Json::Read<T>(entry.Payload, Engine::Json::KeyMatch::ExactCase));
        return out;
    }
    // The round actions of every round-played event, in order.
    [[nodiscard]] std::vector<std::vector<std::unique_ptr<RA::RoundActionData>>> Rounds() const
    {
        std::vector<std::vector<std::unique_ptr<RA::RoundActionData>>> rounds;
        for (const auto& texts : Payloads<std::vector<std::string>>("OnRoundPlayed")) {
            auto& round = rounds.emplace_back();
            for (const auto& text : texts)
                round.push_back(RA::ReadRoundAction(text));
        }
        return rounds;
    }
    void Clear() { raised.clear(); }

    std::vector<Raised> raised;

private:
    Engine::Core::SubscriptionSet subscriptions;
};

// The kinds of a list of round actions.
inline std::vector<RA::RoundAction> KindsOf(const std::vector<std::unique_ptr<RA::RoundActionData>>& round)
{
    std::vector<RA::RoundAction> kinds;
    for (const auto& record : round)
        kinds.push_back(record->Action);
    return kinds;
}

template <class Kind>
std::vector<const Kind*> OfKind(const std::vector<std::unique_ptr<RA::RoundActionData>>& round)
{
    std::vector<const Kind*> found;
    for (const auto& record : round)
        if (const auto* typed = RA::As<Kind>(*record))
            found.push_back(typed);
    return found;
}

struct MatchSpec {
    int Tiles = 10; // even, at least 4: a rectangular loop, tiles 0 .. Tiles/2-1 on one row
    std::vector<int> PrizeBoxes{};
    std::vector<int> LandMines{};
    int Seats = 2;
    int ComputerSeats = 0; // the last seats are computer players
    std::vector<GameCore::Shared::Models::CardId> Cards{};
    std::optional<int> TotalCycles = 3;
};

inline std::vector<GameCore::XY> Loop(int count)
{
    std::vector<GameCore::XY> tiles;
    const int half = count / 2;
    for (int i = 0; i < count; ++i)
        tiles.push_back(i < half ? GameCore::XY(i, 0) : GameCore::XY(count - 1 - i, 1));
    return tiles;
}

class MatchFixture : public EngineFixture {
public: // the table-driven tests set matches up from lambdas
    MatchFixture() : random(seeded) {}

    GameCore::GameBoard& Build(const MatchSpec& spec = {})
    {
        auto built = std::make_shared<GameCore::Shared::Models::Level>();
        built->LevelName = "Test Loop";
        built->Tiles = Loop(spec.Tiles);
        built->PrizeBoxes = spec.PrizeBoxes;
        built->LandMines = spec.LandMines;
        built->TotalCycles = spec.TotalCycles;
        built->Tanks = {GameCore::Shared::PieceType::RegularTank, GameCore::Shared::PieceType::BigTank,
                        GameCore::Shared::PieceType::FastTank};
        return BuildOn(built, spec.Seats, spec.ComputerSeats, spec.Cards);
    }

    GameCore::GameBoard& BuildOn(std::shared_ptr<GameCore::Shared::Models::Level> on, int seats, int computerSeats,
                                 const std::vector<GameCore::Shared::Models::CardId>& cards = {})
    {
        level = std::move(on);
        std::vector<GameCore::InitialPlayerData> participants;
        for (int i = 0; i < seats; ++i) {
            GameCore::InitialPlayerData seat;
            seat.Id = std::to_string(i);
            seat.Name = "Seat " + std::to_string(i);
            seat.Color = static_cast<GameCore::Shared::PlayerColor>(i + 1);
            seat.Cards = cards;
            seat.Ai = i >= seats - computerSeats;
            participants.push_back(seat);
        }
        board = std::make_unique<GameCore::GameBoard>(settings, level, participants);
        board->EventManager->SetListenerEvents(&events);
        return *board;
    }

    GameCore::Player& Seat(int index) { return *board->Players.at(static_cast<std::size_t>(index)); }

    // Gives the seat a tank on the tile without the spawn's records.
    std::shared_ptr<GameCore::Piece> Tank(int seat, int tile, int gems = 0,
                                          GameCore::Shared::PieceType type = GameCore::Shared::PieceType::RegularTank)
    {
        GameCore::Player& player = Seat(seat);
        auto tank = GameCore::MakePiece(type, *board, player, board->TileAt(tile));
        tank->Gems = gems;
        player.Piece = tank;
        board->AddThing(tank);
        return tank;
    }

    // Plays the current seat's die as a throw of `first` (and `second`) would give it; the records of
    // the die are sent before this returns.
    void PlayDie(int first, std::optional<int> second = std::nullopt, bool useFirst = true)
    {
        auto& player = *board->CurrentPlayer();
        player.FirstDice = first;
        player.SecondDice = second;
        player.ThrownDices = true;
        board->Spawn(board->PlayPiece(useFirst));
    }

    // The round actions of the last round-played event.
    [[nodiscard]] std::vector<std::unique_ptr<RA::RoundActionData>> LastRound() const
    {
        auto rounds = events.Rounds();
        if (rounds.empty())
            return {};
        return std::move(rounds.back());
    }

    [[nodiscard]] bool Logged(const std::string& text) const
    {
        const auto texts = logs.Texts();
        return std::find(texts.begin(), texts.end(), "Server | " + text) != texts.end();
    }

    [[nodiscard]] double Now() const { return Engine::Core::DurationToSeconds(clock.UtcNow().time_since_epoch()); }

    Engine::Core::SeededRandomSource seeded{12345};
    Engine::Core::ScopedRandomSource random;
    Engine::Core::ScopedLogCapture logs;
    std::shared_ptr<GameCore::Shared::GameSettings> settings = std::make_shared<GameCore::Shared::GameSettings>();
    std::shared_ptr<GameCore::Shared::Models::Level> level;
    EventLog events;
    std::unique_ptr<GameCore::GameBoard> board;
};

} // namespace Testing
