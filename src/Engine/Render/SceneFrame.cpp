/*
 * Keeps a pool of camera views that is refilled for each frame. Reset sets the used count to zero
 * without shrinking the vector, and AddView clears and hands out the next slot, so the lists
 * inside keep their capacity.
 */
#include "Engine/Render/SceneFrame.h"

namespace Engine::Render {

void CameraView::Clear()
{
    target = NoTexture;
    size = {};
    clearColor = clearDepth = true;
    background = Color::Black();
    view = projection = Matrix4x4::Identity();
    position = {};
    forward = {0, 0, 1};
    orthographic = true;
    meshes.clear();
    quads.clear();
    postEffect = nullptr;
}

void SceneFrame::Reset()
{
    viewCount = 0;
    hasSun = false;
    sun = {};
    pointLightCount = 0;
    time = 0;
}

CameraView& SceneFrame::AddView()
{
    if (viewCount == views.size())
        views.emplace_back();
    // The reference holds until a later AddView grows the vector and moves its elements.
    CameraView& view = views[viewCount++];
    view.Clear();
    return view;
}

std::size_t SceneFrame::MeshCount() const
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < viewCount; ++i)
        n += views[i].meshes.size();
    return n;
}

std::size_t SceneFrame::QuadCount() const
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < viewCount; ++i)
        n += views[i].quads.size();
    return n;
}

} // namespace Engine::Render
