/*
 * Computes boxes in two kinds of step. Measure asks how big an element wants to be, from its
 * children up, and stores no box; LayoutChildren and the functions under it settle positions from
 * the parent down. Place joins the levels: it stores a child's box and then has that child lay out
 * its own children, which read the box just stored. Containers measure their children anew while
 * placing them and keep no sizes here, so both paths must count gaps and margins alike for content
 * to fit the size it asked for.
 */
#include "Engine/UI/Layout.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// One basis serves all four sides, so percentage margins above and below also follow the width. A
// basis that is not finite counts as 0; otherwise a percentage margin would spoil every sum it
// enters.
Margins MarginsOf(const ComputedStyle& c, float basis)
{
    if (!std::isfinite(basis))
        basis = 0;
    return {c.marginLeft.Resolve(basis), c.marginTop.Resolve(basis), c.marginRight.Resolve(basis),
            c.marginBottom.Resolve(basis)};
}

// A length that can be resolved here: pixels always, percentages only against a finite basis.
bool Definite(const Length& length, float basis)
{
    return length.unit == Unit::Pixel || (length.unit == Unit::Percent && std::isfinite(basis));
}

// The maximum goes first, so the minimum wins a conflict: 50 with maximum 40 and minimum 60
// becomes 40, then 60. A limit that cannot be resolved is skipped.
float Clamp(float value, const Length& minimum, const Length& maximum, float basis)
{
    if (Definite(maximum, basis))
        value = std::min(value, maximum.Resolve(basis));
    if (Definite(minimum, basis))
        value = std::max(value, minimum.Resolve(basis));
    return std::max(value, 0.0f);
}

bool InFlow(const Element& e)
{
    return e.Computed().display != Display::None && e.Computed().position == Position::Relative;
}

// Moves only the finished box, so siblings stay put. Left beats right and top beats bottom when
// both are set; a right of 10 moves the box 10 to the left.
void ApplyRelativeOffset(Element& child, Rect& box, const Rect& content)
{
    const auto& c = child.Computed();
    if (Definite(c.left, content.width))
        box.x += c.left.Resolve(content.width);
    else if (Definite(c.right, content.width))
        box.x -= c.right.Resolve(content.width);
    if (Definite(c.top, content.height))
        box.y += c.top.Resolve(content.height);
    else if (Definite(c.bottom, content.height))
        box.y -= c.bottom.Resolve(content.height);
}

} // namespace

// Returns the border-box size: a set width or height already includes padding and border, while
// content sizes get them added.
Vector2 LayoutEngine::Measure(Element& element, float availableWidth, float availableHeight)
{
    const auto& c = element.Computed();
    if (c.display == Display::None)
        return {0, 0};
    const float basis = std::isfinite(availableWidth) ? availableWidth : 0;
    const float horizontal = c.paddingLeft.Resolve(basis) + c.paddingRight.Resolve(basis) + 2 * c.borderWidth;
    const float vertical = c.paddingTop.Resolve(basis) + c.paddingBottom.Resolve(basis) + 2 * c.borderWidth;

    // A percentage of an unbounded size is not definite, so it is treated like an automatic one
    // and the content decides.
    const bool fixedWidth = Definite(c.width, availableWidth);
    const bool fixedHeight = Definite(c.height, availableHeight);
    float width = fixedWidth ? c.width.Resolve(availableWidth) : 0;
    float height = fixedHeight ? c.height.Resolve(availableHeight) : 0;
    if (!fixedWidth || !fixedHeight) {
        float inner = (fixedWidth ? width : availableWidth) - horizontal;
        // The maximum must narrow the content before it is measured, not just the result: with 500
        // available, maximum 200 and 20 of padding and border, text wraps at min(480, 180) = 180
        // and reports its height for that width.
        if (Definite(c.maxWidth, availableWidth))
            inner = std::min(inner, c.maxWidth.Resolve(availableWidth) - horizontal);
        inner = std::max(inner, 0.0f);
        const Vector2 own = element.MeasureContent(inner);
        const Vector2 kids = MeasureChildren(element, inner);
        // Own content and children overlap rather than stack, so the larger one counts.
        if (!fixedWidth)
            width = std::max(own.x, kids.x) + horizontal;
        if (!fixedHeight)
            height = std::max(own.y, kids.y) + vertical;
    }
    return {Clamp(width, c.minWidth, c.maxWidth, availableWidth), Clamp(height, c.minHeight, c.maxHeight, availableHeight)};
}

