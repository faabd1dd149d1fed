// match-runner: plays local matches of computer players headless, on the manual clock.
//
//   match-runner [--matches N] [--level NAME] [--seats 2|3|4] [--mode single|old] [--seed S]
//                [--turn-cap N] [--events FILE|-] [--course] [--log] [--list-levels]
//
// One line per match (winner, turns, rounds, game seconds, real milliseconds) and a summary.
// --events writes every outlet event as one JSON line {"event": ..., "payload": ...}, in the order
// raised; --course prints a readable line per step instead. The rules engine's log is muted unless
// --log is given; warnings and errors always reach stderr. Exit status: 0 when every match ended or
// was capped, 1 when a match stalled or a task failed, 2 for bad arguments.

#include "GameCore/Shared/MatchEventWriter.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "GameCore/GameBoard.h"
#include "GameCore/HeadlessMatch.h"
#include "GameCore/LogFormat.h"
#include "GameCore/ServerInitializer.h"
#include "GameCore/Shared/GameModeManager.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/ServerEventManager.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Options {
    int Matches = 1;
    std::string Level = "Heavenly Fish";
    int Seats = 4;
    GameCore::Shared::GameMode Mode = GameCore::Shared::GameMode::SingleDice;
    std::optional<std::uint64_t> Seed;
    int TurnCap = 2000;
    std::string Events;
    bool Course = false;
    bool Log = false;
    bool ListLevels = false;
};

void Usage(std::FILE* out)
{
    std::fputs("usage: match-runner [--matches N] [--level NAME] [--seats 2|3|4] [--mode single|old] [--seed S]\n"
               "                    [--turn-cap N] [--events FILE|-] [--course] [--log] [--list-levels]\n",
               out);
}

template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Gives the options, or nothing after printing why the arguments are wrong.
std::optional<Options> Parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "match-runner: %s needs a value\n", argv[i]);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view text;
        if (arg == "--matches") {
            if (!value(text) || !ParseNumber(text, options.Matches) || options.Matches < 1) {
                std::fputs("match-runner: --matches takes a count of at least 1\n", stderr);
                return std::nullopt;
            }
        } else if (arg == "--level") {
            if (!value(text))
                return std::nullopt;
            options.Level = text;
        } else if (arg == "--seats") {
            if (!value(text) || !ParseNumber(text, options.Seats) || options.Seats < 2 || options.Seats > 4) {
                std::fputs("match-runner: --seats takes 2, 3 or 4\n", stderr);
                return std::nullopt;
            }
        } else if (arg == "--mode") {
            if (!value(text))
                return std::nullopt;
            if (text == "single")
                options.Mode = GameCore::Shared::GameMode::SingleDice;
            else if (text == "old")
                options.Mode = GameCore::Shared::GameMode::OldMode;
            else {
                std::fputs("match-runner: --mode takes single or old\n", stderr);
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) {
                std::fputs("match-runner: --seed takes an unsigned number\n", stderr);
                return std::nullopt;
            }
            options.Seed = seed;
        } else if (arg == "--turn-cap") {
            if (!value(text) || !ParseNumber(text, options.TurnCap) || options.TurnCap < 1) {
                std::fputs("match-runner: --turn-cap takes a count of at least 1\n", stderr);
                return std::nullopt;
            }
        } else if (arg == "--events") {
            if (!value(text))
                return std::nullopt;
            options.Events = text;
        } else if (arg == "--course") {
            options.Course = true;
        } else if (arg == "--log") {
            options.Log = true;
        } else if (arg == "--list-levels") {
            options.ListLevels = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "match-runner: unknown argument %s\n", argv[i]);
            Usage(stderr);
            return std::nullopt;
        }
    }
    return options;
}

void ListLevels()
{
    for (const auto& level : GameCore::Shared::LevelManager::Levels())
        std::printf("%s (%zu tiles)\n", level.LevelName.c_str(), level.Tiles.size());
}

// Where the events go: nowhere, stdout ("-") or a file of their own, closed at the end.
class EventsOutput {
public:
    EventsOutput() = default;
    EventsOutput(const EventsOutput&) = delete;
    EventsOutput& operator=(const EventsOutput&) = delete;
    ~EventsOutput()
    {
        if (owned)
            std::fclose(file);
    }

    // False, after saying why, when the file cannot be written.
    bool Open(const std::string& destination)
    {
        if (destination.empty())
            return true;
        if (destination == "-") {
            file = stdout;
            return true;
        }
        file = std::fopen(destination.c_str(), "w");
        if (file == nullptr) {
            std::fprintf(stderr, "match-runner: cannot write %s: %s\n", destination.c_str(), std::strerror(errno));
            return false;
        }
        owned = true;
        return true;
    }
    [[nodiscard]] std::FILE* File() const { return file; }
    // The match lines and the summary go to stderr when stdout carries the events.
    [[nodiscard]] std::FILE* Report() const { return file == stdout ? stderr : stdout; }

private:
    std::FILE* file = nullptr;
    bool owned = false;
};

// The rules engine's log while the run lasts: errors (failures inside the board's tasks) are
// counted and shown, warnings shown, info lines shown only with --log; all on stderr. Without
// --log the info channel is closed, so its lines are not even composed.
class RunLog {
public:
    explicit RunLog(bool showInfo)
        : previous(Engine::Core::Log::SetSink([this](Engine::Core::LogLevel level, std::string_view text) {
              if (level == Engine::Core::LogLevel::Error)
                  ++errors;
              std::fprintf(stderr, "%s | %.*s\n", std::string(Engine::Core::ToString(level)).c_str(),
                           static_cast<int>(text.size()), text.data());
          })),
          previousLevel(Engine::Core::Log::MinimumLevel())
    {
        Engine::Core::Log::SetMinimumLevel(showInfo ? Engine::Core::LogLevel::Info : Engine::Core::LogLevel::Warning);
    }
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;
    ~RunLog()
    {
        Engine::Core::Log::SetMinimumLevel(previousLevel);
        Engine::Core::Log::SetSink(std::move(previous));
    }

