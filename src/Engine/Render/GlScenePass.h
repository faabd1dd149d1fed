#pragma once
// The 3D half of the OpenGL renderer (internal to Engine/Render; GlRenderer owns one).
//
// Each view is drawn into a multisampled framebuffer of its own size, resolved, and then either
// kept as a render texture (which the 2D pass samples wherever its id is used) or composed onto
// the frame's framebuffer, through the view's full-screen pass when it has one. The sun's shadow
// map is drawn once per frame and shared by every view.

#include "Engine/Render/SceneFrame.h"
#include "Engine/Render/TextureStore.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine::Render {

class GlScenePass {
public:
    // Gives the OpenGL texture name to sample for a TextureStore id (uploading it if need be).
    using TextureLookup = std::function<unsigned(TextureId)>;

    GlScenePass(TextureStore& textures, TextureLookup lookup);
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    bool Initialise(std::string& error);
    void Draw(const SceneFrame& frame);
    // The texture a camera last drew into for this render texture id; 0 before its first frame.
    [[nodiscard]] unsigned RenderTextureName(TextureId id) const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Engine::Render