Vector2 LayoutEngine::MeasureChildren(Element& element, float innerWidth)
{
    const auto& c = element.Computed();
    Element& container = element.ContentContainer();
    std::vector<Element*> items;
    for (const auto& child : container.Children())
        if (InFlow(*child))
            items.push_back(child.get());
    // A separate container is measured as the single item, so its own padding and margins count
    // and its children are measured one level down.
    if (&container != &element && InFlow(container))
        items = {&container};
    if (items.empty())
        return {0, 0};

    if (c.display == Display::Grid && &container == &element) {
        // At least one column: 0 would divide by zero and leave the row loop stepping by 0 without
        // end.
        const int columns = std::max(1, c.gridColumns);
        // Stays 0 for an unbounded width and is not positive when gaps eat up the width; items are
        // then measured freely. Otherwise 320 with 3 columns and gap 10 gives (320 - 20) / 3 =
        // 100.
        float cell = 0;
        if (std::isfinite(innerWidth))
            cell = (innerWidth - c.gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
        float widest = 0;
        float total = 0;
        for (std::size_t row = 0; row < items.size(); row += static_cast<std::size_t>(columns)) {
            float rowHeight = 0;
            for (std::size_t k = row; k < std::min(items.size(), row + static_cast<std::size_t>(columns)); ++k) {
                const Margins m = MarginsOf(items[k]->Computed(), innerWidth);
                const Vector2 size = Measure(*items[k], cell > 0 ? cell - m.left - m.right : Unbounded, Unbounded);
                widest = std::max(widest, size.x + m.left + m.right);
                rowHeight = std::max(rowHeight, size.y + m.top + m.bottom);
            }
            total += rowHeight + (row > 0 ? c.gap : 0);
        }
        // With usable cells the grid takes the width it is given; without them all columns are as
        // wide as the widest item.
        return {cell > 0 ? innerWidth : widest * static_cast<float>(columns) + c.gap * static_cast<float>(columns - 1), total};
    }

    const bool row = c.flexDirection == FlexDirection::Row || c.flexDirection == FlexDirection::RowReverse;
    const bool wraps = row && c.flexWrap == Wrap::Wrap && std::isfinite(innerWidth);
    float main = 0;      // of the line being filled
    float cross = 0;     // of the line being filled
    float widest = 0;    // longest line
    float lines = 0;     // cross extent of the finished lines, gaps included
    bool lineEmpty = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Margins m = MarginsOf(items[i]->Computed(), innerWidth);
        const float available = std::isfinite(innerWidth) ? innerWidth - m.left - m.right : Unbounded;
        const Vector2 size = Measure(*items[i], available, Unbounded);
        const float itemMain = row ? size.x + m.left + m.right : size.y + m.top + m.bottom;
        const float itemCross = row ? size.y + m.top + m.bottom : size.x + m.left + m.right;
        // The 0.01 absorbs rounding. At width 100 and gap 10, two items of 45 make exactly 100 and
        // share a line; 50 and 45 make 105 and break.
        if (wraps && !lineEmpty && main + c.gap + itemMain > innerWidth + 0.01f) {
            widest = std::max(widest, main);
            // A finished line brings a gap because another line follows; the last one is added
            // after the loop without it.
            lines += cross + c.gap;
            main = 0;
            cross = 0;
            lineEmpty = true;
        }
        main += itemMain + (lineEmpty ? 0 : c.gap);
        cross = std::max(cross, itemCross);
        lineEmpty = false;
    }
    widest = std::max(widest, main);
    lines += cross;
    // The main axis is x for a row and y for a column, so the two extents swap places.
    return row ? Vector2{widest, lines} : Vector2{lines, widest};
}

void LayoutEngine::Place(Element& child, const Rect& box)
{
    // The box must be stored first, as ContentRect reads it for the children. The call is virtual,
    // so a control can arrange its own.
    child.layout = box;
    child.LayoutChildren();
}

void LayoutEngine::LayoutChildren(Element& parent)
{
    const Rect content = parent.ContentRect();
    std::vector<Element*> flow;
    for (const auto& child : parent.Children()) {
        if (child->Computed().display == Display::None) {
            // A hidden child gets an empty box, but its descendants are not visited and keep the
            // boxes they had.
            child->layout = {content.x, content.y, 0, 0};
            continue;
        }
        if (child->Computed().position == Position::Absolute)
            continue;
        flow.push_back(child.get());
    }
    if (parent.Computed().display == Display::Grid)
        LayoutGrid(parent, content, flow);
    else
        LayoutFlex(parent, content, flow);
    // Absolute children take no room in the flow and depend on the parent's boxes alone, not on
    // their siblings.
    for (const auto& child : parent.Children())
        if (child->Computed().display != Display::None && child->Computed().position == Position::Absolute)
            LayoutAbsolute(parent, content, *child);
}

