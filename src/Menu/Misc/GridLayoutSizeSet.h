#pragma once
// Sizes the cells of a grid so that `columnsCount` of them fill the container's width between
// the grid's inner margins and spacing; with setHeightToWidth the cells are square. The deck
// builder asks for 4 columns.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

namespace Engine::UI {
class Element;
}

namespace Misc {

class GridLayoutSizeSet final : public Engine::Core::Component {
public:
    int columnsCount = 1;
    // A Display::Grid element: its left and right padding are the inner margins, its gap the
    // spacing.
    Engine::UI::Element* gridLayout = nullptr;
    Engine::UI::Element* containerRectTransform = nullptr;
    bool setHeightToWidth = false;

    void UpdateCellSize();
    void SetColumnsCount(int count);

    // The cell size last set; (0, 0) before.
    [[nodiscard]] Engine::Core::Vector2 CellSize() const { return cellSize; }

protected:
    void OnEnable() override;

private:
    Engine::Core::Vector2 cellSize;
};

} // namespace Misc
