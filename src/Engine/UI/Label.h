#pragma once
// Text elements: Label shows a text; Button is a label that takes clicks.
//
// A label's paragraph direction comes from its text (Persian text reads right to left, aligned to
// the right by TextAlign::Start) unless its own style sets a direction. The `<size=N>` tag is only
// read when richText is set, which is for texts the client writes itself: texts from the server or
// from players must be shown with richText off.

#include "Engine/Text/TextShaper.h"
#include "Engine/UI/Element.h"

namespace Engine::UI {

class Label : public Element {
public:
    explicit Label(std::string labelText = {}, std::string elementName = {})
        : Element(std::move(elementName)), text(std::move(labelText))
    {
    }
    [[nodiscard]] ElementKind Kind() const override { return ElementKind::Label; }

    std::string text;
    bool richText = false;

    [[nodiscard]] Vector2 MeasureContent(float availableWidth) override;
    [[nodiscard]] float NaturalWidth() override;
    // The text as laid out in the last update (wrapped to the content width).
    [[nodiscard]] const Engine::Text::ShapedText& Shaped();

protected:
    void PaintContent(Painter& painter) override;
    [[nodiscard]] std::string_view OwnText() const override { return text; }
};

class Button : public Label {
public:
    explicit Button(std::string labelText = {}, std::string elementName = {}) : Label(std::move(labelText), std::move(elementName)) {}
    [[nodiscard]] ElementKind Kind() const override { return ElementKind::Button; }

protected:
    [[nodiscard]] bool ClickTarget() const override { return true; }
};

// The paragraph direction for a text shown by an element: the element's declared direction, else
// the text's own, else the direction the element inherited.
[[nodiscard]] Engine::Text::TextDirection TextDirectionFor(const Element& element, std::string_view text);
// Shaping settings for a text an element shows, from its computed font, wrapping and direction.
[[nodiscard]] Engine::Text::TextStyle TextStyleFor(const Element& element, std::string_view text, float maxWidth,
                                                   bool richText = false);
// The shaper of the element's document (the shared one for detached elements).
[[nodiscard]] Engine::Text::TextShaper& ShaperOf(const Element& element);

} // namespace Engine::UI
