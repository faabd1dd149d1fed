/*
 * Holds the tutorial's messages in a fixed table and builds one hidden card for each. The table
 * and the built array share their index, so a caller reads a panel's rules from one and shows its
 * elements from the other. Nothing here decides when a panel appears or reacts to a tap.
 */
#include "Content/Layouts/TutorialLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Engine/UI/Element.h"
#include "Engine/UI/Label.h"

#include <string>

namespace Content::Layouts {

using namespace Engine::UI;

namespace {

constexpr Color Paper{0.98f, 0.95f, 0.88f, 0.96f};
constexpr Color Edge{0.93f, 0.55f, 0.18f, 1};
constexpr Color Hint{0.45f, 0.38f, 0.3f, 1};
constexpr float CardTop = 230;
constexpr float CardWidth = 940;

// "Tap to go on"
constexpr std::string_view TapHintText = "برای ادامه صفحه را لمس کن";

// The position is the panel's identity: entry 0 becomes "TutorialPanel0" and slot 0 of the built
// array. Moving an entry therefore changes which message a given index shows. The array's size is
// fixed by TutorialPanelCount, so adding an entry means raising that count too.
const std::array<TutorialPanelSpec, TutorialPanelCount> Panels{{
    // Shown while the match waits on its start: the tap starts it.
    {"به میدان نبرد تانک‌ها خوش آمدی! تانک‌ها دور پیست می‌چرخند؛ هر که دورها را زودتر تمام کند و بیشترین جواهر را داشته باشد برنده است.",
     false, true},
    // Accompanies the first throw.
    {"نوبت توست! انگشتت را روی پایین صفحه رو به بالا بکش تا تاس‌ها پرتاب شوند. بعد یکی از خانه‌های روشن را لمس کن تا تانکت حرکت کند.",
     false, false},
    {"آفرین! تانک حریف را نابود کردی. تانکی که روی خانهٔ تو بایستد زیر آتش توست و هر شلیک برایت جواهر می‌آورد.", false,
     true},
    {"با جواهرها می‌توانی کارت به کار ببری. کارت‌هایت پایین صفحه‌اند و بهای هر کارت روی آن نوشته شده است.", false, true},
    // Waits for a card to be used; the dice stay held back.
    {"یکی از کارت‌هایت را لمس کن و دکمهٔ استفاده را بزن.", false, false},
    // Follows the used card; the tap offers the roll again.
    {"عالی بود! کارت‌ها مسیر بازی را عوض می‌کنند. حالا دوباره تاس بینداز.", true, true},
    {"یک دور کامل زدی! دورهای باقی‌مانده بالای صفحه دیده می‌شوند.", false, true},
    {"تانکت آسیب دید! نوار سلامت را زیر نظر داشته باش؛ جعبه‌های جایزه و کارت سلامت آن را پر می‌کنند.", false, true},
    {"یک دور دیگر هم تمام شد! مسابقه را به پایان برسان و برنده شو.", false, true},
}};

} // namespace

// Gives the table itself and not a copy; it lives as long as the program, so the reference may be
// kept.
const std::array<TutorialPanelSpec, TutorialPanelCount>& TutorialPanels() { return Panels; }

// Call it once per root, as a second call would add another set with the same names.
std::array<TutorialPanelElements, TutorialPanelCount> BuildTutorialPanels(Element& root)
{
    std::array<TutorialPanelElements, TutorialPanelCount> built{};
    for (int i = 0; i < TutorialPanelCount; ++i) {
        const TutorialPanelSpec& spec = Panels[static_cast<std::size_t>(i)];
        // A strip across the screen holds the card: the card's own width is what its text wraps
        // in.
        auto& strip = root.Add<Element>("TutorialPanel" + std::to_string(i));
        strip.style.position = Position::Absolute;
        strip.style.left = Px(0);
        strip.style.right = Px(0);
        strip.style.top = Px(CardTop);
        strip.style.alignItems = Align::Center;
        // The card is a child of the strip, so this one switch shows or hides the whole panel.
        strip.style.display = Display::None;
        // The strip, the card and the labels each ignore picking, so the player can still reach
        // the dice and cards beneath a message. It also means that the tap a hint asks for has to
        // be caught elsewhere.
        strip.pickingMode = PickingMode::Ignore;
        auto& card = strip.Add<Element>("Card");
        card.style.width = Px(CardWidth);
        card.style.backgroundColor = Paper;
        card.style.borderColor = Edge;
        card.style.borderWidth = 6;
        card.style.cornerRadius = 36;
        card.style.Padding(Px(40));
        card.style.gap = 24;
        card.style.alignItems = Align::Stretch;
        card.style.direction = Direction::RightToLeft;
        card.pickingMode = PickingMode::Ignore;

        auto& text = card.Add<Label>(std::string(spec.text), "Text");
        text.style.fontSize = 50;
        text.style.color = Ink;
        text.style.textAlign = TextAlign::Right;
        text.pickingMode = PickingMode::Ignore;
        // The hint is made only where a tap moves on. Entry 1, which has both flags false, gets
        // its text alone, while entry 5, with both true, gets the hint as well.
        if (spec.tapToSkip) {
            auto& hint = card.Add<Label>(std::string(TapHintText), "TapHint");
            hint.style.fontSize = 38;
            hint.style.color = Hint;
            hint.style.textAlign = TextAlign::Center;
            hint.pickingMode = PickingMode::Ignore;
        }
        // The strip goes first because it is what the caller shows and hides; the label comes
        // second, so the wording can still be changed.
        built[static_cast<std::size_t>(i)] = {&strip, &text};
    }
    return built;
}

} // namespace Content::Layouts
