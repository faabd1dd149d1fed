// The quick-chat menu, the tank choice and the settings panel on the display's real document,
// tapped where a person would tap them.
#include "Engine/Core/Log.h"
#include "Match/UI/HudDocumentFixture.h"
#include "Match/UI/NewUIManager/InputPanels.h"
#include "Services/ClientSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::UI::Display;
using UI::NewUIManager;

// The counts here feed the child arithmetic in the tests below: four texts, one break and three
// stickers make eight children.
const std::vector<std::string> Texts{"سلام", "عالی بود", "تمومش کن!", "فقط همین؟"};
// The order must match the first three entries of the layout's art, because the item test compares
// item j with art.stickers[j].
const std::vector<std::string> StickerIds{"s_star", "s_sad", "s_cry"};

class QuickChat : public Testing::HudDocumentFixture {
protected:
    // The callback is built before the vector it writes to. That works because it touches the
    // vector only when a message is sent, after the fixture is complete.
    NewUIManager::ChatPanel chat{Find("Footer"), stickers, [this](const std::string& m) { sent.push_back(m); }};
    std::vector<std::string> sent;

    // An unset display counts as shown, since the fallback is Flex. This reads the element itself
    // rather than Status, so a test can check both the panel's state and what is on screen.
    bool MenuShown() { return chat.Root->style.display.value_or(Display::Flex) != Display::None; }
};

TEST(StickerNames, TheNameLiesBetweenTheFirstAndTheSecondUnderscore)
{
    // Without a second underscore the name runs to the end of the id, so "s_star" gives "star".
    // Without a first one, or with nothing between the two, the name is empty.
    const std::vector<std::pair<std::string, std::string>> table{
        {"s_star", "star"}, {"s_star_2", "star"}, {"s_", ""}, {"s__x", ""}, {"plain", ""}, {"s_a_b_c", "a"}};
    for (const auto& [id, name] : table)
        EXPECT_EQ(UI::StickerName(id), name) << id;
}

TEST_F(QuickChat, TheButtonStaysHiddenUntilItemsArrive)
{
    EXPECT_EQ(chat.ToggleButton->style.display, Display::None);
    EXPECT_EQ(chat.Root->ChildCount(), 0U);
    chat.TogglePanel();
    // A full second is enough for a wrongly started transition to finish, so the check below
    // cannot pass merely by coming too early.
    RunTimersFor(1);
    EXPECT_FALSE(chat.Status) << "opened without items";
    chat.UpdateItems(Texts, StickerIds);
    EXPECT_EQ(chat.ToggleButton->style.display, Display::Flex);
    // Texts, the break, stickers: each item a button of its class.
    ASSERT_EQ(chat.Root->ChildCount(), Texts.size() + 1 + StickerIds.size());
    EXPECT_TRUE(chat.Root->ChildAt(Texts.size()).ClassListContains("br"));
    for (auto* item : chat.TextItems()) {
        EXPECT_TRUE(item->ClassListContains("chat-item"));
        EXPECT_TRUE(item->Q("Text")->ClassListContains("text"));
    }
    for (std::size_t j = 0; j < chat.StickerItems().size(); ++j) {
        auto* item = chat.StickerItems()[j];
        EXPECT_EQ(item->style.width, Engine::UI::Px(135));
        EXPECT_EQ(item->Q("Image")->style.backgroundImage, art.stickers[j].frames.front()) << StickerIds[j];
    }
    // A second set of items is appended to the first.
    chat.UpdateItems({"باشه"}, {});
    // The second call adds one text and its own break even though it brings no stickers: 4 + 3
    // from the first set, plus two breaks and one text, makes 10.
    EXPECT_EQ(chat.Root->ChildCount(), Texts.size() + StickerIds.size() + 3);
}

TEST_F(QuickChat, ASecondTapWithinTheTransitionIsIgnored)
{
    chat.UpdateItems(Texts, StickerIds);
    EXPECT_TRUE(Tap(*chat.ToggleButton));
    EXPECT_TRUE(chat.Status);
    EXPECT_TRUE(MenuShown());
    // Half of the 0.1 s transition has passed, so the next tap falls inside it and must change
    // nothing.
    RunTimersFor(0.05);
    Tap(*chat.ToggleButton);
    EXPECT_TRUE(chat.Status) << "the second tap closed the opening menu";
    // Now 0.15 s after the first tap the transition is over, and the same tap closes the menu.
    RunTimersFor(0.1);
    Tap(*chat.ToggleButton);
    EXPECT_FALSE(chat.Status);
    RunTimersFor(0.11);
    EXPECT_FALSE(MenuShown());
}