void LayoutEngine::LayoutFlex(Element& parent, const Rect& content, std::vector<Element*>& items)
{
    const auto& pc = parent.Computed();
    const bool row = pc.flexDirection == FlexDirection::Row || pc.flexDirection == FlexDirection::RowReverse;
    bool reverse = pc.flexDirection == FlexDirection::RowReverse || pc.flexDirection == FlexDirection::ColumnReverse;
    const bool rtl = pc.RightToLeft();
    // A right-to-left row flips: a plain one starts at the right, a reversed one at the left
    // again.
    if (row && rtl)
        reverse = !reverse;
    const bool crossFromEnd = !row && rtl; // a right-to-left column starts its items at the right
    const float mainSize = row ? content.width : content.height;
    const float crossSize = row ? content.height : content.width;

    // main and cross are sizes without margins, along and across the flex direction. The margin
    // sums are kept apart because growing and shrinking change main alone.
    struct Item {
        Element* element;
        Margins margins;
        float main;
        float cross;
        float mainMargin;
        float crossMargin;
        Align align;
        bool stretch;
    };
    std::vector<Item> all;
    all.reserve(items.size());
    for (Element* e : items) {
        const auto& c = e->Computed();
        Item item{e, MarginsOf(c, content.width), 0, 0, 0, 0, c.alignSelf != Align::Auto ? c.alignSelf : pc.alignItems, false};
        item.mainMargin = row ? item.margins.left + item.margins.right : item.margins.top + item.margins.bottom;
        item.crossMargin = row ? item.margins.top + item.margins.bottom : item.margins.left + item.margins.right;
        const Length& crossLength = row ? c.height : c.width;
        // Only an automatic cross size can stretch; a set one wins over the alignment.
        item.stretch = (item.align == Align::Stretch || item.align == Align::Auto) && crossLength.IsAuto();
        const float availableCross = std::max(0.0f, crossSize - item.crossMargin);
        // Measure gets the width less the margins, so a percentage comes out short until it is
        // resolved again below: 50% of a 400 box with margins of 10 on each side gives 190 here
        // and 200 there.
        Vector2 size;
        if (row) {
            size = Measure(*e, content.width - item.mainMargin, item.stretch ? availableCross : content.height);
        } else {
            // A stretched item is measured at the width it will get, so wrapped text reports the
            // matching height. The returned width is still the content's, hence the replacement
            // after it.
            size = Measure(*e, item.stretch ? availableCross : content.width - item.crossMargin, content.height);
            if (item.stretch)
                size.x = Clamp(availableCross, c.minWidth, c.maxWidth, content.width);
        }
        // Percentages are of the parent's content box, whatever space the margins leave.
        if (Definite(c.width, content.width))
            size.x = Clamp(c.width.Resolve(content.width), c.minWidth, c.maxWidth, content.width);
        if (Definite(c.height, content.height))
            size.y = Clamp(c.height.Resolve(content.height), c.minHeight, c.maxHeight, content.height);
        item.main = row ? size.x : size.y;
        item.cross = item.stretch ? (row ? Clamp(availableCross, c.minHeight, c.maxHeight, content.height) : size.x)
                                  : (row ? size.y : size.x);
        all.push_back(item);
    }

    // Lines: one unless wrapping, then as many items as fit the main size.
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    {
        std::size_t start = 0;
        float used = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const float add = all[i].main + all[i].mainMargin + (i > start ? pc.gap : 0);
            // The first item of a line stays however large it is, so no line is left empty. With
            // size 100, gap 10 and three items of 40, the sum runs 40, 90, 140; the third item
            // starts a new line at 40, without its gap.
            if (pc.flexWrap == Wrap::Wrap && i > start && used + add > mainSize + 0.01f) {
                lines.emplace_back(start, i);
                start = i;
                used = all[i].main + all[i].mainMargin;
                continue;
            }
            used += add;
        }
        // Without items this adds an empty range, which the loop below skips.
        lines.emplace_back(start, all.size());
    }

    float crossOffset = 0;
    for (auto [begin, end] : lines) {
        if (begin == end)
            continue;
        const auto count = static_cast<float>(end - begin);
        float used = pc.gap * (count - 1);
        float grow = 0;
        float shrink = 0;
        for (std::size_t i = begin; i < end; ++i) {
            used += all[i].main + all[i].mainMargin;
            grow += all[i].element->Computed().flexGrow;
            // Weighted by size, so larger items give up more. Sizes 300 and 100 in a space of 300,
            // both with flexShrink 1, give free -100 and shrink 400, and lose 75 and 25.
            shrink += all[i].element->Computed().flexShrink * all[i].main;
        }
        float free = mainSize - used;
        // Growth is shared by flexGrow alone: 90 over weights 1 and 2 adds 30 and 60.
        if (free > 0 && grow > 0) {
            for (std::size_t i = begin; i < end; ++i) {
                const auto& c = all[i].element->Computed();
                all[i].main = Clamp(all[i].main + free * c.flexGrow / grow, row ? c.minWidth : c.minHeight,
                                    row ? c.maxWidth : c.maxHeight, mainSize);
            }
        } else if (free < 0 && shrink > 0) {
            for (std::size_t i = begin; i < end; ++i) {
                const auto& c = all[i].element->Computed();
                all[i].main = Clamp(all[i].main + free * c.flexShrink * all[i].main / shrink, row ? c.minWidth : c.minHeight,
                                    row ? c.maxWidth : c.maxHeight, mainSize);
            }
        }
        // Summed again because a limit may have kept an item from its share. That remainder is not
        // shared out a second time but goes to justifyContent.
        used = pc.gap * (count - 1);
        for (std::size_t i = begin; i < end; ++i)
            used += all[i].main + all[i].mainMargin;
        free = mainSize - used;

        float position = 0;
        float between = pc.gap;
        // When the items overflow, FlexEnd lets them stick out at the start and Center at both
        // ends, while the spacing modes fall back to the start and the plain gap.
        switch (pc.justifyContent) {
        case Justify::FlexStart: break;
        case Justify::FlexEnd: position = free; break;
        case Justify::Center: position = free / 2; break;
        case Justify::SpaceBetween:
            // A lone item has no gap to widen, and count - 1 would be 0.
            if (free > 0 && count > 1)
                between += free / (count - 1);
            break;
        case Justify::SpaceAround:
            // With 60 free and 3 items, 10 goes before the first and 20 more into each gap;
            // SpaceEvenly would make both 15.
            if (free > 0) {
                position = free / (2 * count);
                between += free / count;
            }
            break;
        case Justify::SpaceEvenly:
            if (free > 0) {
                position = free / (count + 1);
                between += free / (count + 1);
            }
            break;
        }

        // A single line takes the full cross size, so items can be aligned within the whole box;
        // several lines are only as deep as their largest item with margins.
        float lineCross = crossSize;
        if (lines.size() > 1) {
            lineCross = 0;
            for (std::size_t i = begin; i < end; ++i)
                lineCross = std::max(lineCross, all[i].cross + all[i].crossMargin);
        }

        for (std::size_t i = begin; i < end; ++i) {
            Item& item = all[i];
            const Margins& m = item.margins;
            // Positions are distances from the edge the flow starts at, so in reverse the right or
            // bottom margin comes first.
            const float startMargin = row ? (reverse ? m.right : m.left) : (reverse ? m.bottom : m.top);
            const float endMargin = row ? (reverse ? m.left : m.right) : (reverse ? m.top : m.bottom);
            const float mainStart = position + startMargin;
            position += startMargin + item.main + endMargin + between;

            const float crossStartMargin = row ? m.top : (crossFromEnd ? m.right : m.left);
            const float crossEndMargin = row ? m.bottom : (crossFromEnd ? m.left : m.right);
            float crossStart = crossStartMargin;
            switch (item.align) {
            case Align::FlexEnd: crossStart = lineCross - item.cross - crossEndMargin; break;
            // Centred between the margins: a line of 100, an item of 40 and a start margin of 10
            // give 10 + (100 - 40 - 10) / 2 = 35.
            case Align::Center:
                crossStart = crossStartMargin + (lineCross - item.cross - crossStartMargin - crossEndMargin) / 2;
                break;
            default: break;
            }
            crossStart += crossOffset;

            Rect box;
            if (row) {
                // Reversed positions are mirrored from the far edge: with the right edge at 200,
                // start 10 and width 50 give x = 140, so the item ends at 190.
                box.x = reverse ? content.Right() - mainStart - item.main : content.x + mainStart;
                box.y = content.y + crossStart;
                box.width = item.main;
                box.height = item.cross;
            } else {
                box.y = reverse ? content.Bottom() - mainStart - item.main : content.y + mainStart;
                box.x = crossFromEnd ? content.Right() - crossStart - item.cross : content.x + crossStart;
                box.width = item.cross;
                box.height = item.main;
            }
            // position has moved on already, so the offset shifts this item and not the ones after
            // it.
            ApplyRelativeOffset(*item.element, box, content);
            Place(*item.element, box);
        }
        crossOffset += lineCross + pc.gap;
    }
}

