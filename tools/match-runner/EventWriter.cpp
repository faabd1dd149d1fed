/*
 * Turns the events of one match into lines of text on an open file, either as JSON records or as a
 * readable course of the game. The constructor picks the form once and subscribes the handlers for
 * it; from then on the raised events drive the output. Each handler builds its text and ends in
 * Json or Course, which print one line per call. The handlers hold a pointer to this object, so it
 * must stay at the same address for as long as its subscriptions live.
 */
#include "EventWriter.h"

#include "Engine/Json/Json.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Shared/DTO/MatchRecords.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace MatchRunner {

namespace Dto = GameCore::Shared::DTO;
using GameCore::FormatLog;

namespace {

// A die without a value shows as a dash, so a throw of a single 4 reads "4 -".
std::string DieText(const std::optional<int>& die)
{
    return die ? std::to_string(*die) : std::string("-");
}

} // namespace

// The file is kept as a plain pointer and written on every event, so it must stay open while
// events can still arrive.
EventWriter::EventWriter(std::FILE* out, Form form, int match) : out(out), form(form), match(match)
{
    // One subscription per event: the JSON line carries the record as the JSON layer writes it.
    auto record = [this](const char* name) {
        // The inner lambda takes any payload type, so one helper serves events with different
        // records. It copies the pointer to the name, not its text, which works because the
        // callers pass string literals.
        return [this, name](const auto& data) { Json(name, Engine::Json::Write(data)); };
    };
    // For events that carry no data: the payload is a literal null, so these lines have the same
    // two keys as the others.
    auto bare = [this](const char* name) { return [this, name] { Json(name, "null"); }; };

    if (form == Form::Json) {
        subscriptions += OnGameEnded.Subscribe(record("OnGameEnded"));
        subscriptions += OnExtraTargetCycleAdded.Subscribe(bare("OnExtraTargetCycleAdded"));
        subscriptions += OnPauseTimeAdded.Subscribe(record("OnPauseTimeAdded"));
        subscriptions += OnRoundCompleted.Subscribe(record("OnRoundCompleted"));
        subscriptions += OnDiceRoll.Subscribe(record("OnDiceRoll"));
        subscriptions += OnDiceRollAvailable.Subscribe(record("OnDiceRollAvailable"));
        subscriptions += OnPieceSelected.Subscribe(record("OnPieceSelected"));
        subscriptions += OnCardUsed.Subscribe(record("OnCardUsed"));
        subscriptions += OnPieceSelection.Subscribe(record("OnPieceSelection"));
        subscriptions += OnTurnTimeout.Subscribe(record("OnTurnTimeout"));
        subscriptions += OnTurnChange.Subscribe(record("OnTurnChange"));
        subscriptions += OnRoundPlayed.Subscribe(record("OnRoundPlayed"));
        subscriptions += OnDicePlayed.Subscribe(record("OnDicePlayed"));
        subscriptions += OnServerInitialize.Subscribe(record("OnServerInitialize"));
        subscriptions += OnChat.Subscribe(record("OnChat"));
        subscriptions += OnAddCards.Subscribe(record("OnAddCards"));
        subscriptions += OnTurnSkip.Subscribe(bare("OnTurnSkip"));
        // Leaving here keeps the two forms apart; going on would add course lines between the JSON
        // ones.
        return;
    }

    subscriptions += OnServerInitialize.Subscribe([this](const Dto::GameData& data) {
        std::string seats;
        for (const auto& player : data.Players)
            seats += FormatLog(" [{0}] {1}", player.Index, player.Name);
        // Two players give, for example, "seats: [0] Ann [1] Bob"; each seat brings its own
        // leading space.
        Course(FormatLog("level \"{0}\", {1} tiles, {2} laps; seats:", data.Level.Name, data.Level.Tiles.size(),
                         data.Level.TotalCycles) +
               seats);
    });
    subscriptions += OnTurnChange.Subscribe([this](const Dto::TurnChangeData& data) {
        Course(FormatLog("turn of seat {0} ({1} s)", data.PlayerIndex, data.Time));
    });
    subscriptions += OnPieceSelected.Subscribe([this](const Dto::PieceSelectedData& data) {
        Course(FormatLog("seat {0} gets a tank of type {1} on tile {2} with {3} gems", data.PlayerIndex, data.Piece.Type,
                         data.SpawnTileIndex, data.Piece.Gems));
    });
    subscriptions += OnDiceRoll.Subscribe([this](const Dto::DiceRollData& data) {
        Course(FormatLog("seat {0} throws {1} {2}", data.PlayerIndex, DieText(data.Dice1), DieText(data.Dice2)));
    });
    subscriptions += OnCardUsed.Subscribe([this](const Dto::CardUsedData& data) {
        Course(FormatLog("seat {0} uses card {1} for {2} gems ({3} left)", data.PlayerIndex, data.CardData.Id, data.Cost,
                         data.RemainingGems));
    });
    subscriptions += OnRoundPlayed.Subscribe([this](const GameCore::Shared::RoundActionTexts& texts) {
        // Only the number of actions is printed, indented to sit under the turn it belongs to.
        Course(FormatLog("  {0} round actions", texts.size()));
    });
    subscriptions += OnTurnSkip.Subscribe([this] { Course("  the round is given up"); });
    subscriptions += OnTurnTimeout.Subscribe([this](const Dto::TurnTimeoutData& data) {
        Course(FormatLog("seat {0} ran out of time: -{1} gems, {2} left", data.PlayerIndex, data.PenaltyGems,
                         data.GemsAfter));
    });
    subscriptions += OnExtraTargetCycleAdded.Subscribe([this] { Course("shared lead: one more lap to go"); });
    subscriptions += OnGameEnded.Subscribe([this](const Dto::GameEndedData& data) {
        std::string standing;
        // The order of the list is the standing, while the number in brackets is still the seat:
        // "[2] Ann [0] Bob" puts seat 2 first.
        for (const auto& player : data.OrderedPlayers)
            standing += FormatLog(" [{0}] {1}", player.Index, player.Name);
        Course("game over; standing:" + standing);
    });
}

void EventWriter::Json(const char* event, const std::string& payload)
{
    // The name is serialized to gain its quotes and escapes, but the payload goes in as it is and
    // must already be valid JSON. A skipped turn gives {"event":"OnTurnSkip","payload":null}.
    std::fprintf(out, "{\"event\":%s,\"payload\":%s}\n", Engine::Json::Serialize(boost::json::value(event)).c_str(),
                 payload.c_str());
}

void EventWriter::Course(const std::string& line)
{
    // The match number leads the line, so the courses of several matches can be told apart. The
    // text is passed as an argument, not as the format, so a percent sign in a player's name
    // prints as itself.
    std::fprintf(out, "[%d] %s\n", match, line.c_str());
}

} // namespace MatchRunner
