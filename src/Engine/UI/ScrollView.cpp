/*
 * Shows one content element through a clipped viewport and moves it by an offset. Layout measures
 * the content, works out how far each axis can travel and places it shifted back by the offset.
 * Wheel, drag and ScrollTo only change the offset, within the limits left by the last layout, so
 * the next layout does the moving. After the children, a bar is painted from the same offset and
 * limits.
 */
#include "Engine/UI/ScrollView.h"

#include "Engine/UI/Layout.h"
#include "Engine/UI/Painter.h"

#include <algorithm>

namespace Engine::UI {

ScrollView::ScrollView(ScrollViewMode scrollMode, std::string elementName) : Element(std::move(elementName)), mode(scrollMode)
{
    style.overflow = Overflow::Hidden;
    // The tree owns the container and content only points at it. While content is null,
    // ContentContainer() returns the scroll view itself.
    content = &Element::Add(std::make_unique<Element>("ContentContainer"));
}

void ScrollView::LayoutChildren()
{
    const Rect viewport = ContentRect();
    const bool vertical = mode != ScrollViewMode::Horizontal;
    const bool horizontal = mode != ScrollViewMode::Vertical;
    // Width is left open only when sideways scrolling is allowed; otherwise the content has to
    // wrap within the viewport.
    const Vector2 measured = LayoutEngine::Measure(*content, horizontal ? Unbounded : viewport.width, Unbounded);
    const float width = horizontal ? std::max(measured.x, viewport.width) : viewport.width;
    const float height = vertical ? std::max(measured.y, viewport.height) : viewport.height;
    // Content 500 high in a viewport of 300 gives a maximum of 200. The offset is clamped again
    // here because content or viewport may have changed size.
    maximum = {std::max(0.0f, width - viewport.width), std::max(0.0f, height - viewport.height)};
    scrollOffset.x = horizontal ? std::clamp(scrollOffset.x, 0.0f, maximum.x) : 0;
    scrollOffset.y = vertical ? std::clamp(scrollOffset.y, 0.0f, maximum.y) : 0;
    LayoutEngine::Place(*content, {viewport.x - scrollOffset.x, viewport.y - scrollOffset.y, width, height});
}

void ScrollView::OnScroll(float deltaY)
{
    if (mode == ScrollViewMode::Horizontal)
        scrollOffset.x = std::clamp(scrollOffset.x - deltaY * wheelStep, 0.0f, maximum.x);
    else
        scrollOffset.y = std::clamp(scrollOffset.y - deltaY * wheelStep, 0.0f, maximum.y);
}

void ScrollView::DragBy(Vector2 delta)
{
    if (mode != ScrollViewMode::Vertical)
        scrollOffset.x = std::clamp(scrollOffset.x - delta.x, 0.0f, maximum.x);
    if (mode != ScrollViewMode::Horizontal)
        scrollOffset.y = std::clamp(scrollOffset.y - delta.y, 0.0f, maximum.y);
}

void ScrollView::ScrollTo(const Element& element)
{
    if (!content->Contains(element))
        return;
    const Rect viewport = ContentRect();
    const Rect target = element.LayoutRect();
    if (target.y < viewport.y)
        scrollOffset.y -= viewport.y - target.y;
    else if (target.Bottom() > viewport.Bottom())
        scrollOffset.y += std::min(target.Bottom() - viewport.Bottom(), target.y - viewport.y);
    if (target.x < viewport.x)
        scrollOffset.x -= viewport.x - target.x;
    else if (target.Right() > viewport.Right())
        scrollOffset.x += std::min(target.Right() - viewport.Right(), target.x - viewport.x);
    scrollOffset.x = std::clamp(scrollOffset.x, 0.0f, maximum.x);
    scrollOffset.y = std::clamp(scrollOffset.y, 0.0f, maximum.y);
}

void ScrollView::PaintOverChildren(Painter& painter)
{
    // A thin position indicator, as on phones; no bar when everything fits.
    const Rect viewport = ContentRect();
    if (maximum.y > 0 && viewport.height > 0) {
        const float total = viewport.height + maximum.y;
        // With a viewport of 300 and a maximum of 300 the bar is 150 long, and at offset 150 it
        // sits 75 down.
        const float length = std::max(24.0f, viewport.height * viewport.height / total);
        const float y = viewport.y + (viewport.height - length) * (scrollOffset.y / maximum.y);
        const float x = Computed().RightToLeft() ? viewport.x + 2 : viewport.Right() - 8;
        painter.FillRect({x, y, 6, length}, Color{0, 0, 0, 0.35f}, 3);
    }
}

} // namespace Engine::UI
