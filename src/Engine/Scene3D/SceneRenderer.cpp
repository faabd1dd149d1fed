/*
 * Builds the frame the backend draws. Collect resets it, gathers the lights, prepares each
 * drawable renderer once, then sorts the cameras and runs CollectView for each, where renderers
 * append their draws to that camera's view. The frame and working lists are members reused by the
 * next Collect, which overwrites what the returned reference shows.
 */
#include "Engine/Scene3D/SceneRenderer.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/FullScreenPass.h"
#include "Engine/Scene3D/Light.h"
#include "Engine/Scene3D/RenderSettings.h"
#include "Engine/Scene3D/Renderer.h"
#include "Engine/Scene3D/Screen.h"
#include "Engine/Scene3D/TransformMatrix.h"

#include <algorithm>

namespace Engine::Scene3D {

using Engine::Render::Matrix4x4;

const Engine::Render::SceneFrame& SceneRenderer::Collect(Engine::Platform::Size framebuffer)
{
    // An empty framebuffer leaves the last usable screen size in place.
    if (framebuffer.width > 0 && framebuffer.height > 0) {
        Screen::width = framebuffer.width;
        Screen::height = framebuffer.height;
    }
    frame.Reset();
    frame.time = static_cast<float>(Engine::Core::Time::time);
    frame.ambientSky = RenderSettings::ambientSkyColor;
    frame.ambientGround = RenderSettings::ambientGroundColor;
    CollectLights();

    prepared.clear();
    for (Renderer* renderer : Renderer::All()) {
        if (!renderer->IsActiveAndEnabled())
            continue;
        Prepared p{renderer, LocalToWorldMatrix(renderer->transform()), {}, Engine::Core::Layers::Mask(renderer->gameObject().layer)};
        // Renderers with nothing to draw drop out here, so their Collect is not called.
        // MeshRenderer relies on this, as its Collect does not check for a missing mesh.
        if (renderer->WorldBounds(p.world, p.bounds))
            prepared.push_back(p);
    }

    cameras.clear();
    for (Camera* camera : Camera::AllCameras())
        if (camera->IsActiveAndEnabled())
            cameras.push_back(camera);
    // Pictures for render textures first: the screen's cameras may show them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aTexture = a->targetTexture.Valid();
        const bool bTexture = b->targetTexture.Valid();
        // Texture cameras at depths 5 and 1 with a screen camera at 0 run as 1, 5, 0. Equal depths
        // keep their listing order because the sort is stable.
        if (aTexture != bTexture)
            return aTexture;
        return a->depth < b->depth;
    });
    for (Camera* camera : cameras)
        CollectView(*camera, framebuffer);
    return frame;
}

void SceneRenderer::Render(Engine::Render::Renderer& backend, Engine::Platform::Size framebuffer)
{
    backend.DrawScene(Collect(framebuffer));
}

void SceneRenderer::CollectLights()
{
    std::vector<const Light*> points;
    for (const Light* light : Light::All()) {
        if (!light->IsActiveAndEnabled() || light->intensity <= 0)
            continue;
        if (light->type == LightType::Directional) {
            // The first active directional light in the listing becomes the sun; later ones are
            // ignored.
            if (frame.hasSun)
                continue;
            frame.hasSun = true;
            frame.sun.direction = light->transform().Forward();
            frame.sun.color = light->color;
            frame.sun.intensity = light->intensity;
            frame.sun.shadows = light->shadows;
            frame.sun.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
        } else {
            points.push_back(light);
        }
    }
    // Brightest first, so when there are more lights than the frame can hold, the dimmest are left
    // out. Distance to a camera plays no part.
    std::stable_sort(points.begin(), points.end(), [](const Light* a, const Light* b) { return a->intensity > b->intensity; });
    for (const Light* light : points) {
        if (frame.pointLightCount >= Engine::Render::MaxPointLights)
            break;
        auto& p = frame.pointLights[static_cast<std::size_t>(frame.pointLightCount++)];
        p.position = light->transform().GetPosition();
        p.color = light->color;
        p.intensity = light->intensity;
        p.range = light->range;
    }
}

void SceneRenderer::CollectView(Camera& camera, Engine::Platform::Size framebuffer)
{
    // The context below refers to this view, so the renderers write straight into the frame.
    auto& view = frame.AddView();
    const bool toTexture = camera.targetTexture.Valid();
    view.target = toTexture ? camera.targetTexture.id : Engine::Render::NoTexture;
    view.size = toTexture ? camera.targetTexture.size : framebuffer;
    // SolidColor clears colour and depth, Nothing clears neither, and any other flag clears depth
    // alone.
    view.clearColor = camera.clearFlags == CameraClearFlags::SolidColor;
    view.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
    view.background = camera.backgroundColor;
    view.view = camera.WorldToCameraMatrix();
    view.projection = camera.ProjectionMatrix();
    const auto rotation = camera.transform().GetRotation();
    view.position = camera.transform().GetPosition();
    view.forward = rotation * Vector3::Forward();
    view.orthographic = camera.orthographic;
    if (const auto* pass = camera.gameObject().GetComponent<FullScreenPass>(); pass != nullptr && pass->Enabled() && pass->material)
        view.postEffect = pass->material.get();

    // Projection times view takes world points to clip space, so the frustum can be tested against
    // the world boxes in prepared without moving them into each camera's space.
    const Engine::Render::Frustum frustum(view.projection * view.view);
    DrawContext context{view, camera, rotation * Vector3::Right(), rotation * Vector3::Up(), view.forward};
    for (const Prepared& p : prepared) {
        // A culling mask of 5 and a layer mask of 2 share no bit, so that renderer is skipped
        // before the costlier frustum test.
        if ((camera.cullingMask & p.layerMask) == 0 || !frustum.Intersects(p.bounds))
            continue;
        p.renderer->Collect(context, p.world);
    }
}

} // namespace Engine::Scene3D
