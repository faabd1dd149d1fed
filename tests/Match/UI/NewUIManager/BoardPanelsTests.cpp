// The race bar, the turn timer and the noise screen on the display's real document.
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Match/UI/HudDocumentFixture.h"
#include "Match/UI/NewUIManager/BoardPanels.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::Core::Color;
using Engine::UI::Display;
using UI::MatchFacts;
using UI::NewUIManager;

constexpr Color Red{1, 0.33f, 0.33f, 1};
constexpr Color Blue{0.31f, 0.63f, 0.86f, 1};
constexpr Color Green{0.31f, 0.86f, 0.35f, 1};

MatchFacts LocalSeat(int seat = 0)
{
    MatchFacts facts;
    facts.localSeat = seat;
    return facts;
}

class RaceBar : public Testing::HudDocumentFixture {
protected:
    NewUIManager::ProgressBarUI bar{Find("ProgressBar")};

    static float Width(const Engine::UI::Element* fill)
    {
        const auto width = fill->style.width;
        return width ? width->value : -1;
    }
    std::vector<float> Fills() const
    {
        std::vector<float> out;
        for (const auto& [segment, fill] : bar.ActiveBars)
            out.push_back(Width(fill));
        return out;
    }
    int ShownSegments() const
    {
        int shown = 0;
        for (auto* segment : bar.AllBars)
            shown += segment->style.display.value_or(Display::Flex) != Display::None ? 1 : 0;
        return shown;
    }
};

TEST_F(RaceBar, TheLayoutHasFiveSegmentsOf160AndFourPointers)
{
    ASSERT_EQ(bar.AllBars.size(), 5U);
    ASSERT_EQ(bar.AllPointers.size(), 4U);
    document.Update();
    for (auto* segment : bar.AllBars)
        EXPECT_FLOAT_EQ(segment->LayoutRect().width, 160);
}

// Laps asked for → segments shown, laps kept and the log line for a refusal.
struct LapsCase {
    const char* name;
    int laps;
    int shownSegments;
    int totalCycles;
};
void PrintTo(const LapsCase& c, std::ostream* out) { *out << c.name; }

class RaceBarLaps : public RaceBar, public ::testing::WithParamInterface<LapsCase> {};

TEST_P(RaceBarLaps, ShowOneSegmentPerLapUpToFive)
{
    const auto& c = GetParam();
    bar.SetPlayersColors({Red, Blue});
    bar.SetTotalCycles(3, 20);
    bar.SetTotalCycles(c.laps, 20);
    EXPECT_EQ(ShownSegments(), c.shownSegments);
    EXPECT_EQ(bar.TotalCycles(), c.totalCycles);
    EXPECT_EQ(bar.CompletedCycles().size(), static_cast<std::size_t>(c.totalCycles));
}

