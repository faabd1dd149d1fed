#pragma once
// Every Persian text of the match's popups, panels and labels, in one table, so that a wording
// changes in one place and a test can shape them all. Layouts and panels take their texts from
// here, never write them inline. Texts with "{0}" take one value (std::format-style
// placeholders are not used: the caller replaces "{0}" with Content::Strings::Fill, which formats
// numbers without the locale).

#include <span>
#include <string>
#include <string_view>

namespace Content::Strings {

enum class TextId {
    // Match popups
    ExtraRoundPopup,
    BlockedPopup,
    SkippedPopup,
    ExtraCyclePopup,
    TimesUpPopup,
    YourTurn,
    // Heads-up display
    LapOf,      // "{0}" the current lap / the total, filled by the caller as "a/b"
    NoSignal,
    SkipTurn,
    Waiting,
    Chat,
    SwipeToThrow, // the dice panel's hint
    // Tank choice
    ChooseTank,
    RegularTank,
    FastTank,
    BigTank,
    // Settings panel
    Settings,
    SoundVolume,
    MusicVolume,
    DynamicCamera,
    On,
    Off,
    SkipTutorial,
    // Card hand
    UseCard,
    CloseCard,
    CostCaption,
    CardCost,   // "{0}" the cost in gems
    NotYourTurn,
    NotEnoughGems,
    Gems,
    // End screen
    MatchOver,
    FirstPlace,
    SecondPlace,
    ThirdPlace,
    FourthPlace,
    Score,
    Coins,
    Lootbox,
    Exit,
    // Offline start panel
    OfflineMatch,
    Level,
    People,
    Computers,
    Start,
    Count
};

struct TextEntry {
    TextId Id;
    std::string_view Text;
};

// The text of an id.
[[nodiscard]] std::string_view Text(TextId id);
// The whole table, in TextId order.
[[nodiscard]] std::span<const TextEntry> Table();
// `text` with every "{0}" replaced by `value`.
[[nodiscard]] std::string Fill(std::string_view text, std::string_view value);

} // namespace Content::Strings
