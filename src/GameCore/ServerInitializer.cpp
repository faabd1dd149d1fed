/*
 * Turns a level and two head counts into a list of participants and a board. InitializeServer gets
 * the settings, lets the static CreateLocalBoard do the building, and then notes the result in the
 * live component, if there is one. GameBoard() and EventManager() read that weak note back, so
 * both give null before the first board and after its last owner lets go.
 */
#include "GameCore/ServerInitializer.h"

#include "GameCore/GameBoard.h"
#include "GameCore/InitialPlayerData.h"
#include "GameCore/LogFormat.h"
#include "GameCore/Shared/GameModeManager.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/Models/Level.h"
#include "GameCore/Shared/ServerEventManager.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

struct Slot {
    const char* Id;
    const char* Name;
    GameCore::Shared::PlayerColor Color;
    GameCore::Shared::DroneViewType Drone;
};

// The four seats of a local match; the name of seat 0 is the signed-in user's.
constexpr std::array<Slot, 4> Slots{{
    {"0", "بازیکن", GameCore::Shared::PlayerColor::Red, GameCore::Shared::DroneViewType::Drone1},
    {"1", "مبارز اژدها", GameCore::Shared::PlayerColor::Blue, GameCore::Shared::DroneViewType::Drone2},
    {"2", "جنگجوی آهنین", GameCore::Shared::PlayerColor::Green, GameCore::Shared::DroneViewType::Drone2},
    {"3", "Player 4 W", GameCore::Shared::PlayerColor::Yellow, GameCore::Shared::DroneViewType::Drone1},
}};

} // namespace

ServerInitializer::ServerInitializer() { Instance.Claim(*this); }

ServerInitializer::~ServerInitializer() = default;

GameCore::Shared::ServerEventManager* ServerInitializer::EventManager() const
{
    // The lock holds the board only until this method returns. The raw pointer doesn't prolong its
    // life, so a caller must keep the board alive while using it.
    const auto board = GameBoard();
    return board ? board->EventManager.get() : nullptr;
}

std::shared_ptr<GameCore::GameBoard> ServerInitializer::InitializeServer(const GameCore::Shared::Models::Level& level,
                                                                         int playerCount, int botCount,
                                                                         std::string_view displayName)
{
    // Each call builds its own settings object, so two boards never share one.
    auto settings = std::make_shared<GameCore::Shared::GameSettings>(
        GameCore::Shared::GameModeManager::GetModeSettings(GameCore::Shared::GameMode::SingleDice));
    auto board = CreateLocalBoard(level, playerCount, botCount, displayName, std::move(settings));
    // Reached only once the board exists: if building throws, the component still refers to the
    // previous one.
    if (auto* factory = Instance.Get())
        factory->gameBoard = board;
    return board;
}

std::shared_ptr<GameCore::GameBoard> ServerInitializer::CreateLocalBoard(
    const GameCore::Shared::Models::Level& level, int playerCount, int botCount, std::string_view displayName,
    std::shared_ptr<GameCore::Shared::GameSettings> settings)
{
    using GameCore::Shared::Models::CardId;
    // A negative count is taken as zero, so -1 people and 2 computer players fill two seats, both
    // with Ai set.
    playerCount = std::max(playerCount, 0);
    botCount = std::max(botCount, 0);
    // Summed wide: two counts near the int limit must not wrap below the seat count.
    const long long requested = static_cast<long long>(playerCount) + botCount;
    // The cap cuts computer players first, because people take the low seats: 3 people and 3
    // computer players ask for 6, get 4, and only seat 3 is a computer's.
    const int total = static_cast<int>(std::min<long long>(requested, static_cast<long long>(Slots.size())));
    if (total < requested)
        Logger::ServerLog(GameCore::FormatLog("InitializeServer | {0} participants asked for, a local match has {1} seats",
                                              requested, total));

    const bool tutorial = level.LevelName == "Tutorial";
    std::vector<GameCore::InitialPlayerData> participants;
    for (int i = 0; i < total; ++i) {
        const Slot& slot = Slots[static_cast<std::size_t>(i)];
        GameCore::InitialPlayerData participant;
        participant.Id = slot.Id;
        // Seat 0 takes the display name even when playerCount is 0 and a computer plays it.
        participant.Name = (i == 0 && !displayName.empty()) ? std::string(displayName) : std::string(slot.Name);
        participant.Color = slot.Color;
        participant.DroneViewType = slot.Drone;
        participant.Ai = i >= playerCount;
        // In the tutorial only seat 0 is dealt a card here; the other seats keep the Cards that
        // InitialPlayerData starts with.
        if (tutorial) {
            if (i == 0)
                participant.Cards = {CardId::InstantHealth};
        } else {
            participant.Cards = {CardId::RangedShot, CardId::Barricade, CardId::DefensiveShield};
        }
        participants.push_back(std::move(participant));
    }

    // The board gets its own copy of the level, so the caller's object may change or go away
    // afterwards. With both counts zero the participant list is empty.
    return std::make_shared<GameCore::GameBoard>(std::move(settings),
                                                 std::make_shared<GameCore::Shared::Models::Level>(level), participants);
}
