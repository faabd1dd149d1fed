/*
 * Decides whether a board can be built on a level, and reads levels from JSON text. CheckLevel
 * runs its tests in a fixed order and returns the text of the first fault it meets, so a level
 * with several faults reports one at a time. The scenario comes last and is looked at only when
 * the level has one. EnsurePlayable turns the same text into an exception.
 */
#include "GameCore/Shared/Models/Level.h"

#include "Engine/Core/Errors.h"

#include <stdexcept>

namespace GameCore::Shared::Models {

namespace {

// An empty list passes, and so does a tile listed twice. On a track of 10 tiles the indices 0 to 9
// pass; the list {3, 10} of prize boxes yields a text that begins "prize box 1 is on tile 10".
std::optional<std::string> CheckIndices(const std::vector<int>& indices, std::size_t tileCount, const char* what) {
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // The sign is tested before the cast, so the unsigned comparison only meets values from 0
        // up.
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= tileCount) {
            return std::string(what) + " " + std::to_string(i) + " is on tile " + std::to_string(indices[i]) +
                   ", outside the track of " + std::to_string(tileCount) + " tiles";
        }
    }
    return std::nullopt;
}

// A die shows 1 to 6; a scripted 0 leaves the die without steps (the tutorial's second die).
constexpr int HighestDie = 6;

std::optional<std::string> CheckScenario(const LevelScenario& scenario) {
    for (std::size_t i = 0; i < scenario.Dices.size(); ++i) {
        const auto [first, second] = scenario.Dices[i];
        if (first < 0 || first > HighestDie || second < 0 || second > HighestDie) {
            return "scenario roll " + std::to_string(i) + " is (" + std::to_string(first) + ", " +
                   std::to_string(second) + "); each die is 0 to " + std::to_string(HighestDie);
        }
    }
    for (std::size_t i = 0; i < scenario.AiTankSelection.size(); ++i) {
        // An enum class can hold a number that names no member, so the accepted values are listed
        // one by one. A tank type added later is refused here until it joins the list.
        const auto type = scenario.AiTankSelection[i];
        if (type != PieceType::RegularTank && type != PieceType::BigTank && type != PieceType::FastTank) {
            return "scenario tank choice " + std::to_string(i) + " is " + std::to_string(static_cast<int>(type)) +
                   ", which is no tank type";
        }
    }
    for (std::size_t i = 0; i < scenario.AiDicePlayOrder.size(); ++i) {
        const auto order = scenario.AiDicePlayOrder[i];
        if (order != DicePlayOrder::FirstThenSecond && order != DicePlayOrder::SecondThenFirst &&
            order != DicePlayOrder::UseAlgorithm) {
            return "scenario die order " + std::to_string(i) + " is " + std::to_string(static_cast<int>(order)) +
                   ", which is no play order";
        }
    }
    for (std::size_t i = 0; i < scenario.PrizeBoxDrops.size(); ++i) {
        // The returned text is appended right after the drop's index, so it has to read on as the
        // rest of that sentence.
        if (auto fault = CheckDropItems(scenario.PrizeBoxDrops[i])) {
            return "scenario prize-box drop " + std::to_string(i) + " " + *fault;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckLevel(const Level& level) {
    const std::size_t count = level.Tiles.size();
    if (count < 2) {
        return "the track needs at least 2 tiles, it has " + std::to_string(count);
    }
    if (level.StatingTile < 0 || static_cast<std::size_t>(level.StatingTile) >= count) {
        return "the starting tile " + std::to_string(level.StatingTile) + " is outside the track of " +
               std::to_string(count) + " tiles";
    }
    if (auto fault = CheckIndices(level.PrizeBoxes, count, "prize box")) {
        return fault;
    }
    if (auto fault = CheckIndices(level.LandMines, count, "land mine")) {
        return fault;
    }
    return level.Scenario ? CheckScenario(*level.Scenario) : std::nullopt;
}

void EnsurePlayable(const Level& level) {
    if (auto fault = CheckLevel(level)) {
        throw Engine::Core::InputError("The level cannot be played: " + *fault);
    }
}

Level ReadLevel(std::string_view text) {
    return Engine::Json::Read<Level>(text, Engine::Json::KeyMatch::IgnoreCase);
}

} // namespace GameCore::Shared::Models