TEST_F(QuickChat, SendingAnItemClosesTheMenuAndSendsItUnchanged)
{
    chat.UpdateItems(Texts, StickerIds);
    // Each row holds an index into its own list, whether that list is the stickers, and the
    // message expected. Stickers go out as the full id, "s_star", not as the short name "star".
    for (const auto& [index, isSticker, expected] :
         std::vector<std::tuple<std::size_t, bool, std::string>>{{1, false, "عالی بود"}, {0, true, "s_star"}, {2, true, "s_cry"}}) {
        // Each pass starts with the menu closed, so this opens it. The wait that follows outlasts
        // the transition before the item is tapped.
        chat.TogglePanel(true);
        RunTimersFor(0.2);
        ASSERT_TRUE(chat.Status);
        auto* item = isSticker ? chat.StickerItems()[index] : chat.TextItems()[index];
        EXPECT_TRUE(Tap(*item));
        // Status turns false within the tap itself, before any timer runs; the display is checked
        // only after the wait.
        EXPECT_FALSE(chat.Status);
        RunTimersFor(0.2);
        EXPECT_FALSE(MenuShown());
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), expected);
    }
    EXPECT_EQ(sent.size(), 3U);
}

TEST_F(QuickChat, ClosingAClosedMenuRunsACloseAndTrueOnAnOpenMenuClosesIt)
{
    chat.UpdateItems(Texts, StickerIds);
    // Closing is not skipped when the menu is already closed: a transition still starts, and
    // further toggles have to wait for it.
    chat.TogglePanel(false);
    EXPECT_TRUE(chat.Transforming());
    RunTimersFor(0.2);
    EXPECT_FALSE(chat.Status);
    EXPECT_FALSE(MenuShown());
    chat.TogglePanel(true);
    RunTimersFor(0.2);
    EXPECT_TRUE(chat.Status);
    // The argument true does not mean "stay open": on an open menu it acts as a toggle and closes
    // it.
    chat.TogglePanel(true);
    RunTimersFor(0.2);
    EXPECT_FALSE(chat.Status);
}

TEST_F(QuickChat, StickersAnimateOnlyWhileTheMenuIsOpen)
{
    // The name "nobody" matches no sticker, yet the id still gets an item, only without a picture.
    chat.UpdateItems({}, {"s_star", "s_nobody"});
    auto* star = chat.StickerItems()[0]->Q("Image");
    auto* unknown = chat.StickerItems()[1]->Q("Image");
    EXPECT_FALSE(unknown->style.backgroundImage.has_value());
    const auto& frames = art.stickers[0].frames;
    const double frame = 1.0 / art.stickers[0].framesPerSecond;
    Engine::Core::ScopedLogCapture log;
    chat.TogglePanel(true);
    RunTimersFor(0.1);
    // The loop starts after the transition, at frame 1.
    EXPECT_EQ(star->style.backgroundImage, frames[1]);
    RunTimersFor(frame);
    EXPECT_EQ(star->style.backgroundImage, frames[2]);
    // The item without a sticker ends its own loop with an error; the others go on.
    EXPECT_TRUE(log.Contains("chat sticker item without a sticker"));
    chat.TogglePanel(false);
    RunTimersFor(0.1);
    const auto shown = star->style.backgroundImage;
    RunTimersFor(1);
    EXPECT_EQ(star->style.backgroundImage, shown);
}

TEST_F(QuickChat, DisposedItDropsItsHandlersAndTasks)
{
    chat.UpdateItems(Texts, StickerIds);
    chat.TogglePanel(true);
    RunTimersFor(0.2);
    // Taken before Dispose and tapped after it, so the test relies on Dispose leaving the elements
    // in the document.
    auto* item = chat.Root->ChildAt(0).Q("Text");
    chat.Dispose();
    Tap(*item);
    Tap(*chat.ToggleButton);
    RunTimersFor(1);
    EXPECT_TRUE(sent.empty());
}

class TankChoice : public Testing::HudDocumentFixture {};

