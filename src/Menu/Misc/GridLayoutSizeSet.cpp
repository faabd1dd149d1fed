/*
 * Works out a cell width from the container's width and writes it, with the column count, into the
 * styles of the grid and its present children. It runs on enabling and on a change of the column
 * count; children added later keep their own size until UpdateCellSize is called again.
 */
#include "Menu/Misc/GridLayoutSizeSet.h"

#include "Engine/UI/Element.h"

namespace Misc {

namespace {

// The width the element is given: its own fixed width, else the one it was laid out at.
float WidthOf(const Engine::UI::Element& element)
{
    const auto& width = element.style.width;
    return width && width->unit == Engine::UI::Unit::Pixel ? width->value : element.LayoutRect().width;
}

// A length that is unset or not in pixels counts as 0.
float Pixels(const std::optional<Engine::UI::Length>& length)
{
    return length && length->unit == Engine::UI::Unit::Pixel ? length->value : 0;
}

} // namespace

void GridLayoutSizeSet::OnEnable() { UpdateCellSize(); }

void GridLayoutSizeSet::SetColumnsCount(int count)
{
    columnsCount = count;
    UpdateCellSize();
}

void GridLayoutSizeSet::UpdateCellSize()
{
    // A column count of 0 or less would make the division below meaningless, so the old sizes
    // stay.
    if (gridLayout == nullptr || containerRectTransform == nullptr || columnsCount <= 0)
        return;
    auto& style = gridLayout->style;
    const float spacing = style.gap.value_or(0);
    // There is one gap fewer than columns: a 400 wide container with paddings of 10, a gap of 8
    // and 4 columns gives (400 - 20 - 24) / 4 = 89.
    const float width = (WidthOf(*containerRectTransform) - Pixels(style.paddingLeft) - Pixels(style.paddingRight) -
                         spacing * static_cast<float>(columnsCount - 1)) /
                        static_cast<float>(columnsCount);
    // Without square cells the stored height is carried over and the children's own heights are
    // left alone.
    const float height = setHeightToWidth ? width : cellSize.y;
    cellSize = {width, height};
    style.gridColumns = columnsCount;
    for (const auto& cell : gridLayout->Children()) {
        cell->style.width = Engine::UI::Px(width);
        if (setHeightToWidth)
            cell->style.height = Engine::UI::Px(height);
    }
}

} // namespace Misc
