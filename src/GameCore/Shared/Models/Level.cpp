#include "GameCore/Shared/Models/Level.h"

#include "Engine/Core/Errors.h"

#include <stdexcept>

namespace GameCore::Shared::Models {

namespace {

std::optional<std::string> CheckIndices(const std::vector<int>& indices, std::size_t tileCount, const char* what) {
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= tileCount) {
            return std::string(what) + " " + std::to_string(i) + " is on tile " + std::to_string(indices[i]) +
                   ", outside the track of " + std::to_string(tileCount) + " tiles";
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
    return CheckIndices(level.LandMines, count, "land mine");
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