    [[nodiscard]] int Errors() const { return errors; }

private:
    int errors = 0;
    Engine::Core::LogSink previous;
    Engine::Core::LogLevel previousLevel;
};

// How the matches of the run ended.
struct Tally {
    std::map<int, int> Wins; // by seat
    int Ended = 0, Capped = 0, Stalled = 0;
    long long Turns = 0;

    // Counts one match; gives how it ended, for its line.
    std::string Count(const GameCore::HeadlessMatchResult& result, int turnCap)
    {
        Turns += result.Turns;
        if (result.Ended) {
            ++Ended;
            ++Wins[result.Winner];
            return GameCore::FormatLog("winner seat {0} ({1})", result.Winner, result.WinnerName);
        }
        if (result.Capped) {
            ++Capped;
            return GameCore::FormatLog("capped at {0} turns", turnCap);
        }
        ++Stalled;
        return "stalled: nothing left to run";
    }
    [[nodiscard]] int WinsOf(int seat) const
    {
        const auto found = Wins.find(seat);
        return found == Wins.end() ? 0 : found->second;
    }
};

// One match on a fresh board, to its end or the turn cap, and its line.
void PlayMatch(int match, const Options& options, const GameCore::Shared::Models::Level& level,
               Engine::Core::ManualClock& clock, const EventsOutput& events, const RunLog& log, Tally& tally)
{
    const int errorsBefore = log.Errors();
    const auto start = std::chrono::steady_clock::now();
    auto settings =
        std::make_shared<GameCore::Shared::GameSettings>(GameCore::Shared::GameModeManager::GetModeSettings(options.Mode));
    auto board = ServerInitializer::CreateLocalBoard(level, 0, options.Seats, {}, std::move(settings));
    std::optional<GameCore::Shared::MatchEventWriter> writer;
    if (events.File() != nullptr || options.Course) {
        writer.emplace(events.File() != nullptr ? events.File() : stdout,
                       events.File() != nullptr ? GameCore::Shared::MatchEventWriter::Form::Json
                                                : GameCore::Shared::MatchEventWriter::Form::Course,
                       match);
        board->EventManager->SetListenerEvents(&*writer);
    }

    const auto result = GameCore::PlayToEnd(*board, clock, options.TurnCap);
    const double realMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    std::string outcome = tally.Count(result, options.TurnCap);
    if (log.Errors() > errorsBefore)
        outcome += GameCore::FormatLog(", {0} errors", log.Errors() - errorsBefore);
    std::fprintf(events.Report(), "match %d: %s, turns %d, rounds %d, game %.1f s, real %.1f ms\n", match,
                 outcome.c_str(), result.Turns, result.Rounds, result.GameSeconds, realMs);
    writer.reset();
    board.reset();
    Engine::Core::Scheduler::Main().Reset();
}

void PrintSummary(const Options& options, const Tally& tally, int errors, double totalMs, std::FILE* report)
{
    std::string byWinner;
    for (int seat = 0; seat < options.Seats; ++seat)
        byWinner += GameCore::FormatLog(" {0}:{1}", seat, tally.WinsOf(seat));
    std::fprintf(report,
                 "%d matches on \"%s\" with %d seats: %d ended, %d capped, %d stalled; wins by seat%s; %.1f turns a "
                 "match; %d errors; real %.1f ms (%.1f matches/s)\n",
                 options.Matches, options.Level.c_str(), options.Seats, tally.Ended, tally.Capped, tally.Stalled,
                 byWinner.c_str(), static_cast<double>(tally.Turns) / options.Matches, errors, totalMs,
                 totalMs > 0 ? options.Matches * 1000.0 / totalMs : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    // ---- setup: the options, the level, where the events go, the log, the clock, the dice ----
    const auto parsed = Parse(argc, argv);
    if (!parsed)
        return 2;
    const Options& options = *parsed;
    if (options.ListLevels) {
        ListLevels();
        return 0;
    }
    const auto* level = GameCore::Shared::LevelManager::FindLevel(options.Level);
    if (level == nullptr) {
        std::fprintf(stderr, "match-runner: no level named \"%s\" (see --list-levels)\n", options.Level.c_str());
        return 2;
    }
    EventsOutput events;
    if (!events.Open(options.Events))
        return 2;
    RunLog log(options.Log);
    Engine::Core::ManualClock clock;
    Engine::Core::ScopedClock installedClock(clock);
    std::optional<Engine::Core::SeededRandomSource> seeded;
    std::optional<Engine::Core::ScopedRandomSource> installedRandom;
    if (options.Seed) {
        seeded.emplace(*options.Seed);
        installedRandom.emplace(*seeded);
    }

    // ---- loop: the matches, one after the other on the same clock and dice ----
    Tally tally;
    const auto runStart = std::chrono::steady_clock::now();
    for (int match = 1; match <= options.Matches; ++match)
        PlayMatch(match, options, *level, clock, events, log, tally);
    const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - runStart).count();

    // ---- report: the summary; the exit status says whether every match ran cleanly ----
    PrintSummary(options, tally, log.Errors(), totalMs, events.Report());
    return (tally.Stalled > 0 || log.Errors() > 0) ? 1 : 0;
}
