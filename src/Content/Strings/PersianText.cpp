/*
 * Looks up the game's Persian texts by id and fills values into them. The table is indexed
 * directly by the id's number, which works only because a compile-time check ties each row's
 * position to its id. A text with a placeholder is fetched first and then passed to the fill
 * function, which returns a new string and leaves the table untouched.
 */
#include "Content/Strings/PersianText.h"

#include <array>
#include <stdexcept>

namespace Content::Strings {

namespace {

using enum TextId;

// Count sets the size, so a surplus row fails to compile.
constexpr std::array<TextEntry, static_cast<std::size_t>(Count)> Entries{{
    {ExtraRoundPopup, "نوبت اضافه!"},
    {BlockedPopup, "راه بسته است!"},
    {SkippedPopup, "نوبت رد شد"},
    {ExtraCyclePopup, "یک دور اضافه!"},
    {TimesUpPopup, "وقت تمام شد!"},
    {YourTurn, "نوبت توست!"},
    {LapOf, "دور {0}"},
    {NoSignal, "بدون سیگنال"},
    {SkipTurn, "رد کردن نوبت"},
    {Waiting, "در انتظار..."},
    {Chat, "گفتگو"},
    {SwipeToThrow, "برای پرتاب تاس‌ها بکشید"},
    {ChooseTank, "تانک خود را انتخاب کنید"},
    {RegularTank, "تانک معمولی"},
    {FastTank, "تانک سریع"},
    {BigTank, "تانک بزرگ"},
    {Settings, "تنظیمات"},
    {SoundVolume, "صدای بازی"},
    {MusicVolume, "موسیقی"},
    {DynamicCamera, "دوربین پویا"},
    {On, "روشن"},
    {Off, "خاموش"},
    {SkipTutorial, "رد کردن آموزش"},
    {UseCard, "استفاده"},
    {CloseCard, "بستن"},
    {CostCaption, "هزینه:"},
    {CardCost, "{0} الماس"},
    {NotYourTurn, "نوبت تو نیست"},
    {NotEnoughGems, "الماس کافی نداری"},
    {Gems, "الماس"},
    {MatchOver, "پایان بازی"},
    {FirstPlace, "اول"},
    {SecondPlace, "دوم"},
    {ThirdPlace, "سوم"},
    {FourthPlace, "چهارم"},
    {Score, "امتیاز"},
    {Coins, "سکه"},
    {Lootbox, "جعبه جایزه"},
    {Exit, "خروج"},
    {OfflineMatch, "بازی آفلاین"},
    {Level, "مرحله"},
    {People, "بازیکن"},
    {Computers, "ربات"},
    {Start, "شروع بازی"},
}};

// Compares each row's id with its index. If the BlockedPopup row were dropped, SkippedPopup, whose
// id is 2, would sit at index 1 and the check would fail.
constexpr bool InIdOrder()
{
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (static_cast<std::size_t>(Entries[i].Id) != i)
            return false;
    return true;
}
static_assert(InIdOrder(), "the table lists every TextId once, in declaration order");

} // namespace

std::string_view Text(TextId id)
{
    const auto index = static_cast<std::size_t>(id);
    // Count itself, or a number cast to TextId from outside the range, ends here instead of
    // reading past the table.
    if (index >= Entries.size())
        throw std::out_of_range("Content::Strings::Text: no text for id " + std::to_string(index));
    return Entries[index].Text;
}

std::span<const TextEntry> Table() { return Entries; }

// Replaces every "{0}" in the text; a text without one comes back unchanged.
std::string Fill(std::string_view text, std::string_view value)
{
    constexpr std::string_view placeholder = "{0}";
    std::string filled;
    std::size_t from = 0;
    // The search runs over the original text and resumes after the placeholder, so a "{0}" inside
    // the value is not expanded again. For CardCost with "5", the match is at 0, "5" is appended,
    // from becomes 3, and the rest of the text follows after the loop.
    for (std::size_t at = text.find(placeholder); at != std::string_view::npos; at = text.find(placeholder, from)) {
        filled.append(text.substr(from, at - from));
        filled.append(value);
        from = at + placeholder.size();
    }
    filled.append(text.substr(from));
    return filled;
}

} // namespace Content::Strings
