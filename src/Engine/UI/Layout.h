#pragma once
// The layout of the UI tree: rows and columns (a subset of flexbox: grow, shrink, wrap, justify,
// align, gap, margins, padding, min and max sizes), grids of equal columns, and absolute
// placement. In a right-to-left element rows run from the right and a column's items start at
// the right edge; absolute left/right offsets stay physical.

#include "Engine/UI/Element.h"

#include <limits>

namespace Engine::UI {

inline constexpr float Unbounded = std::numeric_limits<float>::infinity();

class LayoutEngine {
public:
    // Border-box size an element asks for within the given space (percentages resolve against it;
    // Unbounded leaves auto sizes to the content).
    [[nodiscard]] static Vector2 Measure(Element& element, float availableWidth, float availableHeight);
    // Places the children of `parent` inside its content box, then lays out each of them.
    static void LayoutChildren(Element& parent);
    // Places one child at a border box and lays out its children.
    static void Place(Element& child, const Rect& box);

private:
    static Vector2 MeasureChildren(Element& element, float innerWidth);
    static void LayoutFlex(Element& parent, const Rect& content, std::vector<Element*>& items);
    static void LayoutGrid(Element& parent, const Rect& content, std::vector<Element*>& items);
    static void LayoutAbsolute(Element& parent, const Rect& content, Element& child);
};

} // namespace Engine::UI
