/*
 * Builds a black-and-white pass material by storing its start time, its duration and a radial
 * value of 1 as named properties.
 */
#include "Engine/Scene3D/FullScreenPass.h"

namespace Engine::Scene3D {

Engine::Render::MaterialPtr FullScreenPass::BlackAndWhiteMaterial(float startTime, float duration)
{
    auto material = Engine::Render::Material::Create("Black And White", Engine::Render::Shader::BlackAndWhite);
    material->SetFloat("_StartTime", startTime);
    material->SetFloat("_Duration", duration);
    material->SetFloat("_Radial", 1);
    return material;
}

} // namespace Engine::Scene3D
