// Plays a few hundred matches of computer players on every built-in level with 2, 3 and 4 seats,
// in both game modes, and checks that each one ends with a rightful winner (somebody has done the
// laps and the winner's tank alone leads in gems) (or is capped by the
// turn limit and reported) without a failure inside any of the board's tasks.
//
// Most matches are played to a one-lap target so the whole run stays short under the sanitizers;
// the first match of every level and seat count keeps the level's own target.

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "GameCore/GameBoard.h"
#include "GameCore/HeadlessMatch.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/ServerInitializer.h"
#include "GameCore/Shared/GameModeManager.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/Models/Level.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

class MatchSoakTests : public Testing::EngineFixture {};

TEST_F(MatchSoakTests, EveryMatchEndsWithItsRightfulWinner)
{
    constexpr int SeedsPerSetup = 10;
    constexpr int TurnCap = 1500;
    std::vector<std::string> problems;
    auto previous = Engine::Core::Log::SetSink([&problems](Engine::Core::LogLevel level, std::string_view text) {
        if (level == Engine::Core::LogLevel::Error)
            problems.emplace_back(text);
    });

    int played = 0, ended = 0;
    std::vector<std::string> capped;
    for (const auto& builtIn : GameCore::Shared::LevelManager::Levels()) {
        for (int seats = 2; seats <= 4; ++seats) {
            for (int seed = 0; seed < SeedsPerSetup; ++seed) {
                const std::string name = builtIn.LevelName + ", " + std::to_string(seats) + " seats, seed " +
                                         std::to_string(seed);
                Engine::Core::SeededRandomSource random(static_cast<std::uint64_t>(seed * 131 + seats * 7) +
                                                        std::hash<std::string>{}(builtIn.LevelName));
                Engine::Core::ScopedRandomSource installed(random);
                auto level = builtIn;
                if (seed > 0)
                    level.TotalCycles = 1;
                const auto mode = seed % 2 == 0 ? GameCore::Shared::GameMode::SingleDice : GameCore::Shared::GameMode::OldMode;
                auto board = ServerInitializer::CreateLocalBoard(
                    level, 0, seats, {},
                    std::make_shared<GameCore::Shared::GameSettings>(GameCore::Shared::GameModeManager::GetModeSettings(mode)));
                const std::size_t problemsBefore = problems.size();
                const auto result = GameCore::PlayToEnd(*board, clock, TurnCap);
                ++played;

                EXPECT_FALSE(result.Stalled) << name << ": nothing left to run before the end";
                EXPECT_EQ(problems.size(), problemsBefore) << name << ": " << problems.back();
                if (result.Capped) {
                    capped.push_back(name);
                } else if (result.Ended) {
                    ++ended;
                    const auto& winner = *board->Players.at(static_cast<std::size_t>(result.Winner));
                    ASSERT_TRUE(winner.Piece) << name << ": only a tank wins";
                    // Someone has done the laps, and one tank alone leads in gems.
                    int mostLaps = 0;
                    for (const auto& player : board->Players)
                        mostLaps = std::max(mostLaps, player->TotalCycles);
                    EXPECT_GE(mostLaps, *board->Level->TotalCycles + board->ExtraTargetCycles) << name;
                    for (const auto& other : board->Players) {
                        if (other.get() == &winner)
                            continue;
                        if (other->Piece)
                            EXPECT_LT(other->Gems(), winner.Piece->Gems) << name << ": the winner leads alone";
                        else
                            EXPECT_LE(other->Gems(), winner.Piece->Gems) << name;
                    }
                }
                board.reset();
                Engine::Core::Scheduler::Main().Reset();
            }
        }
    }
    Engine::Core::Log::SetSink(std::move(previous));

    for (const auto& name : capped)
        std::cout << "capped at " << TurnCap << " turns: " << name << "\n";
    std::cout << played << " matches: " << ended << " ended, " << capped.size() << " capped\n";
    EXPECT_EQ(ended + static_cast<int>(capped.size()), played);
    EXPECT_LE(capped.size(), static_cast<std::size_t>(played / 20)) << "matches that would not end are the exception";
}

} // namespace
