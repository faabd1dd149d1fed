#pragma once
// A clipped viewport over a content container. Children added to the scroll view go into the
// container. It scrolls with the mouse wheel and by dragging (a drag that starts on a button inside
// scrolls and cancels that button's click, as on a phone).

#include "Engine/UI/Element.h"

namespace Engine::UI {

enum class ScrollViewMode : std::uint8_t { Vertical, Horizontal, VerticalAndHorizontal };

class ScrollView : public Element {
public:
    explicit ScrollView(ScrollViewMode scrollMode = ScrollViewMode::Vertical, std::string elementName = {});
    [[nodiscard]] ElementKind Kind() const override { return ElementKind::ScrollView; }

    ScrollViewMode mode;
    float wheelStep = 60; // panel units per wheel notch

    [[nodiscard]] Element& ContentContainer() override { return content != nullptr ? *content : *this; }
    [[nodiscard]] Element& contentContainer() { return ContentContainer(); }

    // Kept within the content's extent at the next layout.
    Vector2 scrollOffset;
    [[nodiscard]] Vector2 MaximumOffset() const { return maximum; }
    // Scrolls the least needed to show the element (a descendant) whole.
    void ScrollTo(const Element& element);

    void DragBy(Vector2 delta);

protected:
    void LayoutChildren() override;
    void OnScroll(float deltaY) override;
    void PaintOverChildren(Painter& painter) override;

private:
    Element* content = nullptr;
    Vector2 maximum;
};

} // namespace Engine::UI
