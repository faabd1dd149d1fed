// The seat cards and the footer: the gem count-up, health bars, the multiplier text and the chat
// bubble, on the display's real document and the manual clock.
#include "Match/UI/HudDocumentFixture.h"
#include "Match/UI/NewUIManager/SeatPanels.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using UI::NewUIManager;

class SeatPanels : public Testing::HudDocumentFixture {
protected:
    Engine::UI::Element& Card(int seat) { return Find("Profiles").ChildAt(static_cast<std::size_t>(seat)); }
    static std::vector<bool> Filled(const UI::HealthBars& bars)
    {
        std::vector<bool> out;
        for (auto* bar : bars.HealthBars)
            out.push_back(bar->ClassListContains("bar-filled"));
        return out;
    }
    static int Shown(const UI::HealthBars& bars)
    {
        int shown = 0;
        for (auto* bar : bars.AllHealthBars)
            shown += bar->style.display.value_or(Engine::UI::Display::Flex) != Engine::UI::Display::None ? 1 : 0;
        return shown;
    }
};

// One gem change: the counter starts at `from` (shown at once, a decrease), then goes to `to`,
// optionally raised again to `raise` at `raiseAt` seconds; each sample is (seconds after the
// change, the label's text).
struct CountUpCase {
    const char* name;
    int from;
    int to;
    int minimumToMerge;
    std::optional<std::pair<double, int>> raise;
    std::vector<std::pair<double, std::string>> samples;
};
void PrintTo(const CountUpCase& c, std::ostream* out) { *out << c.name; }

class GemCountUp : public SeatPanels, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(GemCountUp, ShowsEachStepOnTime)
{
    const auto& c = GetParam();
    auto settings = GameCore::Shared::GameSettings{};
    settings.GemsMinimumToMerge = c.minimumToMerge;
    GameCore::Shared::GameSettings::SetInstance(settings);
    NewUIManager::ProfileUI card(Card(1), 1);
    card.UpdateGems(c.from);
    RunTimersFor(10);
    ASSERT_EQ(card.GemCountLabel->text, std::to_string(c.from));

    card.UpdateGems(c.to);
    double now = 0;
    bool raised = false;
    for (const auto& [at, text] : c.samples) {
        if (c.raise && !raised && c.raise->first <= at) {
            RunTimersFor(c.raise->first - now);
            now = c.raise->first;
            card.UpdateGems(c.raise->second);
            raised = true;
        }
        RunTimersFor(at - now);
        now = at;
        EXPECT_EQ(card.GemCountLabel->text, text) << "at " << at << " s";
    }
    RunTimersFor(10);
    EXPECT_FALSE(card.Gems().Updating());
}

