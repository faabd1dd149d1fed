#pragma once
// The menu scene drawn offscreen, for pictures under test-output: the engine on the manual clock,
// in-memory preferences, the drawing set up where EGL surfaceless is available (a test skips
// where it is not).

#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Link/ClientData.h"
#include "Match/Support/ScenePicture.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Testing {

class MenuPictureFixture : public EngineFixture {
protected:
    static constexpr Engine::Platform::Size ScreenSize{540, 960};
    ~MenuPictureFixture() override
    {
        Engine::Core::World::Main().Reset();
        ClientData::Clear();
    }
    // False (with the reason in `error`) where offscreen drawing is unavailable.
    bool OpenDrawing()
    {
        context = OpenOffscreen(ScreenSize, error);
        if (context)
            renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
        return renderer != nullptr;
    }
    Engine::Platform::Image Draw() { return DrawScene(scene, *renderer, atlas, ScreenSize); }

    std::string error;
    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::ScopedPreferences installedPreferences{preferences};

private:
    std::unique_ptr<Engine::Render::OffscreenContext> context;
    Engine::Text::GlyphAtlas atlas;
    std::unique_ptr<Engine::Render::Renderer> renderer;
    Engine::Scene3D::SceneRenderer scene;
};

} // namespace Testing