TEST_F(TankChoice, EachCardShowsAndSelectsItsOwnTankType)
{
    using GameCore::Shared::PieceType;
    using GameCore::Shared::PlayerColor;
    std::vector<int> selected;
    NewUIManager::TankSelectionUI choice(Root(), [&](int index) { selected.push_back(index); });
    ASSERT_EQ(choice.TankCards.size(), 3U);
    const auto renders = [this](PieceType type, PlayerColor color) {
        // The renders are stored from the first colour on, one below the enum's value. A colour of
        // value 0 has no render and would wrap to a huge index.
        return art.tankRenders[static_cast<std::size_t>(type)][static_cast<std::size_t>(color) - 1];
    };
    choice.SetTanksColor(PlayerColor::Green, renders);
    Engine::Core::ScopedLogCapture log;
    choice.SetVisibility(true);
    EXPECT_TRUE(log.Contains("NewUIManager | TankSelectionUI | SetVisibility | Tank Selection Panel Set: True"));
    // The rules offer regular, big, fast in that order: each card sends the index of its own type.
    const std::vector<std::pair<PieceType, int>> cards{{PieceType::RegularTank, 0}, {PieceType::FastTank, 2}, {PieceType::BigTank, 1}};
    const std::vector<PieceType> offered{PieceType::RegularTank, PieceType::BigTank, PieceType::FastTank};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(choice.TankCardImages[i]->style.backgroundImage, renders(cards[i].first, PlayerColor::Green)) << "card " << i;
        EXPECT_TRUE(Tap(*choice.TankCards[i]));
        ASSERT_EQ(selected.size(), i + 1);
        EXPECT_EQ(selected.back(), cards[i].second);
        EXPECT_EQ(offered[static_cast<std::size_t>(selected.back())], cards[i].first) << "card " << i << " picks another type";
    }
    choice.SetVisibility(false);
    EXPECT_EQ(choice.Root->style.display, Display::None);
    // Shown again first, so that the tap after Dispose fails to select because the handler is
    // gone, not because the panel is hidden.
    choice.SetVisibility(true);
    choice.Dispose();
    Tap(*choice.TankCards[0]);
    EXPECT_EQ(selected.size(), 3U);
}

class Settings : public Testing::HudDocumentFixture {};

TEST_F(Settings, SlidersShowWholePercentagesAndStoreFractions)
{
    // As a percentage this is 33.9, and the slider shows 33: the fraction is cut off, not rounded.
    // The stored value must stay 0.339 until the slider is moved.
    ClientSettings::SetSfxVolume(0.339f);
    ClientSettings::SetMusicVolume(0.4f);
    NewUIManager::SettingsPanel panel(Root(), {});
    EXPECT_EQ(panel.sfxVolumeSlider->value(), 33);
    EXPECT_EQ(panel.musicVolumeSlider->value(), 40);
    EXPECT_FLOAT_EQ(ClientSettings::SfxVolume(), 0.339f) << "showing the value changed it";
    panel.sfxVolumeSlider->SetValue(50);
    panel.musicVolumeSlider->SetValue(5);
    EXPECT_FLOAT_EQ(ClientSettings::SfxVolume(), 0.5f);
    EXPECT_FLOAT_EQ(ClientSettings::MusicVolume(), 0.05f);
    // After Dispose the slider still moves, but its new value no longer reaches the settings,
    // which keep 0.5.
    panel.Dispose();
    panel.sfxVolumeSlider->SetValue(70);
    EXPECT_FLOAT_EQ(ClientSettings::SfxVolume(), 0.5f);
}

TEST_F(Settings, TheButtonOpensAndClosesThePanelAndTheCameraButtonsMarkTheChoice)
{
    // Set before the panel is built, because the constructor reads it to mark the active button.
    ClientSettings::SetDynamicCamera(true);
    int skips = 0;
    NewUIManager::SettingsPanel panel(Root(), [&] { ++skips; });
    EXPECT_TRUE(panel.Root->ClassListContains("settings-hidden"));
    EXPECT_TRUE(panel.dynamicCameraOn->ClassListContains("button-active"));
    EXPECT_FALSE(panel.dynamicCameraOff->ClassListContains("button-active"));
    EXPECT_TRUE(Tap(*panel.settingsButton));
    EXPECT_TRUE(panel.Status);
    EXPECT_FALSE(panel.Root->ClassListContains("settings-hidden"));
    EXPECT_TRUE(Tap(*panel.dynamicCameraOff));
    EXPECT_FALSE(ClientSettings::DynamicCamera());
    EXPECT_TRUE(panel.dynamicCameraOff->ClassListContains("button-active"));
    EXPECT_FALSE(panel.dynamicCameraOn->ClassListContains("button-active"));
    EXPECT_TRUE(Tap(*panel.dynamicCameraOn));
    EXPECT_TRUE(ClientSettings::DynamicCamera());
    // The skip-tutorial button shows only once enabled.
    EXPECT_EQ(panel.skipTutorialButton->style.display, Display::None);
    panel.EnableSkipTutorialButton();
    EXPECT_TRUE(Tap(*panel.skipTutorialButton));
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(Tap(*panel.settingsButton));
    EXPECT_FALSE(panel.Status);
    EXPECT_TRUE(panel.Root->ClassListContains("settings-hidden"));
}

TEST_F(Settings, WithTheDynamicCameraOffTheButtonsKeepTheDocumentsClasses)
{
    // Compare the test above, where a stored true marks the "on" button at construction. A stored
    // false marks neither button; the "off" button gets its mark from a tap.
    ClientSettings::SetDynamicCamera(false);
    NewUIManager::SettingsPanel panel(Root(), {});
    EXPECT_FALSE(panel.dynamicCameraOn->ClassListContains("button-active"));
    EXPECT_FALSE(panel.dynamicCameraOff->ClassListContains("button-active"));
}

} // namespace