// Fills rows in child order, each row as high as its tallest item with margins. Items are not
// stretched to the row height, and a percentage height counts as automatic because they are
// measured with unbounded height.
void LayoutEngine::LayoutGrid(Element& parent, const Rect& content, std::vector<Element*>& items)
{
    const auto& pc = parent.Computed();
    const int columns = std::max(1, pc.gridColumns);
    const float cell = std::max(0.0f, (content.width - pc.gap * static_cast<float>(columns - 1)) / static_cast<float>(columns));
    float y = content.y;
    for (std::size_t row = 0; row < items.size(); row += static_cast<std::size_t>(columns)) {
        const std::size_t end = std::min(items.size(), row + static_cast<std::size_t>(columns));
        std::vector<Vector2> sizes;
        float rowHeight = 0;
        for (std::size_t k = row; k < end; ++k) {
            const auto& c = items[k]->Computed();
            const Margins m = MarginsOf(c, content.width);
            Vector2 size = Measure(*items[k], cell - m.left - m.right, Unbounded);
            // Measure returns what the content needs; an item of automatic width fills its cell
            // instead, less its margins.
            if (c.width.IsAuto())
                size.x = Clamp(cell - m.left - m.right, c.minWidth, c.maxWidth, cell);
            sizes.push_back(size);
            rowHeight = std::max(rowHeight, size.y + m.top + m.bottom);
        }
        for (std::size_t k = row; k < end; ++k) {
            const auto column = static_cast<float>(k - row);
            const Margins m = MarginsOf(items[k]->Computed(), content.width);
            const Vector2 size = sizes[k - row];
            // Right to left, with content from 0 to 320, cells of 100 and gap 10, columns 0, 1 and
            // 2 start at 220, 110 and 0.
            const float cellX = pc.RightToLeft() ? content.Right() - (column + 1) * cell - column * pc.gap
                                                 : content.x + column * (cell + pc.gap);
            Rect box{pc.RightToLeft() ? cellX + cell - m.right - size.x : cellX + m.left, y + m.top, size.x, size.y};
            ApplyRelativeOffset(*items[k], box, content);
            Place(*items[k], box);
        }
        y += rowHeight + pc.gap;
    }
}

