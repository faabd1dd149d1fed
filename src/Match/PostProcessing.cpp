#include "Match/PostProcessing.h"

#include "Engine/Scene3D/FullScreenPass.h"

namespace {

// Long past: the picture is in full colour from the first frame.
constexpr float ColourLongAgo = -100;

} // namespace

int PostProcessing::StartTime()
{
    static const int id = Engine::Render::Material::PropertyToID("_StartTime");
    return id;
}

void PostProcessing::Start()
{
    // The pass of the camera on this object draws through the material; without one the picture
    // is copied as it is.
    auto* pass = gameObject().GetComponent<Engine::Scene3D::FullScreenPass>();
    if (pass == nullptr)
        pass = &gameObject().AddComponent<Engine::Scene3D::FullScreenPass>();
    pass->material = material;
    SetStartTime(ColourLongAgo);
}

void PostProcessing::SetStartTime(float time)
{
    if (material)
        material->SetFloat(StartTime(), time);
}
