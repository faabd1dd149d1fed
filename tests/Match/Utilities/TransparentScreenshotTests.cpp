/*
 * Takes a screenshot through the TransparentScreenshot component with a real offscreen renderer
 * and reads the PNG back from disk. The fixture points XDG_DATA_HOME at an emptied folder under
 * the test output, so the file lands where Written() looks. One test sets the static Backend,
 * builds a tagged camera and a box, runs a frame and checks the alpha values; the other supplies
 * neither backend nor camera and expects no file. The environment variable and Backend belong to
 * the whole process, so the destructor restores the one and clears the other.
 */
#include "Engine/Core/Log.h"
#include "Engine/Platform/Image.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/MeshBuilder.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Match/Utilities/TransparentScreenshot.h"
#include "Support/EngineFixture.h"
#include "Support/ThirdPartyAllocations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Engine::Core::GameObject;

class TransparentScreenshotTest : public Testing::EngineFixture {
protected:
    TransparentScreenshotTest()
    {
        // The value is copied at once because the later setenv may invalidate the pointer from
        // getenv. An unset variable leaves the string empty, which tells the destructor to unset
        // it again.
        if (const char* previous = std::getenv("XDG_DATA_HOME"))
            savedDataHome = previous;
        dataHome = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR) / "transparent-screenshot";
        // A picture left by an earlier run would satisfy the exists check without any new shot.
        std::filesystem::remove_all(dataHome);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    }
    ~TransparentScreenshotTest() override
    {
        // Backend is a plain pointer to a renderer local to the test body, which is already
        // destroyed when this runs.
        Utilities::TransparentScreenshot::Backend = nullptr;
        if (savedDataHome.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
    }

    [[nodiscard]] std::filesystem::path Written() const { return dataHome / "tankdice" / "TransparentScreenshot.png"; }

    std::filesystem::path dataHome;
    std::string savedDataHome;
};

TEST_F(TransparentScreenshotTest, TheMainCameraDrawsOnceOverAClearBackgroundIntoThePng)
{
    std::string error;
    std::unique_ptr<Engine::Render::OffscreenContext> context;
    {
        // The guard covers only the creation of the context. The context is declared outside the
        // block because it has to outlive the guard.
        Testing::ThirdPartyAllocations driver;
        context = Engine::Render::OffscreenContext::Create({320, 200}, error);
    }
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_TRUE(renderer) << error;
    Utilities::TransparentScreenshot::Backend = renderer.get();

    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    // The camera stands 10 back along z from the box at the origin, which puts the box in the
    // middle of the 320 by 200 picture, at pixel 160, 100. Pixel 2, 2 in the corner shows only
    // background.
    cameraObject.transform().localPosition = {0, 0, -10};
    cameraObject.AddComponent<Engine::Scene3D::Camera>().orthographicSize = 2;
    auto& box = GameObject::Create("Box");
    Engine::Scene3D::MeshBuilder builder;
    builder.Box({1, 1, 1});
    box.AddComponent<Engine::Scene3D::MeshRenderer>(builder.Build("Box"),
                                                    std::vector{Engine::Render::Material::Create("Box", Engine::Render::Shader::Unlit)});

    auto& shot = GameObject::Create("Screenshot").AddComponent<Utilities::TransparentScreenshot>();
    shot.width = 320;
    shot.height = 200;
    // The capture has to exist before the frame that takes the shot, or the message would be
    // missed.
    Engine::Core::ScopedLogCapture log;
    Frame();

    ASSERT_TRUE(std::filesystem::exists(Written()));
    EXPECT_TRUE(log.Contains("Screenshot saved to: " + Written().string()));
    std::ifstream file(Written(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto picture = Engine::Platform::DecodePng(bytes);
    EXPECT_EQ(picture.Width(), 320);
    EXPECT_EQ(picture.At(2, 2).a, 0) << "the background is clear";
    EXPECT_EQ(picture.At(160, 100).a, 255) << "the box is drawn";

    // With the file removed, a second shot in the next frames would show itself by creating it
    // again.
    std::filesystem::remove(Written());
    Frames(3);
    EXPECT_FALSE(std::filesystem::exists(Written())) << "one shot only";
}

TEST_F(TransparentScreenshotTest, WithoutADrawingBackendOrAMainCameraNothingIsWritten)
{
    GameObject::Create("Screenshot").AddComponent<Utilities::TransparentScreenshot>();
    Frames(2);
    EXPECT_FALSE(std::filesystem::exists(Written()));
}

} // namespace
