#pragma once
// A camera: what part of the scene is drawn, from where, into what.
//
// It looks along its transform's forward (+z), with its up as the picture's up. Orthographic (the
// board camera) or perspective. A camera with a target texture draws into that picture instead of
// the screen; the picture's id can be shown by a UI image (a portrait in the heads-up display is
// drawn so, by a camera that sees one layer). Screen points are pixels of the camera's
// picture with y counted from the bottom; z is the distance in front of the camera.

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Geometry.h"
#include "Engine/Render/Matrix4x4.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/Listing.h"

#include <vector>

namespace Engine::Scene3D {

using Engine::Core::Vector3;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A picture a camera draws into, registered with the TextureStore the renderer draws from.
struct RenderTexture {
    Engine::Render::TextureId id = Engine::Render::NoTexture;
    Engine::Platform::Size size;

    [[nodiscard]] static RenderTexture Create(Engine::Render::TextureStore& textures, Engine::Platform::Size size)
    {
        return {textures.AddRenderTexture(size), {std::max(size.width, 1), std::max(size.height, 1)}};
    }
    [[nodiscard]] bool Valid() const { return id != Engine::Render::NoTexture; }
};

class Camera final : public Engine::Core::Component {
public:
    Camera() = default;

    bool orthographic = true;
    float orthographicSize = 5; // half the picture's height, in world units
    float fieldOfView = 60;     // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    unsigned cullingMask = 0xFFFFFFFFu; // Layers::Mask of the layers drawn
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Engine::Core::Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0; // cameras of one target draw in ascending depth
    RenderTexture targetTexture; // empty: the screen

    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;
    [[nodiscard]] float Aspect() const;

    [[nodiscard]] Engine::Render::Matrix4x4 WorldToCameraMatrix() const;
    [[nodiscard]] Engine::Render::Matrix4x4 ProjectionMatrix() const;

    // A ray from the near plane through a pixel of the picture.
    [[nodiscard]] Engine::Physics::Ray ScreenPointToRay(Vector3 screenPoint) const;
    // Pixels (y from the bottom) and, in z, the distance in front of the camera.
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    // The inverse: the world point at the screen point's pixel, z in front of the camera.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // As above with 0..1 across the picture in place of pixels.
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Engine::Physics::Ray ViewportPointToRay(Vector3 viewportPoint) const;

    // The enabled camera tagged "MainCamera", else the first enabled one that draws to the screen.
    [[nodiscard]] static Camera* Main();
    // Every enabled camera on an active object, in the order they were enabled.
    [[nodiscard]] static const std::vector<Camera*>& AllCameras();

protected:
    void OnEnable() override { listing.Join(); }
    void OnDisable() override { listing.Leave(); }

private:
    Listing<Camera> listing{*this};
};

} // namespace Engine::Scene3D
