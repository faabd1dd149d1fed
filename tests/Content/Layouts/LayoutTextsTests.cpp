// The match's layouts write no Persian text of their own: every one they show is a text of the
// table of Persian strings, so a wording changes in one place.
#include "Content/Layouts/CardHandLayout.h"
#include "Content/Layouts/EndScreenLayout.h"
#include "Content/Layouts/HudLayout.h"
#include "Content/Layouts/StartPanelLayout.h"
#include "Content/Strings/PersianText.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// In UTF-8 the lead bytes D8 to DB cover U+0600 to U+06FF, the Arabic block that holds the Persian
// letters; peh, U+067E, is D9 BE. Continuation bytes stay below C0 and cannot match. The cast
// matters where char is signed, since D8 would otherwise compare as -40.
bool HasPersianLetter(std::string_view text)
{
    for (char c : text)
        if (const auto byte = static_cast<unsigned char>(c); byte >= 0xD8 && byte <= 0xDB)
            return true;
    return false;
}

// The whole text must equal an entry, so a label that joins a table text with anything else is not
// found.
bool InTable(std::string_view text)
{
    for (const auto& entry : Content::Strings::Table())
        if (entry.Text == text)
            return true;
    return false;
}

// The Persian texts of every label and button at or below `element`.
void PersianTexts(Engine::UI::Element& element, std::vector<std::string>& found)
{
    // A match does not end the walk: the children of a label are searched too.
    if (auto* label = dynamic_cast<Engine::UI::Label*>(&element); label != nullptr && HasPersianLetter(label->text))
        found.push_back(label->text);
    for (const auto& child : element.Children())
        PersianTexts(*child, found);
}

TEST(LayoutTexts, EveryPersianTextOfTheMatchsLayoutsComesFromTheTable)
{
    namespace Layouts = Content::Layouts;
    using Content::Strings::Text;
    using Content::Strings::TextId;
    // A hand starts with no card of its own to rely on here, so one is built into its cardsParent.
    // The popup gets its wording from this test, so its case shows that BuildPopup displays the
    // text it is given and adds no Persian from outside the table.
    const struct {
        const char* layout;
        std::function<void(Engine::UI::Element&)> build;
        std::vector<TextId> expected; // a few it must show, so an empty layout does not pass
    } cases[] = {
        {"card hand", [](Engine::UI::Element& root) { Layouts::BuildCard(*Layouts::BuildCardHand(root).cardsParent); },
         {TextId::UseCard, TextId::CloseCard, TextId::CostCaption}},
        {"end screen", [](Engine::UI::Element& root) { (void)Layouts::BuildEndScreen(root); },
         {TextId::MatchOver, TextId::Score, TextId::Coins, TextId::Exit}},
        {"popup", [](Engine::UI::Element& root) { (void)Layouts::BuildPopup(root, "TimesUpPopup", Text(TextId::TimesUpPopup), 300, true); },
         {TextId::TimesUpPopup}},
        {"start panel", [](Engine::UI::Element& root) { (void)Layouts::BuildStartPanel(root); },
         {TextId::OfflineMatch, TextId::People, TextId::Computers, TextId::Level, TextId::Start}},
        {"heads-up display", [](Engine::UI::Element& root) { (void)Layouts::BuildHud(root, Layouts::HudArt{}); },
         {TextId::Settings, TextId::SoundVolume, TextId::ChooseTank, TextId::BigTank, TextId::SkipTurn, TextId::Chat}},
    };
    for (const auto& c : cases) {
        // A new document for each case keeps one layout's texts from satisfying another's list.
        // The texts are read straight from the element tree, so no layout or painting is needed.
        Engine::UI::UiDocument document;
        c.build(document.Root());
        std::vector<std::string> found;
        PersianTexts(document.Root(), found);
        for (const std::string& text : found)
            EXPECT_TRUE(InTable(text)) << c.layout << " writes \"" << text << "\" inline";
        // Extra table texts are allowed; only a missing one fails.
        for (TextId id : c.expected)
            EXPECT_NE(std::find(found.begin(), found.end(), Text(id)), found.end())
                << c.layout << " does not show \"" << Text(id) << "\"";
    }
}

} // namespace
