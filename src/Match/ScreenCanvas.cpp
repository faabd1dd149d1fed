/*
 * Each canvas is in one shared list from construction to destruction; All filters that list and
 * returns a sorted copy.
 */
#include "Match/ScreenCanvas.h"

#include <algorithm>

namespace Match {

namespace {

std::vector<ScreenCanvas*>& Live()
{
    static std::vector<ScreenCanvas*> live;
    return live;
}

} // namespace

ScreenCanvas::ScreenCanvas() : document(std::make_unique<Engine::UI::UiDocument>())
{
    Live().push_back(this);
}

ScreenCanvas::~ScreenCanvas()
{
    std::erase(Live(), this);
}

std::vector<ScreenCanvas*> ScreenCanvas::All()
{
    std::vector<ScreenCanvas*> shown;
    for (auto* canvas : Live())
        if (canvas->IsActiveAndEnabled())
            shown.push_back(canvas);
    // Stable, so canvases of equal order stay in order of construction, and the later one is
    // offered input first.
    std::stable_sort(shown.begin(), shown.end(), [](const ScreenCanvas* a, const ScreenCanvas* b) { return a->sortOrder < b->sortOrder; });
    return shown;
}

} // namespace Match
