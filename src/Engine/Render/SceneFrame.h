#pragma once
// One frame of 3D drawing as plain data: for each camera its matrices, its target and what it
// sees (meshes with their materials and world matrices, and textured quads already placed in the
// world: sprites, billboards, particles, trails), and the frame's lights.
//
// The scene renderer (Engine/Scene3D) fills it from the World's cameras and renderers; a backend
// draws it with Renderer::DrawScene between BeginFrame and the UI's Draw, and tests read it with
// no graphics context at all. Pointers in it are only valid during the frame that wrote them.
//
// The frame keeps its views and their lists from one frame to the next, so a steady scene costs
// no allocations: use Reset and AddView.

#include "Engine/Core/Math.h"
#include "Engine/Platform/Geometry.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Matrix4x4.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/TextureStore.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Engine::Render {

struct MeshDraw {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model;
    bool castShadows = true;
    bool receiveShadows = true;
};

// A textured quad in world space; corners top-left, top-right, bottom-right, bottom-left, with the
// picture's top row at the top edge (uv as in DrawList quads).
struct WorldQuad {
    std::array<Vector3, 4> corners;
    Engine::Platform::Rect uv{0, 0, 1, 1};
    Color color = Color::White();
    const Material* material = nullptr;
    // Drawn in place of the material's "_MainTex" when set, so one material serves many sprites.
    TextureId texture = NoTexture;
};

struct DirectionalLight {
    Vector3 direction{0, -1, 0}; // where the light travels
    Color color = Color::White();
    float intensity = 1;
    bool shadows = true;
    float shadowStrength = 0.6f; // 0: no darkening, 1: black shadows
};

struct PointLight {
    Vector3 position;
    Color color = Color::White();
    float intensity = 1;
    float range = 5;
};

inline constexpr int MaxPointLights = 4;

struct CameraView {
    // NoTexture: the frame being drawn (the window or the offscreen target); else a render texture
    // of the TextureStore (TextureStore::AddRenderTexture).
    TextureId target = NoTexture;
    Engine::Platform::Size size;
    bool clearColor = true;
    bool clearDepth = true;
    Color background = Color::Black();
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Vector3 forward{0, 0, 1};
    bool orthographic = true;
    std::vector<MeshDraw> meshes;
    std::vector<WorldQuad> quads;
    // A full-screen pass over the view's picture (Shader::BlackAndWhite), or none.
    const Material* postEffect = nullptr;

    void Clear();
};

struct SceneFrame {
    // Render textures first, then the screen's cameras; only the first ViewCount() are in use.
    std::vector<CameraView> views;
    bool hasSun = false;
    DirectionalLight sun;
    std::array<PointLight, MaxPointLights> pointLights{};
    int pointLightCount = 0;
    Color ambientSky{0.55f, 0.6f, 0.7f};
    Color ambientGround{0.35f, 0.3f, 0.25f};
    float time = 0; // game seconds, for pulses and fades

    void Reset();
    CameraView& AddView();
    [[nodiscard]] std::size_t ViewCount() const { return viewCount; }
    [[nodiscard]] const CameraView& View(std::size_t index) const { return views[index]; }
    [[nodiscard]] std::size_t MeshCount() const;
    [[nodiscard]] std::size_t QuadCount() const;

private:
    std::size_t viewCount = 0;
};

} // namespace Engine::Render