INSTANTIATE_TEST_SUITE_P(Table, RaceBarLaps,
                         ::testing::Values(
                             // One lap is refused: the bar keeps its three.
                             LapsCase{"OneIsRefused", 1, 3, 3}, LapsCase{"Two", 2, 2, 2}, LapsCase{"Four", 4, 4, 4},
                             LapsCase{"Five", 5, 5, 5},
                             // Past five laps the five segments show the last five.
                             LapsCase{"SixShowsTheLastFive", 6, 5, 6}, LapsCase{"EightShowsTheLastFive", 8, 5, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceBar, ALapCountBelowTwoWritesItsLine)
{
    Engine::Core::ScopedLogCapture log;
    bar.SetTotalCycles(1, 20);
    EXPECT_TRUE(log.Contains(
        "Client | NewUIManager | ProgressBarUI | SetTotalCycles | Level cycles cannot be less than two! Why? Ask me."));
}

TEST_F(RaceBar, TheFirstSeatToFinishALapKeepsItsColour)
{
    bar.SetPlayersColors({Red, Blue, Green});
    bar.SetTotalCycles(3, 20);
    Engine::Core::ScopedLogCapture log;
    bar.OnPieceCycle(1, 1);
    bar.OnPieceCycle(0, 1);
    bar.OnPieceCycle(2, 0); // no lap yet
    bar.OnPieceCycle(2, 4); // past the last lap
    EXPECT_EQ(bar.CompletedCycles(), (std::vector<std::optional<int>>{1, std::nullopt, std::nullopt}));
    EXPECT_EQ(Fills(), (std::vector<float>{100, 0, 0}));
    EXPECT_EQ(bar.ActiveBars[0].second->style.backgroundColor, Blue);
    EXPECT_TRUE(log.Contains("NewUIManager | ProgressBarUI | OnPieceCycle | 1 Captured cycle 1"));
    EXPECT_FALSE(log.Contains("NewUIManager | ProgressBarUI | OnPieceCycle | 0 Captured cycle 1"));
    // Captured laps survive a change of the lap count as far as they fit.
    bar.OnPieceCycle(0, 2);
    bar.SetTotalCycles(4, 20);
    EXPECT_EQ(bar.CompletedCycles(), (std::vector<std::optional<int>>{1, 0, std::nullopt, std::nullopt}));
    EXPECT_EQ(Fills(), (std::vector<float>{100, 100, 0, 0}));
}

// Positions of the seats in the match (20 tiles a lap, three laps) → the open segment's fill,
// and for each pointer by rank its colour and left edge.
struct PositionsCase {
    const char* name;
    std::vector<int> captured; // seats that finished laps 1, 2, ... first
    std::vector<int> positions;
    float openFill;
    Color openColor;
    std::vector<std::pair<Color, float>> pointers;
};
void PrintTo(const PositionsCase& c, std::ostream* out) { *out << c.name; }

class RaceBarPositions : public RaceBar, public ::testing::WithParamInterface<PositionsCase> {};

TEST_P(RaceBarPositions, FillTheOpenLapAndPlacePointersByRank)
{
    const auto& c = GetParam();
    bar.SetPlayersColors({Red, Blue, Green});
    bar.SetTotalCycles(3, 20);
    for (std::size_t lap = 0; lap < c.captured.size(); ++lap)
        bar.OnPieceCycle(c.captured[lap], static_cast<int>(lap) + 1);
    bar.UpdateProgressBar(c.positions, LocalSeat());
    const auto open = c.captured.size();
    if (open < bar.ActiveBars.size()) {
        EXPECT_FLOAT_EQ(Width(bar.ActiveBars[open].second), c.openFill);
        EXPECT_EQ(bar.ActiveBars[open].second->style.backgroundColor, c.openColor);
    }
    ASSERT_LE(c.pointers.size(), bar.ActivePointers.size());
    for (std::size_t r = 0; r < c.pointers.size(); ++r) {
        EXPECT_EQ(bar.ActivePointers[r].second->style.backgroundColor, c.pointers[r].first) << "rank " << r;
        EXPECT_FLOAT_EQ(bar.ActivePointers[r].first->style.left->value, c.pointers[r].second) << "rank " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RaceBarPositions,
    ::testing::Values(
        // 480 units over 60 tiles: 8 units a tile, the pointer centred (16 units to the left).
        PositionsCase{"Start", {}, {0, 0, 0}, 0, Red, {{Red, -16}, {Blue, -16}, {Green, -16}}},
        PositionsCase{"LeaderFillsTheFirstLap", {}, {5, 10, 2}, 50, Blue, {{Blue, 64}, {Red, 24}, {Green, 0}}},
        // Equal positions keep seat order.
        PositionsCase{"TiesKeepSeatOrder", {}, {7, 7, 7}, 35, Red, {{Red, 40}, {Blue, 40}, {Green, 40}}},
        PositionsCase{"SecondLap", {2}, {21, 30, 25}, 50, Blue, {{Blue, 224}, {Green, 184}, {Red, 152}}},
        // A leader two laps ahead of the captures fills the open segment only to its end.
        PositionsCase{"FillIsClamped", {}, {45, 1, 0}, 100, Red, {{Red, 344}, {Blue, -8}, {Green, -16}}},
        // A position past the end of the race stops the pointer at the bar's end.
        PositionsCase{"PointerStopsAtTheEnd", {0, 0, 0}, {75, 1, 0}, 0, Red, {{Red, 464}, {Blue, -8}, {Green, -16}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceBar, PastFiveLapsTheSegmentsShowTheLastFive)
{
    bar.SetPlayersColors({Red, Blue});
    bar.SetTotalCycles(5, 10);
    for (int lap = 1; lap <= 5; ++lap)
        bar.OnPieceCycle(lap % 2, lap);
    // A shared lead adds a sixth lap: segment 0 now shows lap 2.
    bar.SetTotalCycles(6, 10);
    EXPECT_EQ(Fills(), (std::vector<float>{100, 100, 100, 100, 0}));
    EXPECT_EQ(bar.ActiveBars[0].second->style.backgroundColor, Red);
    bar.UpdateProgressBar({53, 58}, LocalSeat());
    EXPECT_FLOAT_EQ(Width(bar.ActiveBars[4].second), 80);
    // 800 units over the last 50 tiles (laps 2 to 6): 16 a tile from tile 10 on.
    EXPECT_FLOAT_EQ(bar.ActivePointers[0].first->style.left->value, 48 * 16 - 16);
    bar.OnPieceCycle(0, 6);
    EXPECT_EQ(Fills(), (std::vector<float>{100, 100, 100, 100, 100}));
}

TEST_F(RaceBar, OnlySeatsInTheMatchHavePointersAndNothingMovesOutsideAStartedMatch)
{
    bar.SetPlayersColors({Red, Blue});
    bar.SetTotalCycles(2, 10);
    ASSERT_EQ(bar.ActivePointers.size(), 2U);
    EXPECT_EQ(bar.AllPointers[2]->style.display, Display::None);
    EXPECT_EQ(bar.AllPointers[3]->style.display, Display::None);
    MatchFacts demo; // behind the menu: no local seat
    bar.UpdateProgressBar({5, 3}, demo);
    MatchFacts waiting = LocalSeat();
    waiting.localMatchNotStarted = true;
    bar.UpdateProgressBar({5, 3}, waiting);
    EXPECT_FLOAT_EQ(Width(bar.ActiveBars[0].second), 0);
    EXPECT_FALSE(bar.ActivePointers[0].first->style.left.has_value());
    // Positions of seats the bar has no colour for are left out.
    bar.UpdateProgressBar({5, 3, 9, 9}, LocalSeat());
    EXPECT_FLOAT_EQ(Width(bar.ActiveBars[0].second), 50);
}

class TurnTimer : public Testing::HudDocumentFixture {
protected:
    TurnTimer()
    {
        auto& object = Engine::Core::GameObject::Create("Timer Sound");
        source = &object.AddComponent<Engine::Audio::AudioSource>();
        source->clip = std::make_shared<Engine::Audio::AudioClip>(Engine::Audio::AudioClip{"Warning", 22050, std::vector<float>(22050 * 10, 0.1f), false});
    }
    [[nodiscard]] std::string Text() { return Find("Timer").Q<Engine::UI::Label>("Text")->text; }
    [[nodiscard]] float FillWidth() { return Find("Timer").Q("Fill")->style.width->value; }
    [[nodiscard]] Color Tint() { return Find("FillImage").style.backgroundImageTint.value_or(Color::Clear()); }
    Engine::Audio::AudioSource* source = nullptr;
};

TEST_F(TurnTimer, CountsDownWithItsFillAndText)
{
    NewUIManager::GameTimer timer(Find("Timer"), source);
    EXPECT_EQ(Text(), "00:00");
    EXPECT_FLOAT_EQ(FillWidth(), 0);
    MatchFacts mine = LocalSeat();
    mine.currentTurnIsLocalSeat = true;
    MatchFacts theirs = LocalSeat();

    // Each row: frame time, facts → text, fill width, tint.
    struct Row {
        float step;
        MatchFacts facts;
        std::string text;
        float fill;
        Color tint;
    };
    timer.StartTimer(20);
    const std::vector<Row> rows{
        {0.5f, mine, "00:20", 359 * 19.5f / 20, Color::White()},    // the first refresh rounds up
        {0.25f, mine, "00:20", 359 * 19.25f / 20, Color::White()},  // less than a second since
        {0.75f, theirs, "00:19", 359 * 18.5f / 20, Color{0.5f, 0.5f, 0.5f, 1}},
        {17, theirs, "00:02", 359 * 1.5f / 20, Color{0.5f, 0.5f, 0.5f, 1}},
        {5, mine, "00:00", 0, Color::White()},                      // never below zero
    };
    for (const auto& row : rows) {
        timer.Step(row.step, row.facts);
        EXPECT_EQ(Text(), row.text);
        EXPECT_NEAR(FillWidth(), row.fill, 1e-3);
        EXPECT_EQ(Tint(), row.tint);
    }
    // Over an hour, the minutes count within the hour.
    EXPECT_EQ(UI::TimerText(3600 + 125.2f), "02:06");
    EXPECT_EQ(UI::TimerText(59.01f), "01:00");
}

TEST_F(TurnTimer, APauseHoldsTheTimeAndTheEndOfTheMatchEmptiesIt)
{
    NewUIManager::GameTimer timer(Find("Timer"), source);
    timer.StartTimer(10);
    timer.Step(2, LocalSeat());
    timer.AddPauseTime(1.5f);
    timer.Step(1, LocalSeat());
    timer.Step(1, LocalSeat());
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 8);
    timer.Step(1, LocalSeat());
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 7);
    timer.StartTimer(0);
    timer.Step(0.1f, LocalSeat());
    EXPECT_FLOAT_EQ(FillWidth(), 0);
    EXPECT_EQ(Text(), "00:00");
    // Behind the menu (no local seat) the timer stands still.
    timer.StartTimer(30);
    timer.Step(5, MatchFacts{});
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 30);
}

TEST_F(TurnTimer, TheWarningPlaysOncePerStartOnlyOnTheLocalTurn)
{
    NewUIManager::GameTimer timer(Find("Timer"), source);
    MatchFacts mine = LocalSeat();
    mine.localTurn = true;
    mine.sfxVolume = 0.6f;
    timer.StartTimer(5);
    timer.Step(2.5f, LocalSeat()); // another seat's turn: no warning
    EXPECT_FALSE(timer.WarningPlayed());
    timer.StartTimer(5);
    timer.Step(2.5f, mine);
    EXPECT_TRUE(timer.WarningPlayed());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.6f);
    timer.StopTimerSound();
    EXPECT_FALSE(source->IsPlaying());
    timer.Step(0.5f, mine);
    EXPECT_FALSE(source->IsPlaying()) << "a stopped warning came back before the next start";
    // A pause stops it too; muted, it plays at volume 0.
    mine.muted = true;
    timer.StartTimer(5);
    timer.Step(2.5f, mine);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetVolume(), 0);
    timer.AddPauseTime(1);
    EXPECT_FALSE(source->IsPlaying());
    timer.Step(2, mine);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(TurnTimer, TheTimerFillIs359Wide)
{
    document.Update();
    EXPECT_FLOAT_EQ(Find("Timer").Q("Bar")->LayoutRect().width, NewUIManager::GameTimer::FullWidth);
}

class NoiseScreen : public Testing::HudDocumentFixture {};

TEST_F(NoiseScreen, RunsFromConstructionUntilSwitchedOffAndDiesWithItsPanel)
{
    auto& noise = Find("Noise");
    auto panel = std::make_unique<NewUIManager::NoSignalPanel>(noise, art.noiseFrames);
    EXPECT_EQ(noise.style.display, Display::Flex);
    for (std::size_t i = 0; i < art.noiseFrames.size() + 2; ++i) {
        EXPECT_EQ(noise.style.backgroundImage, art.noiseFrames[i % art.noiseFrames.size()]) << "step " << i;
        RunTimersFor(0.1);
    }
    panel->SetActive(false);
    EXPECT_EQ(noise.style.display, Display::None);
    const auto shown = noise.style.backgroundImage;
    RunTimersFor(1);
    EXPECT_EQ(noise.style.backgroundImage, shown);
    // On again: one loop, from the first picture.
    panel->SetActive(true);
    panel->SetActive(true);
    EXPECT_EQ(noise.style.backgroundImage, art.noiseFrames[0]);
    RunTimersFor(0.1);
    EXPECT_EQ(noise.style.backgroundImage, art.noiseFrames[1]);
    panel.reset();
    RunTimersFor(1);
    EXPECT_EQ(noise.style.backgroundImage, art.noiseFrames[1]);
}

} // namespace
