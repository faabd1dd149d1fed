#pragma once
// Style sheets: rules of a selector and a Style, applied to the element that holds the sheet and
// to everything inside it.
//
// Selectors are compounds of a kind name ("Button"), "#name", ".class" and the states ":hover",
// ":active", ":focus", ":checked" and ":disabled", optionally preceded by ancestor compounds
// separated by spaces (".settings-hidden .panel"). The more specific rule wins (names, then classes
// and states, then kinds); equal ones in the order they were added. "*" matches any element.

#include "Engine/UI/Style.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

class Element;

struct SimpleSelector {
    std::string kind;
    std::string name;
    std::vector<std::string> classes;
    bool hover = false, active = false, focus = false, checked = false, disabled = false;
};

struct Selector {
    std::vector<SimpleSelector> parts; // ancestors first, the element itself last
    int specificity = 0;
};

struct StyleRule {
    Selector selector;
    Style style;
    int order = 0;
};

class StyleSheet {
public:
    // Gives false (and adds nothing) for a selector it cannot read.
    bool Add(std::string_view selector, const Style& style);
    [[nodiscard]] const std::vector<StyleRule>& Rules() const { return rules; }

    [[nodiscard]] static bool Matches(const Selector& selector, const Element& element);
    [[nodiscard]] static bool ParseSelector(std::string_view text, Selector& out);

private:
    std::vector<StyleRule> rules;
};

using StyleSheetPtr = std::shared_ptr<const StyleSheet>;

} // namespace Engine::UI
