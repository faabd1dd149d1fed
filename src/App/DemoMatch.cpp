/*
 * Plays one local match to its end with no window and turns the outcome into an exit status. The
 * board sends its events to a writer that prints them to the given stream, a manual clock takes
 * the place of real time, and a one-line summary closes the run. The board borrows the writer, so
 * it must be gone before the writer is.
 */
#include "App/DemoMatch.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "GameCore/GameBoard.h"
#include "GameCore/HeadlessMatch.h"
#include "GameCore/ServerInitializer.h"
#include "GameCore/Shared/GameModeManager.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/MatchEventWriter.h"
#include "GameCore/Shared/ServerEventManager.h"

namespace App {

int PlayDemoMatch(const DemoMatchOptions& options, std::FILE* out)
{
    const auto* level = GameCore::Shared::LevelManager::FindLevel(options.Level);
    if (level == nullptr) {
        std::fprintf(stderr, "tankdice: no level named \"%s\"\n", options.Level.c_str());
        return 2;
    }

    // The rules engine's own lines would drown the course; warnings and errors still show.
    Engine::Core::Log::SetMinimumLevel(Engine::Core::LogLevel::Warning);
    Engine::Core::ManualClock clock;
    Engine::Core::ScopedClock installedClock(clock);

    auto settings = std::make_shared<GameCore::Shared::GameSettings>(
        GameCore::Shared::GameModeManager::GetModeSettings(GameCore::Shared::GameMode::SingleDice));
    auto board = ServerInitializer::CreateLocalBoard(*level, 0, options.Seats, {}, std::move(settings));
    GameCore::Shared::MatchEventWriter writer(
        out, options.Events ? GameCore::Shared::MatchEventWriter::Form::Json : GameCore::Shared::MatchEventWriter::Form::Course,
        1);
    board->EventManager->SetListenerEvents(&writer);

    const auto result = GameCore::PlayToEnd(*board, clock, options.TurnCap);
    // The writer is declared after the board, so scope exit would destroy it first and leave the
    // board with a dangling listener; hence the explicit reset. The main scheduler outlives this
    // function, so it is emptied as well.
    board->Dispose();
    board.reset();
    Engine::Core::Scheduler::Main().Reset();

    // With JSON events the summary goes to stderr, so that out carries event lines alone and can
    // be piped into a parser.
    std::FILE* report = options.Events ? stderr : out;
    if (result.Ended) {
        std::fprintf(report, "demo match: %s (seat %d) wins after %d turns and %d rounds, %.0f s of play\n",
                     result.WinnerName.c_str(), result.Winner, result.Turns, result.Rounds, result.GameSeconds);
        return 0;
    }
    // Both ways of not ending give 1, apart from the 2 of an unknown level.
    std::fprintf(report, "demo match: %s after %d turns\n", result.Capped ? "stopped at the turn cap" : "stalled",
                 result.Turns);
    return 1;
}

} // namespace App
