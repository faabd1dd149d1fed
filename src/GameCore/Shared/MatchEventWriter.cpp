/*
 * Writes a match to a C stream, as JSON lines or as readable text. The constructor picks the form
 * once and subscribes to the writer's own inherited events; from then on, raising an event runs a
 * lambda that ends in Json or Course, each printing one line. The lambdas capture this, and the
 * subscriptions, being a member of the derived class, are destroyed before the events they refer
 * to.
 */
#include "GameCore/Shared/MatchEventWriter.h"

#include "Engine/Json/Json.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/MatchEventJson.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace GameCore::Shared {

namespace Dto = GameCore::Shared::DTO;
using GameCore::FormatLog;

namespace {

std::string DieText(const std::optional<int>& die)
{
    // A die without a value is shown as a dash, so a throw of 4 alone reads "throws 4 -".
    return die ? std::to_string(*die) : std::string("-");
}

} // namespace

MatchEventWriter::MatchEventWriter(std::FILE* out, Form form, int match) : out(out), form(form), match(match)
{
    if (form == Form::Json) {
        subscriptions = SubscribeAsJson(
            *this, [this](std::string_view name, const std::string& payload) { Json(name, payload); });
        // Leaving here keeps the readable lines below out of the JSON output.
        return;
    }

    // The readable form follows only the events subscribed to from here on; others, such as OnChat
    // or OnDicePlayed, leave no line.
    subscriptions += OnServerInitialize.Subscribe([this](const Dto::GameData& data) {
        std::string seats;
        for (const auto& player : data.Players)
            seats += FormatLog(" [{0}] {1}", player.Index, player.Name);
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
        // Only the number of actions is printed; their JSON texts appear in the JSON form.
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
        for (const auto& player : data.OrderedPlayers)
            standing += FormatLog(" [{0}] {1}", player.Index, player.Name);
        Course("game over; standing:" + standing);
    });
}

void MatchEventWriter::Json(std::string_view event, const std::string& payload)
{
    // The name is serialised here to gain its quotes and escapes, while the payload is already
    // JSON and goes in as it is; serialising it again would turn it into a quoted string. A
    // skipped turn gives {"event":"OnTurnSkip","payload":null}.
    std::fprintf(out, "{\"event\":%s,\"payload\":%s}\n", Engine::Json::Serialize(boost::json::value(boost::json::string_view(event.data(), event.size()))).c_str(),
                 payload.c_str());
}

void MatchEventWriter::Course(const std::string& line)
{
    std::fprintf(out, "[%d] %s\n", match, line.c_str());
}

} // namespace GameCore::Shared
