/*
 * Renders the scene once through the main camera into an image with a transparent background and
 * saves it as PNG. Start defers Capture to the end of the frame; Capture changes the cameras,
 * draws and reads back the picture, restores the cameras and only then writes the file.
 */
#include "Match/Utilities/TransparentScreenshot.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Platform/Image.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Storage/FilePreferences.h"

#include <filesystem>

namespace Utilities {

void TransparentScreenshot::Start()
{
    Extensions::AfterEndOfFrame(this, [this] { Capture(); });
}

void TransparentScreenshot::Capture()
{
    auto* camera = Engine::Scene3D::Camera::Main();
    auto preferences = Engine::Storage::FilePreferences::DefaultPath();
    if (Backend == nullptr || camera == nullptr || !preferences)
        return;
    // Only the main camera draws, over a clear background, so the picture's alpha is the board's
    // outline; the other cameras are switched off for the one frame.
    std::vector<Engine::Scene3D::Camera*> others;
    for (auto* other : Engine::Scene3D::Camera::AllCameras())
        if (other != camera)
            others.push_back(other);
    for (auto* other : others)
        other->SetEnabled(false);
    // The whole colour is kept because only its alpha is changed; the red, green and blue stay as
    // the clear colour.
    const Engine::Core::Color background = camera->backgroundColor;
    camera->backgroundColor.a = 0;

    const Engine::Platform::Size size{width, height};
    Engine::Scene3D::SceneRenderer scene;
    Backend->BeginFrame(size, camera->backgroundColor);
    scene.Render(*Backend, size);
    // The pixels are read while the frame is still open, before EndFrame closes it.
    const Engine::Platform::Image picture = Backend->ReadPixels();
    Backend->EndFrame();

    camera->backgroundColor = background;
    for (auto* other : others)
        other->SetEnabled(true);

    // fileName is taken relative to the folder holding the preferences file and may name a
    // subfolder, hence the create_directories below.
    const std::filesystem::path path = preferences->parent_path() / fileName;
    // A failure to create the folder is not reported here; WritePng then fails on the path and its
    // error text reaches the log.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const std::string error = Engine::Platform::WritePng(picture, path);
    if (error.empty())
        Engine::Core::Log::Info("Screenshot saved to: " + path.string());
    else
        Engine::Core::Log::Warning("Screenshot not saved: " + error);
}

} // namespace Utilities
