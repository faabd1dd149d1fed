/*
 * Reads selector text into parts with a specificity and tests those parts against elements of the
 * tree. Add parses a selector once and stores it with its style and position, so matching works on
 * the parsed parts and not on text. ParseSelector splits at spaces and gives each piece to
 * ParseCompound, while Matches checks the element first and then climbs through its parents.
 */
#include "Engine/UI/StyleSheet.h"

#include "Engine/UI/Element.h"

#include <cctype>

namespace Engine::UI {

namespace {

// The cast is needed because isalnum is undefined for negative char values.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; }

bool ParseCompound(std::string_view text, SimpleSelector& out, int& specificity)
{
    std::size_t i = 0;
    // The part stays empty and adds no specificity; MatchesOne lets any element pass an empty
    // part.
    if (text == "*")
        return true;
    auto readName = [&](std::string& into) {
        const std::size_t start = i;
        while (i < text.size() && IsNameChar(text[i]))
            ++i;
        into.assign(text.substr(start, i - start));
        return !into.empty();
    };
    if (i < text.size() && IsNameChar(text[i])) {
        readName(out.kind);
        specificity += 1;
    }
    while (i < text.size()) {
        const char marker = text[i++];
        std::string word;
        // A marker must be followed by a name, so "Button." is refused.
        if (!readName(word))
            return false;
        if (marker == '#') {
            out.name = word;
            // The weights keep the levels apart: "Button#ok.big:hover" scores 1 + 10000 + 100 +
            // 100 = 10201.
            specificity += 10000;
        } else if (marker == '.') {
            out.classes.push_back(word);
            specificity += 100;
        } else if (marker == ':') {
            specificity += 100;
            if (word == "hover")
                out.hover = true;
            else if (word == "active")
                out.active = true;
            else if (word == "focus")
                out.focus = true;
            else if (word == "checked")
                out.checked = true;
            else if (word == "disabled")
                out.disabled = true;
            else
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool MatchesOne(const SimpleSelector& s, const Element& e)
{
    if (!s.kind.empty() && s.kind != KindName(e.Kind()))
        return false;
    if (!s.name.empty() && s.name != e.name)
        return false;
    for (const auto& c : s.classes)
        if (!e.ClassListContains(c))
            return false;
    if (s.hover && !e.Hovered())
        return false;
    if (s.active && !e.Pressed())
        return false;
    if (s.focus && !e.Focused())
        return false;
    if (s.checked && !e.Checked())
        return false;
    if (s.disabled && e.EnabledInHierarchy())
        return false;
    return true;
}

} // namespace

bool StyleSheet::ParseSelector(std::string_view text, Selector& out)
{
    // Clears what an earlier call left. After a failure the parts read so far remain in it, so use
    // it only when the result is true.
    out = {};
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        // Reached when only trailing spaces were left.
        if (i == start)
            break;
        SimpleSelector part;
        if (!ParseCompound(text.substr(start, i - start), part, out.specificity))
            return false;
        out.parts.push_back(std::move(part));
    }
    return !out.parts.empty();
}

bool StyleSheet::Add(std::string_view selector, const Style& style)
{
    StyleRule rule;
    if (!ParseSelector(selector, rule.selector))
        return false;
    rule.style = style;
    rule.order = static_cast<int>(rules.size());
    rules.push_back(std::move(rule));
    return true;
}

bool StyleSheet::Matches(const Selector& selector, const Element& element)
{
    if (selector.parts.empty() || !MatchesOne(selector.parts.back(), element))
        return false;
    // Ancestor parts, right to left, each matched by some ancestor further out than the last.
    const Element* ancestor = element.Parent();
    // Taking the nearest match leaves the most ancestors for the parts further left, so no
    // backtracking is needed.
    for (std::size_t k = selector.parts.size() - 1; k-- > 0;) {
        while (ancestor != nullptr && !MatchesOne(selector.parts[k], *ancestor))
            ancestor = ancestor->Parent();
        if (ancestor == nullptr)
            return false;
        // Moves on so that one ancestor cannot serve two parts: ".a .a Button" needs two different
        // ancestors with class a.
        ancestor = ancestor->Parent();
    }
    return true;
}

} // namespace Engine::UI
