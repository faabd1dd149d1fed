/*
 * Stamps rectangles with the clip in force and keeps nested clips as indices into a list that
 * grows until Clear, because quads already added still refer to earlier entries.
 */
#include "Engine/Render/DrawList.h"

#include <limits>

namespace Engine::Render {

void DrawList::AddRect(const Rect& rect, Color color, float cornerRadius)
{
    Quad quad;
    quad.rect = rect;
    quad.color = color;
    quad.cornerRadius = cornerRadius;
    Add(quad);
}

void DrawList::PushClip(const Rect& rect)
{
    Rect clip = rect;
    // Clips spanning x 0 to 100 and then 50 to 150 leave 50 to 100 in force.
    if (currentClip != 0)
        clip = clips[currentClip].Intersect(rect);
    clipStack.push_back(currentClip);
    if (clips.size() < std::numeric_limits<std::uint16_t>::max())
        clips.push_back(clip);
    currentClip = static_cast<std::uint16_t>(clips.size() - 1);
}

void DrawList::PopClip()
{
    if (clipStack.empty())
        return;
    currentClip = clipStack.back();
    clipStack.pop_back();
}

std::optional<Rect> DrawList::CurrentClip() const
{
    if (currentClip == 0)
        return std::nullopt;
    return clips[currentClip];
}

void DrawList::Clear()
{
    quads.clear();
    clips.assign(1, {});
    clipStack.clear();
    currentClip = 0;
}

} // namespace Engine::Render
