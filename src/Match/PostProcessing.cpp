#include "Match/PostProcessing.h"

int PostProcessing::StartTime()
{
    static const int id = Engine::Render::Material::PropertyToID("_StartTime");
    return id;
}

void PostProcessing::SetStartTime(float /*time*/) {}
void PostProcessing::Start() {}
