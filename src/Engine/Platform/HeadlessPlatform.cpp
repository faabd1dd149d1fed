/*
 * Queues injected events and size changes in one list, which the next poll hands over in order and
 * then empties.
 */
#include "Engine/Platform/HeadlessPlatform.h"

namespace Engine::Platform {

void HeadlessPlatform::Inject(InputEvent event)
{
    if (std::holds_alternative<QuitEvent>(event))
        quit = true;
    pending.push_back(std::move(event));
}

void HeadlessPlatform::SetDrawableSize(Size drawableSize)
{
    // The new size holds at once, before its event is polled.
    size = drawableSize;
    pending.emplace_back(ResizeEvent{size});
}

void HeadlessPlatform::PollEvents(std::vector<InputEvent>& out)
{
    for (auto& event : pending)
        out.push_back(std::move(event));
    pending.clear();
}

Rect HeadlessPlatform::SafeArea() const
{
    return safeArea ? *safeArea : Platform::SafeArea();
}

} // namespace Engine::Platform