// Offsets and percentages refer to the parent's box inside its border, padding included. The
// content box serves only an axis on which neither offset is set.
void LayoutEngine::LayoutAbsolute(Element& parent, const Rect& content, Element& child)
{
    const auto& c = child.Computed();
    const float border = parent.Computed().borderWidth;
    const Rect& outer = parent.LayoutRect();
    const Rect box{outer.x + border, outer.y + border, std::max(0.0f, outer.width - 2 * border),
                   std::max(0.0f, outer.height - 2 * border)};
    const Margins m = MarginsOf(c, box.width);
    const bool hasLeft = Definite(c.left, box.width);
    const bool hasRight = Definite(c.right, box.width);
    const bool hasTop = Definite(c.top, box.height);
    const bool hasBottom = Definite(c.bottom, box.height);

    const Vector2 measured = Measure(child, box.width, box.height);
    float width = measured.x;
    float height = measured.y;
    // Opposite offsets stretch a child of automatic width between them: 300 less left 20 and right
    // 30 gives 250. A set width is kept, and left then decides the position.
    if (c.width.IsAuto() && hasLeft && hasRight)
        width = Clamp(box.width - c.left.Resolve(box.width) - c.right.Resolve(box.width) - m.left - m.right, c.minWidth,
                      c.maxWidth, box.width);
    if (c.height.IsAuto() && hasTop && hasBottom)
        height = Clamp(box.height - c.top.Resolve(box.height) - c.bottom.Resolve(box.height) - m.top - m.bottom,
                       c.minHeight, c.maxHeight, box.height);

    float x = 0;
    if (hasLeft)
        x = box.x + c.left.Resolve(box.width) + m.left;
    else if (hasRight)
        x = box.Right() - c.right.Resolve(box.width) - width - m.right;
    else
        x = parent.Computed().RightToLeft() ? content.Right() - width - m.right : content.x + m.left;
    // Same order as for x: top wins over bottom, and the bottom offset is measured back from the
    // lower edge, so it needs the final height.
    float y = 0;
    if (hasTop)
        y = box.y + c.top.Resolve(box.height) + m.top;
    else if (hasBottom)
        y = box.Bottom() - c.bottom.Resolve(box.height) - height - m.bottom;
    else
        y = content.y + m.top;
    Place(child, {x, y, width, height});
}

} // namespace Engine::UI
