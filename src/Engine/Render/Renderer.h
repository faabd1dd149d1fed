#pragma once
// The drawing backend as the app's frame sees it:
//
//     renderer->BeginFrame(platform->DrawableSize(), background);
//     renderer->DrawScene(sceneFrame);     // optional: the 3D board under the UI (SceneFrame.h)
//     renderer->Draw(drawList);            // any number of lists, in order
//     renderer->EndFrame();
//     // optional: Image shot = renderer->ReadPixels();  (before Present)
//     platform->Present();
//
// GlRenderer draws with OpenGL 3.3 core on whatever context is current (the window's, or an
// OffscreenContext's framebuffer); NullRenderer draws nothing, for headless runs.

#include "Engine/Platform/Image.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/SceneFrame.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine::Text {
class GlyphAtlas;
}

namespace Engine::Render {

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(Engine::Platform::Size framebuffer, Color clear) = 0;
    virtual void Draw(const DrawList& list) = 0;
    // Draws every view of the frame: render textures first, then the screen's views over the whole
    // framebuffer. Backends without 3D drawing ignore it.
    virtual void DrawScene(const SceneFrame& frame) { (void)frame; }
    virtual void EndFrame() = 0;
    // The frame drawn since BeginFrame, top-down RGBA; empty where nothing is drawn.
    [[nodiscard]] virtual Engine::Platform::Image ReadPixels() = 0;
    [[nodiscard]] virtual bool DrawsPixels() const = 0;
    // "OpenGL 4.5 (Core Profile) Mesa ..." or "none".
    [[nodiscard]] virtual std::string Description() const = 0;
};

class NullRenderer final : public Renderer {
public:
    void BeginFrame(Engine::Platform::Size, Color) override { ++frames; }
    void Draw(const DrawList& list) override { quads += list.quads.size(); }
    void DrawScene(const SceneFrame& frame) override
    {
        ++scenes;
        sceneMeshes += frame.MeshCount();
        sceneQuads += frame.QuadCount();
    }
    void EndFrame() override {}
    [[nodiscard]] Engine::Platform::Image ReadPixels() override { return {}; }
    [[nodiscard]] bool DrawsPixels() const override { return false; }
    [[nodiscard]] std::string Description() const override { return "none"; }

    [[nodiscard]] int Frames() const { return frames; }
    [[nodiscard]] std::size_t QuadsDrawn() const { return quads; }
    [[nodiscard]] int ScenesDrawn() const { return scenes; }
    [[nodiscard]] std::size_t SceneMeshesDrawn() const { return sceneMeshes; }
    [[nodiscard]] std::size_t SceneQuadsDrawn() const { return sceneQuads; }

private:
    int frames = 0;
    std::size_t quads = 0;
    int scenes = 0;
    std::size_t sceneMeshes = 0;
    std::size_t sceneQuads = 0;
};

// Needs a current OpenGL 3.3 core context. Gives nullptr and an error text when the context lacks
// what the renderer needs (the shaders do not compile, for one).
[[nodiscard]] std::unique_ptr<Renderer> CreateGlRenderer(TextureStore& textures, Engine::Text::GlyphAtlas& atlas,
                                                         std::string& error);

// Reads the frame and writes it as a PNG; gives an error text, empty on success.
[[nodiscard]] std::string SaveScreenshot(Renderer& renderer, const std::filesystem::path& path);

} // namespace Engine::Render