INSTANTIATE_TEST_SUITE_P(
    Table, GemCountUp,
    ::testing::Values(
        // Below the merge minimum: 0.7 s, then one gem every 0.1 s.
        CountUpCase{"SmallRise", 10, 15, 6, {}, {{0.65, "10"}, {0.75, "11"}, {0.85, "12"}, {1.05, "14"}, {1.15, "15"}, {3, "15"}}},
        // At the minimum: 2.2 s, and forty steps share the 2 s cap (0.05 s each).
        CountUpCase{"LargeRiseIsCapped", 0, 40, 40, {}, {{2.15, "0"}, {2.225, "1"}, {2.275, "2"}, {4.125, "39"}, {4.175, "40"}}},
        // A decrease shows at once.
        CountUpCase{"Fall", 20, 3, 3, {}, {{0, "3"}, {5, "3"}}},
        // A target raised during the count-up is followed at the same pace (0.1 s a gem).
        CountUpCase{"RaisedDuringTheCountUp", 0, 4, 10, std::pair<double, int>{0.8, 8}, {{0.75, "1"}, {0.85, "2"}, {1.15, "5"}, {1.45, "8"}, {2, "8"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeatPanels, TheCountUpDiesWithItsCard)
{
    auto card = std::make_unique<NewUIManager::ProfileUI>(Card(0), 0);
    card->UpdateGems(5); // at least the merge minimum: 2.2 s before the first step
    RunTimersFor(2.25);
    EXPECT_EQ(card->GemCountLabel->text, "1");
    card.reset();
    // The label belongs to the document and is left as the card left it.
    RunTimersFor(5);
    EXPECT_EQ(Card(0).Q<Engine::UI::Label>("Count")->text, "1");
}

// Health bars: (which panel, max health, health) → bars shown, fill of the active ones, or the error.
struct HealthCase {
    const char* name;
    bool footer;
    int maxHealth;
    int health;
    int shown;
    std::vector<bool> filled;
    bool fails;
};
void PrintTo(const HealthCase& c, std::ostream* out) { *out << c.name; }

class HealthBars : public SeatPanels, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthBars, ShowAndFillTheActiveBars)
{
    const auto& c = GetParam();
    NewUIManager::ProfileUI card(Card(2), 2);
    NewUIManager::SelfProfileUI footer(Find("Footer"), {});
    auto check = [&](auto& panel) {
        panel.SetMaxHealth(4);
        if (c.fails) {
            EXPECT_THROW(panel.SetMaxHealth(c.maxHealth), std::invalid_argument);
            EXPECT_THROW(panel.UpdateHealth(c.health), std::invalid_argument);
            // The bars keep what they showed.
            EXPECT_EQ(Filled(panel.Bars()), (std::vector<bool>{true, true, true, true}));
            return;
        }
        panel.SetMaxHealth(c.maxHealth);
        panel.UpdateHealth(c.health);
        EXPECT_EQ(Shown(panel.Bars()), c.shown);
        EXPECT_EQ(Filled(panel.Bars()), c.filled);
    };
    if (c.footer)
        check(footer);
    else
        check(card);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HealthBars,
    ::testing::Values(
        HealthCase{"CardFourOfFourFull", false, 4, 4, 4, {true, true, true, true}, false},
        HealthCase{"CardFourWithOneLeft", false, 4, 1, 4, {true, false, false, false}, false},
        // A tank that picked up health past its base shows five bars.
        HealthCase{"CardFiveBars", false, 5, 5, 5, {true, true, true, true, true}, false},
        HealthCase{"CardEmpty", false, 4, 0, 4, {false, false, false, false}, false},
        // The first bar always stands, even with no health at all.
        HealthCase{"CardMaxZeroKeepsTheFirstBar", false, 0, 0, 1, {false}, false},
        HealthCase{"CardMoreThanItsElements", false, 7, 7, 0, {}, true},
        HealthCase{"FooterFour", true, 4, 2, 4, {true, true, false, false}, false},
        HealthCase{"FooterFive", true, 5, 5, 5, {true, true, true, true, true}, false},
        // The footer's first and last bars always stand.
        HealthCase{"FooterOneKeepsTwoBars", true, 1, 1, 2, {true, false}, false},
        HealthCase{"FooterMoreThanItsElements", true, 9, 9, 0, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeatPanels, HealthAboveTheActiveBarsIsRefused)
{
    NewUIManager::ProfileUI card(Card(0), 0);
    card.SetMaxHealth(3);
    try {
        card.UpdateHealth(4);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Health cannot be more than Max Health");
    }
    EXPECT_EQ(Filled(card.Bars()), (std::vector<bool>{true, true, true}));
}

TEST_F(SeatPanels, TheMultiplierIgnoresTheProcessLocale)
{
    // A locale with a decimal comma, where one is installed; the text must not follow it.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "fa_IR.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name) != nullptr)
            break;
    NewUIManager::ProfileUI card(Card(3), 3);
    NewUIManager::SelfProfileUI footer(Find("Footer"), {});
    EXPECT_EQ(card.GemMultiplierLabel->text, "1x");
    // Before the first lap the footer and the seat card read alike.
    EXPECT_EQ(footer.GemMultiplierLabel->text, "1x");
    const std::vector<std::pair<float, std::string>> table{{1, "1x"}, {1.5f, "1.5x"}, {2.25f, "2.25x"}, {3, "3x"}};
    for (const auto& [value, text] : table) {
        card.UpdateGemsMultiplier(value);
        footer.UpdateGemsMultiplier(value);
        EXPECT_EQ(card.GemMultiplierLabel->text, text);
        EXPECT_EQ(footer.GemMultiplierLabel->text, text);
    }
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(SeatPanels, AStickerPlaysItsFramesOnceAndTheBubbleClosesAfterItsDuration)
{
    NewUIManager::ProfileUI card(Card(1), 1);
    const auto& star = stickers.front();
    ASSERT_EQ(star.name, "star");
    const double frame = 1.0 / star.framesPerSecond;
    card.ShowChat("s_star", 2, &star);
    EXPECT_EQ(card.Chatbox->style.scale, (Engine::UI::Vector2{1, 1}));
    EXPECT_EQ(card.ChatboxImage->style.display, Engine::UI::Display::Flex);
    EXPECT_EQ(card.ChatboxLabel->style.display, Engine::UI::Display::None);
    for (std::size_t i = 0; i < star.frames.size(); ++i) {
        EXPECT_EQ(card.ChatboxImage->style.backgroundImage, star.frames[i]) << "frame " << i;
        RunTimersFor(frame);
    }
    // Once through, the last frame stays.
    RunTimersFor(1);
    EXPECT_EQ(card.ChatboxImage->style.backgroundImage, star.frames.back());
    EXPECT_EQ(card.Chatbox->style.scale, (Engine::UI::Vector2{1, 1}));
    RunTimersFor(1);
    EXPECT_EQ(card.Chatbox->style.scale, (Engine::UI::Vector2{0, 0}));
}

TEST_F(SeatPanels, OverlappingBubblesEachCloseAtTheirOwnEnd)
{
    NewUIManager::ProfileUI card(Card(0), 0);
    card.ShowChat("سلام", 2, nullptr);
    RunTimersFor(1);
    card.ShowChat("عالی بود", 2, nullptr);
    EXPECT_EQ(card.ChatboxLabel->text, "عالی بود");
    EXPECT_EQ(card.ChatboxLabel->style.display, Engine::UI::Display::Flex);
    // The first bubble's end closes the bubble though the second still runs.
    RunTimersFor(1.05);
    EXPECT_EQ(card.Chatbox->style.scale, (Engine::UI::Vector2{0, 0}));
    card.ShowChat("باز", 0.5f, nullptr);
    RunTimersFor(0.45);
    EXPECT_EQ(card.Chatbox->style.scale, (Engine::UI::Vector2{1, 1}));
}

TEST_F(SeatPanels, TheFooterSkipButtonSkipsOnceAndHidesItself)
{
    int skips = 0;
    NewUIManager::SelfProfileUI footer(Find("Footer"), [&] { ++skips; });
    EXPECT_EQ(footer.SkipTurnButton->style.display, Engine::UI::Display::None);
    footer.SetSkipTurnButtonActive(true);
    EXPECT_TRUE(Tap(*footer.SkipTurnButton));
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(footer.SkipTurnButton->style.display, Engine::UI::Display::None);
    // Disposed, the footer's button does nothing more.
    footer.SetSkipTurnButtonActive(true);
    footer.Dispose();
    Tap(*footer.SkipTurnButton);
    EXPECT_EQ(skips, 1);
}

} // namespace
